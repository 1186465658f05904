// The map loader: three slots in memory with least-used replacement, the file-name rule, and
// the reader of the plain, compressed and LineFormat bodies and the label section.
#include "map/map_files.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "persist/install_tree.h"
#include "platform/files.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "station/errors.h"

namespace kite::map {
using namespace station;
namespace fs = std::filesystem;

namespace {

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A coordinate as the 16-bit integer the point table holds, rounded as BASIC rounds.
bool ToPoint(double v, std::int16_t& out) {
  double r = std::nearbyint(v);
  // Written as a negated range test so that a value that is not a number fails too.
  if (!(r >= -32768 && r <= 32767)) return false;
  out = static_cast<std::int16_t>(r);
  return true;
}

// The lines of a text, their carriage returns removed.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the caller's text, which must outlive them. A final line feed adds no
  // empty last line.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t e = text.find('\n', start);
    std::size_t end = e == std::string_view::npos ? text.size() : e;
    std::string_view l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lines.push_back(l);
    if (e == std::string_view::npos) break;
    start = e + 1;
  }
  return lines;
}

std::string RTrimmed(std::string_view s) { return RTrim(s); }

}  // namespace

void MapStatusAt(World& w, int row, const std::string& text, int colour) {
  if (w.display.Quiet != 0) return;
  auto& scr = w.screen();
  std::string shown = Left(text, 80);
  // Padded to 80 columns so that the remains of a longer earlier message are overwritten.
  shown += Space(80 - static_cast<int>(shown.size()));
  scr.PrintAt(row, 1, shown, 15);
  int ch = scr.cell_height();
  scr.Box(0, (row - 1) * ch, 639, row * ch - 1, colour);
}

void MapStatus(World& w, const std::string& text, int colour) {
  MapStatusAt(w, w.display.PromptRow, text, colour);
}

// "VA" becomes "MAPS\VA.MAP", while "C:\X.MAP" stays as it is. A name that begins with a drive, a
// backslash or ".." gets no directory in front.
std::string MapFileName(const std::string& list_name) {
  std::string name = RTrim(list_name);
  // The search starts at the third character so that the dots of a leading ".." do not pass for an
  // extension.
  if (Instr(3, name, ".") == 0) name += ".MAP";
  bool drive = name.size() >= 2 && name[1] == ':';
  if (!drive && !TextAt(name, 1, "\\") && !TextAt(name, 1, "..")) name = "MAPS\\" + name;
  return name;
}

// The comparison is exact, including case. It works with the names LoadMap stores because both
// sides have lost their trailing blanks.
int FindLoadedMap(const World& w, const std::string& list_name) {
  std::string want = RTrim(list_name);
  for (int s = 0; s < MapSlots; ++s) {
    const MapSlot& slot = w.maps.Slot[s];
    if (!slot.SlotMapName.empty() && slot.SlotMapName == want) return s;
  }
  return -1;
}

// Unused slots are filled in order. After that the slot with the lowest count goes, the first one
// on a tie; PltLines raises the count of the current slot at each redraw.
int ChooseSlot(World& w) {
  auto& m = w.maps;
  if (m.NextSlot < MapSlots) return m.NextSlot;
  int best = 0;
  float least = 9999;
  for (int s = 0; s < MapSlots; ++s) {
    if (m.Slot[s].SlotUse < least) {
      least = m.Slot[s].SlotUse;
      best = s;
    }
  }
  // Starting the counts afresh keeps a map that was used heavily long ago from holding its slot
  // for good.
  for (auto& slot : m.Slot) slot.SlotUse = 1;
  return best;
}

// Reads eight header lines, then the points, then the labels. The slot is filled along the way, so
// after an error it is partly written and must not be used; LoadMap passes a fresh one for this
// reason.
MapParse ParseMapText(std::string_view text, float aspect_y, MapSlot& slot) {
  MapParse r;
  std::vector<std::string_view> lines = Lines(text);
  if (lines.size() < 8) {
    r.error = "not a map file (no format line)";
    return r;
  }
  slot.OriginLat = FloatVal(Field(lines[0], 1));
  slot.OriginLon = FloatVal(Field(lines[1], 1));
  slot.UnitsPerDegree = FloatVal(Field(lines[2], 1));
  r.format = std::string(lines[7]);
  // Line 4 may give the colour of the map's place labels, as "10,label colour"; a number there
  // without those words is no colour, as in maps that leave the line unused.
  slot.LabelColour = 0;
  if (lines[3].find("label colour") != std::string_view::npos) {
    double c = Val(Field(lines[3], 1));
    if (c >= 1 && c <= 15 && c == std::floor(c)) slot.LabelColour = static_cast<int>(c);
  }
  // The drawing divides by the units per degree: a map without them cannot be placed.
  if (!(slot.UnitsPerDegree > 0) || !std::isfinite(slot.UnitsPerDegree)) {
    r.error = "units per degree must be above 0";
    return r;
  }
  if (!(std::fabs(slot.OriginLat) <= 1000) || !(std::fabs(slot.OriginLon) <= 1000)) {
    r.error = "the origin is no place on the earth";
    return r;
  }
  std::string format = RTrimmed(lines[7]);
  int count = 0;
  bool too_many = false, bad = false;
  // Points are stored from index 1, as PltLines walks them. A failure only sets a flag, which ends
  // the reading loops and is turned into an error after them.
  auto add = [&](double x, double y) {
    if (count >= MaxPoints) {
      too_many = true;
      return;
    }
    MapPoint p;
    if (!ToPoint(x, p.X) || !ToPoint(y, p.Y)) {
      bad = true;
      return;
    }
    slot.Points[++count] = p;
  };
  // The three-character group of a compressed point.
  auto group = [&](std::string_view g) {
    // Unsigned, so that bytes above 127 do not turn negative.
    int c1 = static_cast<unsigned char>(g[0]), c2 = static_cast<unsigned char>(g[1]),
        c3 = static_cast<unsigned char>(g[2]);
    int v = c3 - 27;
    int h = static_cast<int>(std::floor(v / 8.0));
    int l = v - 8 * h;
    // Each character is offset by 27: x is 16 times the first plus the third's upper part, y is 8
    // times the second plus its lower three bits. For "(2=", codes 40, 50 and 61, v is 34, h 4 and
    // l 2, so x = 640 + 4 - 432 = 212 and y = 400 + 2 - 216 = 186 before the aspect factor.
    add(c1 * 16 + h - 432, (c2 * 8 + l - 216) * static_cast<double>(aspect_y));
  };
  // Shared by the point and label loops: wherever the points end, the labels begin.
  std::size_t i = 8;
  if (format == "LineFormat") {
    for (; i < lines.size() && !too_many && !bad; ++i) {
      std::string_view l = lines[i];
      if (Blank(l)) continue;
      double code = Val(Field(l, 1));
      if (code == -1) {
        ++i;
        break;
      }
      // An X of 0 marks a change of line, not a place: PltLines takes the Y as the colour code and
      // lifts the pen. Each line of this format thus starts a new stroke.
      add(0, code);
      std::size_t c = l.find(',');
      if (c == std::string_view::npos) continue;
      // The bound leaves out an incomplete group at the end of the line.
      for (std::size_t k = c + 1; k + 3 <= l.size() && !too_many && !bad; k += 3)
        group(l.substr(k, 3));
    }
  } else {
    // A format name other than the two known ones is read as plain "x,y" lines.
    bool compressed = format == "Compressed";
    for (; i < lines.size() && !too_many && !bad; ++i) {
      std::string_view l = lines[i];
      if (Blank(l)) continue;
      double x, y;
      if (compressed) {
        std::string t = RTrimmed(l);
        // The markers are tested before the groups are decoded, because their first three
        // characters would also decode as a point.
        if (t == " 0,0") {
          x = 0, y = 0;
        } else if (t == " 0,-1") {
          x = 0, y = -1;
        } else {
          if (l.size() < 3) continue;
          // Taken from the untrimmed line, since a blank can be a valid third character of a
          // group.
          group(l.substr(0, 3));
          continue;
        }
      } else {
        x = Val(Field(l, 1));
        y = Val(Field(l, 2));
      }
      if (x == 0 && y == -1) {
        i += 2;  // the line after the end marker is not used
        break;
      }
      if (x == 0 && y == 0) {
        // The code stands on the line after "0,0"; if the file ends there, 0 is used.
        double code = i + 1 < lines.size() ? Val(Field(lines[i + 1], 1)) : 0;
        ++i;
        add(0, code);
        continue;
      }
      add(x, y * aspect_y);
    }
  }
  if (too_many) {
    r.error = "more than " + std::to_string(MaxPoints) + " points";
    return r;
  }
  if (bad) {
    r.error = "a point outside the map's coordinates";
    return r;
  }
  slot.PointCount = count;
  int labels = 0;
  for (; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    if (Blank(l)) continue;
    std::string_view rest;
    std::string label;
    std::string t = LTrim(l);
    // Quotes allow commas in a name: "Reston, VA" in quotes stays one label, whereas an unquoted
    // one ends at its first comma.
    if (!t.empty() && t[0] == '"') {
      std::size_t q = t.find('"', 1);
      label = t.substr(1, q == std::string::npos ? std::string::npos : q - 1);
      std::size_t c = q == std::string::npos ? std::string::npos : t.find(',', q);
      // The quote and comma were found in the trimmed copy. Adding the number of blanks removed
      // turns the position into one in the original line, which the view needs because the copy is
      // gone after this pass.
      std::size_t off = l.size() - t.size();
      rest = c == std::string::npos ? std::string_view() : l.substr(off + c + 1);
    } else {
      label = Trim(Field(l, 1));
      std::size_t c = l.find(',');
      rest = c == std::string_view::npos ? std::string_view() : l.substr(c + 1);
    }
    if (labels >= MaxLabels) {
      r.error = "more than " + std::to_string(MaxLabels) + " labels";
      return r;
    }
    MapLabel& lab = slot.Labels[++labels];
    lab.Text = label;
    lab.Lat = FloatVal(Field(rest, 1));
    lab.Lon = FloatVal(Field(rest, 2));
    lab.Range = FloatVal(Field(rest, 3));
  }
  slot.LabelCount = labels;
  r.ok = true;
  return r;
}

// Parses into a separate slot and copies it into the table only once the whole file has been
// accepted.
MapLoad LoadMap(World& w, const std::string& list_name) {
  auto& m = w.maps;
  std::string name = RTrim(list_name);
  MapStatus(w, " Spinning up disk...", 12);
  std::string dos = MapFileName(name);
  w.error.CurrentFileName = dos;
  std::string path;
  try {
    // A name that TreePath refuses is handled like a missing directory.
    path = persist::TreePath(w, dos);
  } catch (const KiteError&) {
    path.clear();
  }
  std::error_code ec;
  if (path.empty() || !fs::is_directory(fs::path(path).parent_path(), ec)) {
    w.screen().PrintAt(w.display.PromptRow - 1, 1, "Maps or MAPS directory not found!", 15);
    ReportOnce(w, dos + ": no MAPS directory in the installation tree");
    return MapLoad::kNoDirectory;
  }
  std::string text;
  // A directory bearing the map's name counts as not found.
  if (fs::is_directory(path, ec) || !platform::ReadWholeFile(path, text)) {
    MapStatus(w, " MAP " + name + " NOT FOUND", 12);
    ReportOnce(w, dos + ": map file not found");
    return MapLoad::kNotFound;
  }
  auto fresh = std::make_unique<MapSlot>();
  MapParse parsed = ParseMapText(text, w.display.AspectY, *fresh);
  MapStatus(w, " ***  LOADING (" + name + ") INTO RAM.  FORMAT is  " + parsed.format, 12);
  if (!parsed.ok) {
    // A map the tables cannot hold is refused whole; what is in memory stays as it was.
    m.LoadRefusal = " MAP " + name + " NOT LOADED: " + parsed.error;
    MapStatus(w, m.LoadRefusal, 12);
    ReportOnce(w, dos + ": map not loaded, " + parsed.error);
    return MapLoad::kRefused;
  }
  int s = ChooseSlot(w);
  fresh->SlotMapName = name;
  // Must come before NextSlot is raised. While slots are still being filled a map starts at 0; a
  // replacement starts at 1, level with the counts ChooseSlot has just reset.
  fresh->SlotUse = m.NextSlot < MapSlots ? 0 : 1;
  m.Slot[s] = *fresh;
  m.CurrentSlot = s;
  if (m.NextSlot < MapSlots) ++m.NextSlot;
  m.EverLoaded = true;
  return MapLoad::kLoaded;
}

void SelectMap(World& w) {
  auto& m = w.maps;
  // A map number outside the list shows whatever is in slot 0, or no map (-1) when nothing has
  // been loaded yet.
  if (m.CurrentMap < 1 || m.CurrentMap > m.MapCount) {
    m.CurrentSlot = m.EverLoaded ? 0 : -1;
    return;
  }
  std::string name = m.MapName[m.CurrentMap].Trimmed();
  int s = FindLoadedMap(w, name);
  if (s >= 0) {
    m.CurrentSlot = s;
    return;
  }
  MapLoad r = LoadMap(w, name);
  if (r == MapLoad::kLoaded) return;
  // Without a map directory, or when the very first map is missing, there is nothing to fall back
  // on and the program ends; the pause lets the message be read.
  if (r == MapLoad::kNoDirectory || (r == MapLoad::kNotFound && !m.EverLoaded)) {
    w.screen().Clear();
    const char* cannot = "Can't find MAPS!  Did you use PKUNZIP -d when you installed KITE???";
    w.screen().PrintAt(12, 1, cannot, 15);
    w.clock().Sleep(2);
    throw QuitProgram{cannot};
  }
  // Gives time to read the message before PltLines clears the screen.
  if (r == MapLoad::kNotFound) w.clock().Sleep(1);
  // After a missing or refused map the first slot is shown, even if another slot was current
  // before.
  m.CurrentSlot = m.EverLoaded ? 0 : -1;
}

}  // namespace kite::map
