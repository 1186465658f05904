// Reading a backup file back into the tables (replacing or merging), and emptying the tables.
// A damaged file loads what it can: a line that cannot be read (cut before its line end,
// over-long, binary, without a tag) is skipped and counted for the operator, and nothing of it
// can reach beyond the tables' capacities.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "persist/backup.h"
#include "persist/file_lines.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"
#include "tnc/tnc_link.h"

namespace kite::persist {

namespace {

namespace fs = std::filesystem;
using station::Mid;
using station::MidView;
using station::RTrim;
using station::UCase;

// Message lines are kept to this length (the longest the message layouts build).
constexpr std::size_t kMaxMessageLine = 160;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The slot a table's next line goes into: one past the count, a full table overwrites its last.
int NextSlot(int& count, int capacity) {
  count = std::min(count + 1, capacity);
  return count;
}

// "c,": the view centre and range; false (and nothing changed) when its numbers are not a view.
bool ReadView(station::World& w, const std::string& body) {
  int c1 = station::Instr(body, ",");
  int c2 = c1 > 0 ? station::Instr(c1 + 1, body, ",") : 0;
  if (c1 == 0 || c2 == 0) return false;
  double lat = station::Val(station::Left(body, c1 - 1));
  double lon = station::Val(MidView(body, c1 + 1, c2 - c1 - 1));
  double range = station::Val(MidView(body, c2 + 1));
  if (!(std::fabs(lat) <= 90 && std::fabs(lon) <= 180 && range > 0 && range <= 8192)) return false;
  w.map.CenterLat = static_cast<float>(lat);
  w.map.CenterLon = static_cast<float>(lon);
  w.map.ViewRange = static_cast<float>(range);
  return true;
}

// The lines of one load that could not be read, for the operator.
struct LoadCount {
  int lines = 0, unreadable = 0, first_unreadable = 0;
  void Unreadable() {
    ++unreadable;
    if (first_unreadable == 0) first_unreadable = lines;
  }
};

// Column 11 of a reloaded record: a marked or pending report ("+", "_") is shown as reloaded.
void MarkReloaded(station::StationRecord& r) {
  if (r.At(11) == '+' || r.At(11) == '_') r.SetAt(11, '*');
}

// An "f," line names a file of the backup directory; a name that would leave it is refused.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return name != "." && name != "..";
}

}  // namespace

void ClearTables(station::World& w) {
  auto& t = w.stations;
  for (int i = 1; i <= std::min(w.status.StatusCount, station::MaxStatus + 1); ++i)
    w.status.line[i] = "";
  for (int i = 1; i <= std::min(t.StationCount, station::MaxStations); ++i) {
    t.record[i] = "";
    t.path[i] = "";
    t.hourly[i] = "";
  }
  for (auto& line : w.decode.TrafficTable) line = "";
  w.decode.TrafficIndex = 0;
  w.tx.ModeLetter = "L";
  w.log.LogCount = 0;
  t.StationCount = 0;
  w.status.StatusCount = 0;
  auto& p = w.persist;
  p.PathCount = p.HourlyCount = p.TrafficCount = p.DxCount = 0;
  w.msg.RxMsgCount = 0;
  w.msg.TxMsgCount = 0;
}

namespace {
std::string LoadName(const station::World& w, const std::string& file_name) {
  return IsSharedFile(w, file_name) ? file_name
                                    : station::CompleteFileName(file_name, "BK", "BAKS");
}
}  // namespace

bool BackupExists(const station::World& w, const std::string& file_name) {
  std::error_code ec;
  return fs::is_regular_file(FilePath(w, LoadName(w, file_name)), ec);
}

bool LoadBackup(station::World& w, const std::string& file_name) {
  std::string name = LoadName(w, file_name);
  if (!w.settings.NetFilePath.empty()) tnc::StatusBox(w, "Getting " + name, 10);
  std::string path = FilePath(w, name);
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw KiteError(errclass::kBadFileName, name + " is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw KiteError(errclass::kFileNotFound, "cannot open " + name);
  std::string upper = UCase(name);
  if (!EndsWith(upper, "BACKUP.BK")) {
    w.settings.FadeMinutes = 0;
    w.settings.FadeOffTime = w.Now();
  }
  w.error.ErrorContext = "T1";
  auto& t = w.stations;
  auto& p = w.persist;
  auto& m = w.msg;
  const bool empty = t.StationCount == 0;
  const bool history = EndsWith(upper, ".HST");
  bool own = false;
  std::string line;
  LoadCount count;
  // A whole backup begins with its view line and ends with its ten DX lines (or an "e," line).
  bool full_backup = false, ended = false;
  int dx_lines = 0;
  for (LineRead r; (r = ReadFileLine(in, line)) != LineRead::kEnd;) {
    ++count.lines;
    if (r == LineRead::kDamaged) {
      count.Unreadable();
      continue;
    }
    if (history && empty) {
      // A history file: every line is a station record.
      int i = NextSlot(t.StationCount, station::MaxStations);
      t.record[i] = line;
      if (t.record[i].At(11) == '+') t.record[i].SetAt(11, '*');
      t.CurrentStation = i;
      continue;
    }
    w.error.ErrorContext = "LL" + line;
    if (line.size() < 2 || line[1] != ',') {
      count.Unreadable();
      continue;
    }
    std::string tag = line.substr(0, 2);
    std::string body = line.substr(2);
    if (count.lines == 1) full_backup = tag == "c,";
    if (tag == "x,") ++dx_lines;
    if ((tag == "s," || tag == "t," || tag == "r," || tag == "n,") && !empty) continue;
    if ((tag == "s," || tag == "t,") && !own) continue;
    if (tag == "e,") {
      ended = true;
      break;
    }
    if (tag == "c,") {
      if (!ReadView(w, body)) count.Unreadable();
    } else if (tag == "l,") {
      int i = NextSlot(w.status.StatusCount, station::MaxStatus);
      w.status.line[i] = body;
      if (i == 1 && w.status.line[1].Cols(1, 9) == w.status.line[0].Cols(1, 9)) {
        // The station's own file: its own status line is dropped, the current one stays.
        own = true;
        w.status.line[1] = "";
        w.status.StatusCount = 0;
      }
    } else if (tag == "d,") {
      t.path[NextSlot(p.PathCount, station::MaxStations)] = body;
    } else if (tag == "p,") {
      int i = NextSlot(t.StationCount, station::MaxStations);
      t.record[i] = body;
      MarkReloaded(t.record[i]);
    } else if (tag == "a,") {
      w.log.line[NextSlot(w.log.LogCount, station::MaxStatus)] = body;
    } else if (tag == "r,") {
      w.decode.TrafficTable[NextSlot(p.TrafficCount, receive::MsgCapacity)] = body;
      w.decode.TrafficIndex = p.TrafficCount;
    } else if (tag == "s,") {
      int room = receive::MsgCapacity - m.RxMsgCount;
      if (room < 1) continue;
      int i = NextSlot(m.TxMsgCount, room);
      m.TxMsgTable[i] = body.substr(0, kMaxMessageLine);
      m.TxMsgDue[i] = w.Now() + static_cast<float>(w.dev.random->Next() * 60);
      m.TxMsgInterval[i] = 120;
    } else if (tag == "t,") {
      int room = receive::MsgCapacity - m.TxMsgCount;
      if (room < 1) continue;
      int i = NextSlot(m.RxMsgCount, room);
      m.RxMsgTable[i] = body.substr(0, kMaxMessageLine);
      m.RxMsgDupes[i] = 0;
    } else if (tag == "n,") {
      // The hourly counts return to the stations in the order written, from station 0.
      t.hourly[p.HourlyCount] = Mid(body, 10);
      p.HourlyCount = std::min(p.HourlyCount + 1, station::MaxStations);
    } else if (tag == "x,") {
      w.decode.DxTable[std::min(p.DxCount, 9)] = body;
      p.DxCount = std::min(p.DxCount + 1, 10);
    } else if (tag == "f,") {
      if (PlainFileName(body)) SaveBackup(w, "BAKS\\" + body);
    } else if (tag == "z,") {
      ClearTables(w);
    }
  }
  bool cut = full_backup && !ended && dx_lines < 10;
  p.BackupProblem.clear();
  if (count.unreadable > 0 || cut) {
    p.BackupProblem =
        file_name + ": " + std::to_string(count.lines - count.unreadable) + " of " +
        std::to_string(count.lines) + " lines loaded, " +
        (count.unreadable > 0 ? "line " + std::to_string(count.first_unreadable) + " unreadable"
                              : "the file ends after line " + std::to_string(count.lines));
    station::ReportOnStderr(p.BackupProblem);
    station::Notice(w, station::NoticeArea::kAbovePrompt, p.BackupProblem, 12);
  }
  if (upper == "BAKS\\BACKUP.BK") p.BackupReloadedWhole = p.BackupProblem.empty();
  w.error.ErrorContext.clear();
  if (m.RxMsgCount + m.TxMsgCount > 0) w.keys.QueuedKey = "R";
  return true;
}

}  // namespace kite::persist
