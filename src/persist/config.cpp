// The configuration file: its 43 lines read into the settings and written back from them.
#include "persist/config.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "persist/install_tree.h"
#include "platform/files.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/station_table.h"
#include "station/time_stamps.h"

namespace kite::persist {

namespace {

using station::World;

// More than any configuration holds; the rest of a larger file is not read.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// One item of a value line and the setting it stands for.
struct Item {
  enum Kind {
    kNumber,      // a number setting, written as a number
    kText,        // a text setting, written in quotes
    kFlagText,    // a device flag held as text (empty for 0), written as a number
    kQuotedBaud,  // a speed held as a number, written in quotes and read as text
    kSpare,       // written 0 and ignored when read
  } kind;
  float* number = nullptr;
  std::string* text = nullptr;
};

Item Num(float& f) { return {Item::kNumber, &f, nullptr}; }
Item Txt(std::string& s) { return {Item::kText, nullptr, &s}; }
Item Flag(std::string& s) { return {Item::kFlagText, nullptr, &s}; }
Item Baud(float& f) { return {Item::kQuotedBaud, &f, nullptr}; }
Item Spare() { return {Item::kSpare, nullptr, nullptr}; }

// One line of the file: a whole-line text, a list of items, or the period line (8).
struct Line {
  enum Kind { kWholeText, kValues, kPeriod } kind;
  std::function<std::string()> get;
  std::function<void(const std::string&)> set;
  std::vector<Item> items;
  float* number = nullptr;
};

Line TextLine(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  return {Line::kWholeText, std::move(get), std::move(set), {}, nullptr};
}
Line TextLine(std::string& s) {
  return TextLine([&s] { return s; }, [&s](const std::string& t) { s = t; });
}
Line Values(std::vector<Item> items) { return {Line::kValues, {}, {}, std::move(items), nullptr}; }

// The 43 lines in their order, bound to the settings of one World.
std::vector<Line> Layout(World& w) {
  auto& s = w.settings;
  auto& m = w.map;
  std::vector<Line> lines;
  lines.push_back(TextLine([&w] { return w.stations.record[0].Trimmed(); },
                           [&w](const std::string& t) { w.stations.record[0] = t; }));
  lines.push_back(TextLine([&w] { return w.status.line[0].Trimmed(); },
                           [&w](const std::string& t) { w.status.line[0] = t; }));
  lines.push_back(TextLine(
      [&s] { return "MAPLIST." + s.MapListName; },
      [&s](const std::string& t) { s.MapListName = station::Mid(t, station::Instr(t, ".") + 1); }));
  lines.push_back(Values({Txt(s.TncComPort), Txt(s.TncLabel)}));
  lines.push_back(Values({{Item::kFlagText, nullptr, &s.TncType}, Num(s.DualPort)}));
  lines.push_back(Values({Num(s.TncPortOn), Baud(s.TncBaud), Txt(s.HfAlias)}));
  lines.push_back(Values({Num(m.CenterLat), Num(m.CenterLon), Num(m.ViewRange)}));
  lines.push_back({Line::kPeriod, {}, {}, {}, &s.MaxPeriod});
  lines.push_back(TextLine(s.UnprotoPath));
  lines.push_back(Values({Txt(s.ReservedText10), Num(s.HfMode)}));
  lines.push_back(Values({Flag(s.GpsDevice), Txt(s.AuxComPort)}));
  lines.push_back(Values({Num(s.GpsOnTncPort), Num(s.SingleSwitchedPort), Baud(s.AuxBaud)}));
  lines.push_back(Values({Flag(s.WxDevice), Num(s.RainGauge), Num(s.LogWeather)}));
  lines.push_back(Values({Flag(s.DfDevice), Num(s.DfUnitType)}));
  lines.push_back(Values({Num(s.KlynasGps), Flag(s.GgaOutDevice)}));
  lines.push_back(Values({Num(s.AutoSpace), Num(s.SpaceMode)}));
  lines.push_back(Values({Num(s.ScreenRefresh), Num(s.DeviceXmtRate)}));
  lines.push_back(Values({Num(s.DgpsForward), Num(s.Spare18)}));
  lines.push_back(Values({Num(s.Reserved19[0]), Num(s.Reserved19[1]), Num(s.Reserved19[2]),
                          Num(s.Reserved19[3]), Num(s.Reserved19[4])}));
  lines.push_back(Values({Num(s.TimeZone), Num(s.PcClockZulu), Num(s.OtherFilter)}));
  lines.push_back(Values({Num(s.FewBeeps), Num(s.ScreenSaver)}));
  lines.push_back(Values({Num(s.Spare22), Num(s.CwSpeed), Num(s.LoggingOn)}));
  lines.push_back(Values({Num(s.FreqFlag), Num(s.XmtFormat)}));
  lines.push_back(Values({Num(s.RedrawPeriod), Num(s.MagVariation), Num(s.GroundAltitude)}));
  lines.push_back(Values({Num(s.HighTempLimit), Num(s.LowTempLimit), Num(s.RainLimit),
                          Num(s.WindLimit), Num(s.MetricUnits), Num(s.AlarmRange)}));
  lines.push_back(Values({Txt(s.VhfAlias), Num(s.TextRows), Txt(s.AltNetTo)}));
  lines.push_back(
      Values({Num(s.Locked), Num(s.RedrawOn), Num(s.LabelFormat), Num(s.JustWxAlways)}));
  lines.push_back(Values({Num(s.ZipLanMode), Num(s.NetFilePeriod), Txt(s.NetFilePath)}));
  lines.push_back(Values({Num(s.MapShiftLat), Num(s.MapShiftLon)}));
  lines.push_back(Values({Txt(s.NetFileRole), Num(s.OutNewGga), Num(s.DeadReckoning),
                          Num(s.JunkFilter), Num(s.BothPorts), Num(s.HfGateFilter)}));
  lines.push_back(Values({Num(s.GpsSentenceMode), Num(s.PrintMode)}));
  lines.push_back(TextLine(s.OwnerInfo));
  lines.push_back(TextLine(s.BulletinGroups));
  lines.push_back(TextLine(s.MsgGroups));
  lines.push_back(Values({Num(s.SpecialMode), Num(s.ModemMode), Num(w.rx.PathLimit)}));
  lines.push_back(
      Values({Num(s.MapConfigMode), Num(s.FeatureColour), Num(s.ForegroundColour),
              Num(s.BackgroundColour), Num(s.StartRedraw), Num(s.DaylightSaving), Num(s.Spare36)}));
  lines.push_back(TextLine(s.SpaceCalls));
  // A spare text that still holds the word a distributed file once carried there is empty.
  lines.push_back(TextLine([&s] { return s.SpareText38; },
                           [&s](const std::string& t) {
                             s.SpareText38 = station::UCase(station::Left(t, 3)) == "AVA" ? "" : t;
                           }));
  lines.push_back(Values({Txt(s.RelayKey), Num(s.VicinityOff), Spare(), Spare(), Spare()}));
  for (auto& v : s.SavedViews) lines.push_back(Values({Num(v.lat), Num(v.lon), Num(v.range)}));
  return lines;
}

// ---- reading ----

// A number as a file holds it: sign, digits with a point, an exponent. Blanks around it are
// allowed; an empty item reads as 0.
bool NumberItem(const std::string& raw, float& out) {
  std::string t = station::Trim(raw);
  if (t.empty()) {
    out = 0;
    return true;
  }
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  int digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') ++i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int ed = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++ed;
    if (ed == 0) return false;
  }
  if (i != t.size()) return false;
  std::string v = t;
  for (char& c : v)
    if (c == 'D' || c == 'd') c = 'E';
  double d = station::Val(v);
  // A value beyond single precision is not a setting this file could have held.
  if (!(d > -3.4e38 && d < 3.4e38)) return false;
  out = static_cast<float>(d);
  return true;
}

// The items of a value line in order: quoted texts without their quotes, others as they stand.
class ItemReader {
 public:
  explicit ItemReader(const std::string& line) : s_(line) {}
  // False past the last item of the line.
  bool Next(std::string& out, bool& quoted) {
    if (done_) return false;
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    out.clear();
    quoted = pos_ < s_.size() && s_[pos_] == '"';
    if (quoted) {
      std::size_t close = s_.find('"', pos_ + 1);
      if (close == std::string::npos) close = s_.size();
      out = s_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      while (pos_ < s_.size() && s_[pos_] != ',') ++pos_;
    } else {
      std::size_t comma = s_.find(',', pos_);
      if (comma == std::string::npos) comma = s_.size();
      out = s_.substr(pos_, comma - pos_);
      pos_ = comma;
    }
    if (pos_ >= s_.size())
      done_ = true;
    else
      ++pos_;  // past the comma
    return true;
  }

 private:
  const std::string& s_;
  std::size_t pos_ = 0;
  bool done_ = false;
};

// Reads one value line into its settings; false at the first item it cannot read.
bool ReadValues(const Line& line, const std::string& text) {
  ItemReader r(text);
  for (const Item& item : line.items) {
    std::string raw;
    bool quoted = false;
    if (!r.Next(raw, quoted)) return false;
    float f = 0;
    switch (item.kind) {
      case Item::kText:
        *item.text = quoted ? raw : station::Trim(raw);
        break;
      case Item::kQuotedBaud:
        *item.number = static_cast<float>(station::Val(raw));
        break;
      case Item::kNumber:
        if (quoted || !NumberItem(raw, f)) return false;
        *item.number = f;
        break;
      case Item::kFlagText:
        if (quoted || !NumberItem(raw, f)) return false;
        *item.text = f == 0 ? std::string() : station::NumText(f);
        break;
      case Item::kSpare:
        if (quoted || !NumberItem(raw, f)) return false;
        break;
    }
  }
  return true;
}

// What reading does after the lines: the shifts are clamped, the own record gets the time of
// this start, and the own call and position are taken from it.
void AfterReading(World& w) {
  auto& s = w.settings;
  if (s.MapShiftLat > 2000 || s.MapShiftLat < -2000) s.MapShiftLat = 0;
  if (s.MapShiftLon > 2000 || s.MapShiftLon < -2000) s.MapShiftLon = 0;
  station::RebuildTimeStamps(w);
  auto& own = w.stations.record[0];
  own.Put(11, "@" + w.time.ZuluStamp, 8);
  w.own.MyCall = own.Cols(1, 9);
  w.own.OwnLat = static_cast<float>(station::RecordLatitude(own));
  w.own.OwnLon = static_cast<float>(station::RecordLongitude(own));
}

// A file that stopped before the TNC switch (line 6) still names the TNC port on line 4: the
// station goes on with that port in use rather than hearing nothing.
void ConfigDefaultsAfter(World& w, int bad_line) {
  if (bad_line < 5 || bad_line > 6) return;
  std::string port = station::UCase(station::Trim(w.settings.TncComPort));
  if (port.rfind("COM", 0) == 0 && port.size() >= 4 && port[3] >= '1' && port[3] <= '4')
    w.settings.TncPortOn = -1;
}

// ---- writing ----

// A text as a value line can hold it: no line ends, and a double quote (which would end the
// item early) becomes a single one.
std::string Quoted(const std::string& t) {
  std::string out = "\"";
  for (char c : t) out += c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  return out + "\"";
}

std::string WholeLine(const std::string& t) {
  std::string out = t;
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string WriteLine(const Line& line) {
  switch (line.kind) {
    case Line::kWholeText:
      return WholeLine(line.get());
    case Line::kPeriod:
      return station::Str(*line.number) + " , Max seconds between pckts";
    case Line::kValues:
      break;
  }
  std::string out;
  for (const Item& item : line.items) {
    if (!out.empty()) out += ",";
    switch (item.kind) {
      case Item::kNumber:
        out += station::NumText(*item.number);
        break;
      case Item::kText:
        out += Quoted(*item.text);
        break;
      case Item::kFlagText:
        out += station::NumText(station::Val(*item.text));
        break;
      case Item::kQuotedBaud:
        out += Quoted(station::NumText(*item.number));
        break;
      case Item::kSpare:
        out += "0";
        break;
    }
  }
  return out;
}

}  // namespace

bool ReadConfigText(World& w, const std::string& text) {
  std::vector<std::string> got = platform::SplitLines(text);
  if (got.empty()) return false;
  std::vector<Line> lines = Layout(w);
  w.persist.ConfigBadLine = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= got.size()) {
      w.persist.ConfigBadLine = static_cast<int>(i) + 1;  // the file ends early
      break;
    }
    const Line& line = lines[i];
    const std::string& t = got[i];
    bool ok = true;
    switch (line.kind) {
      case Line::kWholeText:
        line.set(t);
        break;
      case Line::kPeriod: {
        // The number up to the first comma; the note after it is not read.
        float f = 0;
        ok = NumberItem(station::Left(t, station::Instr(t, ",") == 0 ? static_cast<int>(t.size())
                                                                     : station::Instr(t, ",") - 1),
                        f);
        if (ok) *line.number = f;
        break;
      }
      case Line::kValues:
        ok = ReadValues(line, t);
        break;
    }
    if (!ok) {
      w.persist.ConfigBadLine = static_cast<int>(i) + 1;
      break;
    }
  }
  ConfigDefaultsAfter(w, w.persist.ConfigBadLine);
  AfterReading(w);
  return true;
}

bool ReadConfig(World& w) {
  std::string path = TreePath(w, w.loop.ConfigName);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw KiteError(ClassOfErrno(errno), "cannot open " + path);
  std::string text(kMaxFileBytes, '\0');
  std::size_t n = std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  text.resize(n);
  return ReadConfigText(w, text);
}

std::string ConfigUnreadable(const World& w) {
  std::string path;
  try {
    path = TreePath(w, w.loop.ConfigName);
  } catch (const KiteError&) {
  }
  std::error_code ec;
  std::string what = " cannot be read";
  if (std::filesystem::is_directory(path, ec))
    what = " is a directory";
  else if (std::filesystem::file_size(path, ec) == 0 && !ec)
    what = " is empty";
  return w.loop.ConfigName + what;
}

std::string ConfigProblem(const World& w) {
  int bad = w.persist.ConfigBadLine;
  if (bad == 0) return {};
  std::string text =
      w.loop.ConfigName + " line " + std::to_string(bad) + " unreadable: defaults from there on";
  if (bad <= 6 && w.settings.TncPortOn != 0) text += ", TNC on " + w.settings.TncComPort;
  return text;
}

std::string ConfigText(World& w) {
  std::string out;
  for (const Line& line : Layout(w)) out += WriteLine(line) + "\r\n";
  return out;
}

void SaveConfig(World& w, const std::string& extension) {
  std::string ext = extension;
  if (station::Left(ext, 1) == "/") ext = station::Mid(ext, 2);
  std::string& name = w.loop.ConfigName;
  int dot = station::Instr(name, ".");
  name = (dot > 0 ? station::Left(name, dot) : name + ".") + station::Left(ext + "   ", 3);
  station::Notice(w, station::NoticeArea::kPromptRow, " Saving Config " + name, 14);
  w.error.CurrentFileName = name;
  ReplaceFile(TreePath(w, name), ConfigText(w));
  w.map.HomeLat = w.map.CenterLat;
  w.map.HomeLon = w.map.CenterLon;
  w.map.HomeRange = w.map.ViewRange;
}

void ConfigName(World& w, const std::string& command_line) {
  // The first "/" of the command line: "N" alone suppresses the backup reload and keeps the
  // default extension; otherwise its next three characters are the extension.
  std::string ext = "KIT";
  int slash = station::Instr(command_line, "/");
  if (slash > 0) {
    std::string rest = station::Mid(command_line, slash + 1);
    if (station::UCase(station::RTrim(rest)) == "N")
      w.loop.SkipBackupReload = true;
    else
      ext = station::Left(rest, 3);
  }
  w.loop.ConfigName = "\\CFIG860." + ext;
}

}  // namespace kite::persist
