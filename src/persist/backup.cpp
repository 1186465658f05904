// The backup file: all tables written whole under a DOS-style name in the installation tree, and
// read back at start-up.
#include "persist/backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gps/nmea_log.h"
#include "persist/history.h"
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

// The entry of a directory whose name matches in any case, or the name as given.
std::string Matching(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  if (fs::exists(dir / part, ec)) return part;
  std::string want = station::UCase(part);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (station::UCase(it->path().filename().string()) == want)
      return it->path().filename().string();
  return part;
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

// The new file's bytes reach the disk before the rename makes it the backup.
void SyncFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The rename itself reaches the disk with its directory.
void SyncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string InstallPath(const station::World& w, const std::string& name) {
  fs::path p(w.DataDir);
  for (const std::string& part : Components(name)) p /= Matching(p, part);
  return p.string();
}

void SaveBackup(station::World& w, const std::string& name) {
  if (name == "BAKS\\" || name.empty()) return;
  auto& d = w.display;
  if (d.Quiet == 0) w.screen().PrintAt(d.PromptRow - 2, 1, " SAVING " + name, 15);
  std::string path = InstallPath(w, name);
  std::error_code ec;
  fs::path dir = fs::path(path).parent_path();
  // The station's own backup directory is made again when it is missing; a save elsewhere to
  // a path that does not exist is reported, never lost in silence.
  if (!fs::is_directory(dir, ec) && station::UCase(dir.filename().string()) == "BAKS" &&
      fs::equivalent(dir.parent_path(), fs::path(w.DataDir), ec))
    fs::create_directory(dir, ec);
  if (!fs::is_directory(dir, ec))
    throw KiteError(errclass::kPathNotFound, "no directory for " + name);
  // The new file is complete before it replaces the old one: a failed save keeps the last backup.
  std::string fresh = path + ".new";
  bool history = station::UCase(name) == "\\KITE\\HSTS\\TRAFFIC.HST";
  {
    std::ofstream f(fresh, std::ios::binary | std::ios::trunc);
    if (!f) return;
    if (history) {
      for (int i = 1; i <= w.stations.StationCount; ++i)
        f << w.stations.record[i].Trimmed() << kCrLf;
    } else {
      WriteTagged(w, f);
    }
    f.flush();
    if (!f) {
      f.close();
      fs::remove(fresh, ec);
      return;
    }
  }
  SyncFile(fresh);
  fs::rename(fresh, path, ec);
  if (ec) {
    fs::remove(fresh, ec);
    return;
  }
  SyncDirectory(dir);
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
}

void SaveBackupAs(station::World& w, const std::string& answer) {
  std::string name = answer == "B"   ? "BACKUP"
                     : answer == "T" ? "\\KITE\\HSTS\\TRAFFIC.HST"
                                     : answer;
  name = station::CompleteFileName(name, "BK", "BAKS");
  if (station::Right(name, 9) != "BACKUP.BK") w.persist.ExplicitSave = true;
  SaveBackup(w, name);
}

}  // namespace kite::persist
