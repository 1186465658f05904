// The map list: reading the list file, the choice of a map for the view, the regional hint and
// the borders-of-all-maps display.
#include "map/map_lists.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "map/map_draw.h"
#include "map/map_files.h"
#include "map/projection.h"
#include "persist/install_tree.h"
#include "platform/figure.h"
#include "station/basic.h"
#include "station/errors.h"

namespace kite::map {
using namespace station;
namespace fs = std::filesystem;

namespace {

// The cursor goes back to the top left so that the message printed next starts on the empty
// screen.
void ClearText(World& w) {
  w.screen().Clear();
  w.screen().Locate(1, 1);
}

}  // namespace

float ListDefaultRange(float r) {
  // A range that is not positive has no power of two; the smallest view stands in for it.
  if (!(r > 0)) return 0.03125f;
  // Ranges above 8192 are capped there, and the rest round down: 100 has a base-2 logarithm of
  // about 6.64, the floor is 6 and the result 64. The small addend keeps an exact power such as 64
  // from falling to 32 when the quotient of the logarithms comes out just under 6.
  if (r > 8192) r = 8192;
  return std::pow(2.0f, std::floor(std::log(r) / std::log(2.0f) + 0.000001f));
}

// Works in three passes over one read position: up to four head lines, a skip to the "* BEGIN *"
// line, then the entries. The marker has to stand after the fourth line, because the head pass
// would consume it and the skip would then run to the end of the text.
int ReadMapListText(World& w, std::string_view text) {
  auto& m = w.maps;
  std::size_t pos = 0;
  std::string line;
  // Hands out one line at a time in `line`, without its line feed or a carriage return before it.
  // A last line without a line feed still counts, and a line feed at the very end adds no empty
  // line.
  auto next = [&]() -> bool {
    if (pos >= text.size()) return false;
    std::size_t e = text.find('\n', pos);
    std::size_t end = e == std::string_view::npos ? text.size() : e;
    line = std::string(text.substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  float home[3] = {0, 0, 0};
  m.FirstRunHint = false;
  for (int i = 0; i < 4 && next(); ++i) {
    if (i < 3) home[i] = FloatVal(Field(line, 1));
    if (i == 0) {
      std::size_t c = line.find(',');
      std::string rest = c == std::string::npos ? std::string() : line.substr(c + 1);
      // The word counts only when it is found beyond position 14 of what follows the first comma;
      // an earlier one leaves the hint off.
      if (Instr(rest, "DEFAULT") > 14) m.FirstRunHint = true;
    }
  }
  while (next() && line != "* BEGIN *") {
  }
  int i = 1;
  m.MapCount = 0;
  // `i` moves on only after a kept entry, so it stays one past the last map and the table is never
  // written beyond entry MaxMaps. A note at the end of the file leaves its text in the entry after
  // MapCount, which is why readers must stop at MapCount.
  while (i <= MaxMaps && next()) {
    std::string name(Field(line, 1));
    m.MapName[i] = name;
    m.MapLat[i] = FloatVal(Field(line, 2));
    m.MapLon[i] = FloatVal(Field(line, 3));
    m.MapSize[i] = FloatVal(Field(line, 4));
    // A name starting with a blank or "*" is a note: the next line takes its place.
    if (name.empty() || name[0] == ' ' || name[0] == '*') continue;
    m.MapCount = i;
    ++i;
  }
  m.ListHomeLat = home[0];
  m.ListHomeLon = home[1];
  m.ListHomeRange = ListDefaultRange(home[2]);
  return i;
}

ListLoad LoadMapList(World& w) {
  auto& m = w.maps;
  auto& s = w.settings;
  std::string dos = "MAPLISTS\\MAPLIST." + s.MapListName;
  w.error.CurrentFileName = dos;
  std::string path = persist::TreePath(w, dos);
  std::error_code ec;
  if (!fs::is_directory(fs::path(path).parent_path(), ec)) {
    w.screen().Print("Can't find MAP or MAPS directory", true);
    ReportOnce(w, dos + ": no MAPLISTS directory in the installation tree");
    return ListLoad::kNoDirectory;
  }
  std::ifstream f(path, std::ios::binary);
  // The directory test is separate because some platforms let a directory be opened as a stream.
  if (!f || fs::is_directory(path, ec)) {
    ClearText(w);
    // A centre other than 0, 0 means a view is already set, so the name is changed to "USA" and
    // the caller may try again. Without one there is nothing to fall back on and the program ends.
    if (w.map.CenterLat != 0 || w.map.CenterLon != 0) {
      w.screen().Print("FILE NOT FOUND", true);
      ReportOnce(w, dos + ": file not found, MAPLIST.USA is tried instead");
      s.MapListName = "USA";
      return ListLoad::kNotFound;
    }
    std::string cannot = "Can't run without MAPLIST." + s.MapListName + "!";
    w.screen().Print(cannot, true);
    w.clock().Sleep(2);
    throw QuitProgram{cannot};
  }
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  int i = ReadMapListText(w, text);
  if (i >= 169) {
    ClearText(w);
    w.screen().PrintAt(12, 25, "Too many MAPS in MAPLIST.map", 15);
    ReportOnce(w, dos + ": too many maps, the last ones are left out");
    w.clock().Sleep(4);
  }
  if (m.MapCount == 0) {
    MapStatus(w, " " + dos + " names no maps", 12);
    ReportOnce(w, dos + ": names no maps (no \"* BEGIN *\" line or nothing after it)");
  }
  // The list's own view is taken only when no centre is set; otherwise the operator's view stays
  // and the message offers the new default.
  if (w.map.CenterLat == 0 && w.map.CenterLon == 0) {
    w.map.CenterLat = m.ListHomeLat;
    w.map.CenterLon = m.ListHomeLon;
    w.map.ViewRange = m.ListHomeRange;
  } else {
    MapStatus(w, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
              14);
  }
  w.map.DetailRange = w.map.ViewRange;
  // These indexes may come from a longer list read before, so those past the new end are reset.
  // CurrentMap goes first because AlternateMap takes its value; with no maps it becomes 0, the
  // scratch entry.
  if (m.CurrentMap > m.MapCount) m.CurrentMap = m.MapCount > 0 ? 1 : 0;
  if (m.AlternateMap > m.MapCount) m.AlternateMap = m.CurrentMap;
  if (m.MapLock > m.MapCount) m.MapLock = -1;
  return ListLoad::kLoaded;
}

void LoadMapLists(World& w) {
  // kNotFound comes back only after the name was set to "USA", so the second call reads that list.
  // Its result is not looked at, and a missing directory is not retried.
  if (LoadMapList(w) == ListLoad::kNotFound) LoadMapList(w);
}

void ApplyMapDefaults(World&) {}

void ChooseMap(World& w) {
  auto& m = w.maps;
  auto& v = w.map;
  if (m.MapLock != -1) {
    m.CurrentMap = m.MapLock;
    return;
  }
  v.CosCenterLat = std::cos(v.CenterLat / 57.296f);
  // Entry 1 stands when nothing fits. A map fits when the distance between the centres plus the
  // view range stays below its size: half a degree north is 30 miles, so a range of 64 needs 94
  // and fits a size of 128. Later fits replace earlier ones, so the list has to run from large
  // maps to small; if 1, 4 and 7 fit, 7 becomes current and 4 the alternate.
  m.CurrentMap = 1;
  for (int i = 1; i <= m.MapCount; ++i) {
    bool fits =
        std::fabs(v.CenterLon - m.MapLon[i]) * 45 * v.CosCenterLat + v.ViewRange < m.MapSize[i] &&
        std::fabs(v.CenterLat - m.MapLat[i]) * 60 + v.ViewRange < m.MapSize[i];
    if (fits) {
      m.AlternateMap = m.CurrentMap;
      m.CurrentMap = i;
    }
  }
}

void SwapAlternateMap(World& w) { std::swap(w.maps.CurrentMap, w.maps.AlternateMap); }

std::string RegionOf(float lat, float lon) {
  // A slanting line parts east from west: at latitude 40 it lies at longitude 95.3, counted
  // positive west. The tests below depend on their order, as the southern one must come before
  // those for the north-east.
  if (lat * 0.175f + 88.2937f >= lon) {
    if (lat < 36.5f) return "SE";
    if (lon < 73.4f && lat > 41.1f) return "NEA";
    if (lon < (46.5f - lat) * 0.6f + 77) return "EAS";
    return "MID";
  }
  std::string r = "CEN";
  if (lon > 109) r = "WES";
  // Runs after the "WES" test and overrides it, so 45, 110 gives "NW" while 40, 110 stays "WES".
  if (lon > 104 && lat > 42) r = "NW";
  return r;
}

void RegionalHint(World& w) {
  static const std::string kLists = "USA CEN WES NW SE NEA EAS MID";
  const std::string& name = w.settings.MapListName;
  if (name.empty() || Instr(kLists, name) == 0) return;
  std::string region = RegionOf(w.map.CursorLat, w.map.CursorLon);
  // No region is called "USA", so that list always gets a hint. When the region matches, an
  // earlier hint is left in place.
  if (region != name) w.maps.RegionHint = "Below 32mi, Consider M-C-C to ." + region;
}

void StartMapBorders(World& w) {
  w.maps.ShowBorders = true;
  w.map.DetailRange = w.map.ViewRange / 2;
}

void EndMapBorders(World& w) { w.maps.ShowBorders = false; }

bool MapBordersKey(World& w, const std::string& key) {
  if (!w.maps.ShowBorders || key != " ") return false;
  // The flag is cleared before the redraw so that the boxes are not drawn again.
  EndMapBorders(w);
  RedrawMap(w);
  return true;
}

void MapListBorders(World& w, bool marker) {
  auto& m = w.maps;
  auto& v = w.map;
  auto& scr = w.screen();
  float aspect = w.display.AspectY;
  if (m.ShowBorders) {
    // The lower limit is applied last, so it also holds when the view range itself is under half a
    // mile.
    if (v.DetailRange > v.ViewRange) v.DetailRange = v.ViewRange;
    if (v.DetailRange < 0.5f) v.DetailRange = 0.5f;
  }
  platform::FigurePen pen;
  pen.aspect = 1;
  for (int i = 1; i <= m.MapCount; ++i) {
    float size = m.MapSize[i];
    float x = Xval(w, m.MapLon[i]);
    float y = Yval(w, m.MapLat[i]);
    // About the view's size means within a factor of two: 32 to 128 for a range of 64.
    bool near_size = size >= v.ViewRange / 2 && size <= 2 * v.ViewRange;
    if ((near_size || marker) && std::fabs(x) < 10000 && std::fabs(y) < 10000) {
      int colour = size >= v.ViewRange ? 14 : 15;
      pen.x = x;
      pen.y = y;
      pen.colour = colour;
      platform::Draw(scr, pen, "l3r6l3u3d6");
    }
    // Lowering DetailRange therefore brings in the boxes of smaller maps.
    if (!m.ShowBorders || !(size > v.DetailRange)) continue;
    // Size over 60 turns miles into degrees of latitude. With PixelsPerDegree at 10000 /
    // ViewRange, a map as large as the range gets a half width of 300.
    float half_w = size * v.PixelsPerDegree / 60 * 1.8f;
    float half_h = size * v.PixelsPerDegree / 60 * aspect;
    if (std::fabs(x) > 10000 || std::fabs(y) > 10000 || half_w > 20000) continue;
    // Each doubling of the size takes the next colour: 1 gives 9 and 64 gives 15, then 128 wraps
    // round to 9. Sizes under 1 stay at 9 and those too large for the second round at 15.
    int colour = 9 + static_cast<int>(Int(std::log(size) / std::log(2.0f) + 0.00001f));
    if (colour < 9) colour = 9;
    if (colour > 15) colour -= 7;
    if (colour > 15) colour = 15;
    // Only maps up to twice the detail range keep their colour; larger ones get a box in colour 0
    // and their name in 7.
    if (size > 2 * v.DetailRange) colour = 0;
    int x1 = static_cast<int>(x - half_w), x2 = static_cast<int>(x + half_w);
    int y1 = static_cast<int>(y - half_h), y2 = static_cast<int>(y + half_h);
    scr.Box(x1, y1, x2, y2, colour);
    if (size > v.ViewRange / 4)
      dolabels(w, static_cast<float>(x2), static_cast<float>(y2), m.MapName[i].Trimmed(), 0,
               colour == 0 ? 7 : colour);
  }
}

void BordersMessage(World& w) {
  auto& m = w.maps;
  if (!m.ShowBorders) return;
  int row = w.display.PromptRow;
  std::string first = " Showing BORDERS of all MAPS in MAPLIST." + w.settings.MapListName +
                      " file with ranges of about" + Str(Int(w.map.DetailRange)) + "mi.";
  MapStatusAt(w, row - 1, first, 14);
  MapStatusAt(w, row,
              " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.", 14);
}

}  // namespace kite::map
