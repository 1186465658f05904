// The backup file: all tables written whole under a DOS-style name in the installation tree, and
// read back at start-up.
#include "persist/backup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "gps/nmea_log.h"
#include "persist/history.h"
#include "persist/install_tree.h"
#include "platform/files.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"

namespace kite::persist {

namespace fs = std::filesystem;
using station::RTrim;
using station::Str;

namespace {

constexpr const char* kCrLf = "\r\n";

std::vector<std::string> Components(const std::string& name) {
  std::string n = name;
  for (char& ch : n)
    if (ch == '\\') ch = '/';
  if (n.size() >= 2 && n[1] == ':') n.erase(0, 2);
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= n.size()) {
    std::size_t j = n.find('/', i);
    if (j == std::string::npos) j = n.size();
    std::string part = n.substr(i, j - i);
    if (!part.empty() && part != "." && part != "..") parts.push_back(part);
    i = j + 1;
  }
  if (!n.empty() && n[0] == '/' && !parts.empty() && station::UCase(parts[0]) == "KITE")
    parts.erase(parts.begin());
  return parts;
}

void WriteTagged(station::World& w, std::ostream& f) {
  auto& t = w.stations;
  auto& m = w.map;
  f << "c," << Str(m.CenterLat) << " ," << Str(m.CenterLon) << " ," << Str(m.ViewRange) << " "
    << kCrLf;
  for (int i = 0; i <= w.status.StatusCount; ++i) f << "l," << w.status.line[i].Trimmed() << kCrLf;
  for (int i = 1; i <= t.StationCount; ++i) f << "d," << t.path[i].Trimmed() << kCrLf;
  for (int i = 1; i <= std::min(w.msg.TxMsgCount, receive::MsgCapacity); ++i)
    f << "s," << w.msg.TxMsgTable[i] << kCrLf;
  for (int i = 1; i <= std::min(w.msg.RxMsgCount, receive::MsgCapacity); ++i)
    f << "t," << w.msg.RxMsgTable[i] << kCrLf;
  for (int i = 1; i <= t.StationCount; ++i) f << "p," << t.record[i].Trimmed() << kCrLf;
  for (int i = 1; i <= w.log.LogCount; ++i) f << "a," << w.log.line[i].Trimmed() << kCrLf;
  // The traffic list: 40 lines, oldest first (from the slot after the one written last).
  const auto& d = w.decode;
  for (int k = 1; k <= receive::MsgCapacity; ++k) {
    int slot = (d.TrafficIndex + k - 1) % receive::MsgCapacity + 1;
    f << "r," << d.TrafficTable[slot].Trimmed() << kCrLf;
  }
  for (int i = 0; i <= t.StationCount; ++i)
    f << "n," << t.record[i].Cols(1, 9) << t.hourly[i].Trimmed() << kCrLf;
  for (const auto& line : d.DxTable) f << "x," << line.Text() << kCrLf;
}

}  // namespace

// What a failed save tells the operator, on the screen and on the standard error: the
// previous file stays as it was.
void SaveFailed(station::World& w, const std::string& name, const std::string& why) {
  station::ReportOnStderr(name + " not saved: " + why + "; the previous file is kept");
  station::Notice(w, station::NoticeArea::kAbovePrompt,
                  name + " NOT SAVED: " + why + ". The previous file is kept", 12);
}

namespace {

// The station's own backup, the one start-up reloads.
bool IsOwnBackup(const station::World& w, const std::string& path) {
  fs::path own = fs::path(InstallPath(w, "BAKS\\BACKUP.BK"));
  return fs::path(path) == own;
}

}  // namespace

std::string InstallPath(const station::World& w, const std::string& name) {
  fs::path p(w.DataDir);
  for (const std::string& part : Components(name)) p /= platform::CaselessEntry(p.string(), part);
  return p.string();
}

std::string FilePath(const station::World& w, const std::string& name) {
  if (IsSharedFile(w, name))
    return w.settings.NetFilePath + "/" + name.substr(w.settings.NetFilePath.size() + 1);
  return InstallPath(w, name);
}

bool IsSharedFile(const station::World& w, const std::string& name) {
  const std::string& dir = w.settings.NetFilePath;
  return !dir.empty() && dir[0] == '/' && name.size() > dir.size() + 1 &&
         name.compare(0, dir.size(), dir) == 0 && name[dir.size()] == '\\';
}

bool FileDirectoryReady(station::World& w, const std::string& name, const std::string& path) {
  std::error_code ec;
  fs::path dir = fs::path(path).parent_path();
  // The tree's own directories of saved files are made again when missing; a save elsewhere
  // to a path that does not exist is reported, never lost in silence.
  std::string own = station::UCase(dir.filename().string());
  if (!fs::is_directory(dir, ec) && (own == "BAKS" || own == "HSTS" || own == "LOGS") &&
      fs::equivalent(dir.parent_path(), fs::path(w.DataDir), ec))
    fs::create_directory(dir, ec);
  if (fs::is_directory(dir, ec)) return true;
  SaveFailed(w, name, "no directory " + dir.filename().string());
  return false;
}

bool WriteStationFile(station::World& w, const std::string& name, const std::string& path,
                      const std::string& text) {
  try {
    ReplaceFile(path, text);
  } catch (const KiteError& e) {
    SaveFailed(w, name, e.what());
    return false;
  }
  return true;
}

bool SaveBackup(station::World& w, const std::string& name) {
  if (name == "BAKS\\" || name.empty()) return false;
  auto& d = w.display;
  if (d.Quiet == 0) w.screen().PrintAt(d.PromptRow - 2, 1, " SAVING " + name, 15);
  std::string path = FilePath(w, name);
  std::error_code ec;
  if (!FileDirectoryReady(w, name, path)) return false;
  bool history = station::UCase(name) == "\\KITE\\HSTS\\TRAFFIC.HST";
  // The watch points are read again after the station writes them.
  if (history) w.persist.WatchPointsLookedAt = -1;
  std::ostringstream text;
  if (history) {
    for (int i = 1; i <= w.stations.StationCount; ++i)
      text << w.stations.record[i].Trimmed() << kCrLf;
  } else {
    WriteTagged(w, text);
  }
  auto& p = w.persist;
  // A run that did not reload the own backup whole would replace it with less than it held:
  // its first save keeps the file it replaces as BACKUP.OLD (one generation), and says so.
  const bool own = IsOwnBackup(w, path);
  bool keep_old =
      !p.BackupReloadedWhole && !p.OwnBackupSaved && own && fs::is_regular_file(path, ec);
  std::string old_path = fs::path(path).replace_extension(".OLD").string();
  if (keep_old) {
    std::string previous;
    if (!platform::ReadWholeFile(path, previous)) {
      SaveFailed(w, name, "the previous file cannot be read");
      return false;
    }
    if (!WriteStationFile(w, name, old_path, previous)) return false;
  }
  // The new file is complete before it replaces the old one: a failed save keeps the last
  // backup, and a save killed half-way leaves the old one whole.
  if (!WriteStationFile(w, name, path, text.str())) return false;
  if (own) p.OwnBackupSaved = true;
  if (keep_old) {
    std::string said = std::string(p.BackupProblem.empty() ? "BACKUP.BK was not reloaded"
                                                           : "BACKUP.BK was reloaded in part") +
                       ": the old one is kept as BAKS\\BACKUP.OLD";
    station::ReportOnStderr(said);
    station::Notice(w, station::NoticeArea::kAbovePrompt, said, 12);
  }
  if (!history) {
    station::AlertTone(w, 2);
    if (d.Quiet == 0) {
      int y = d.PromptRow * w.screen().cell_height();
      w.screen().Line(0, y, 639, y, 14);
    }
  }
  SaveTrack(w);
  SaveLog(w);
  w.persist.ExplicitSave = false;
  gps::CloseNmeaLog(w);
  return true;
}

bool SaveBackupAs(station::World& w, const std::string& answer, bool explicit_save) {
  std::string name = answer == "B"   ? "BACKUP"
                     : answer == "T" ? "\\KITE\\HSTS\\TRAFFIC.HST"
                                     : answer;
  name = station::CompleteFileName(name, "BK", "BAKS");
  w.persist.ExplicitSave = explicit_save || station::Right(name, 9) != "BACKUP.BK";
  bool saved = SaveBackup(w, name);
  // Nothing saved ("N"): the next save is not taken for one asked by name.
  w.persist.ExplicitSave = false;
  return saved;
}

}  // namespace kite::persist
