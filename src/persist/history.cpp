// The track history, log and traffic-watch files: the track memory and the log written out for
// later review, the records of a history or backup file read back for a replay, and the watch
// points that moving stations are tested against.
#include "persist/history.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persist/backup.h"
#include "persist/file_lines.h"
#include "platform/files.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"
#include "station/station_table.h"

namespace kite::persist {

namespace {

using station::Mid;
using station::Val;

constexpr const char* kCrLf = "\r\n";
// Replays read at most this many records of one file (a week of a busy channel).
constexpr std::size_t kMaxReplayRecords = 200000;

bool WritingFiles(const station::World& w) {
  return w.settings.LoggingOn != 0 || w.persist.ExplicitSave;
}

void ShowSaving(station::World& w, int col, const std::string& name) {
  if (w.display.Quiet == 0) w.screen().PrintAt(w.display.PromptRow - 2, col, " Saving " + name, 15);
}

// The number of a record's columns, as the watch points compare them.
double ColumnsValue(const std::string& record, int from, int to) {
  return Val(Mid(record, from, to - from + 1));
}

}  // namespace

std::string HistoryFileName(const station::World& w) {
  return station::CompleteFileName("TK" + w.time.LocalDHM, "HST", "HSTS");
}

std::string LogFileName(const station::World& w) {
  return station::CompleteFileName("BL" + w.time.LocalDHM, "LOG", "LOGS");
}

void SaveTrack(station::World& w) {
  auto& tm = w.track;
  if (tm.TrackCount < 1) return;
  if (WritingFiles(w)) {
    std::string name = HistoryFileName(w);
    ShowSaving(w, 25, name);
    std::string path = FilePath(w, name);
    if (!FileDirectoryReady(w, name, path)) return;
    // A second save within the same minute adds to the file of the first: the records it
    // holds are no longer in the track memory.
    std::string text;
    if (platform::ReadWholeFile(path, text) && !text.empty() && text.back() != '\n') text += kCrLf;
    for (int i = 1; i <= tm.TrackCount; ++i) text += tm.line(i).Trimmed() + kCrLf;
    if (!WriteStationFile(w, name, path, text)) return;
    tm.TrackCount = 0;
  } else {
    // Nothing is written: the 10 oldest lines make room.
    int dropped = std::min(10, tm.TrackCount);
    tm.TrackStart = (tm.TrackStart + dropped) % static_cast<int>(tm.ring.size());
    tm.TrackCount -= dropped;
  }
  station::AlertTone(w, 2);
}

void SaveLog(station::World& w) {
  auto& log = w.log;
  if (log.LogCount < 1) return;
  if (WritingFiles(w)) {
    std::string name = LogFileName(w);
    ShowSaving(w, 50, name);
    std::string path = FilePath(w, name);
    if (!FileDirectoryReady(w, name, path)) return;
    std::string text;
    for (int i = 1; i <= log.LogCount; ++i) text += log.line[i].Trimmed() + kCrLf;
    if (!WriteStationFile(w, name, path, text)) return;
    log.LogSavedMark = log.line[log.LogCount - 1].Text();
  }
  station::AlertTone(w, 2);
}

bool ReadReplayRecords(std::istream& in, bool backup, std::vector<station::StationRecord>& out) {
  out.clear();
  std::string line;
  bool records = !backup;
  for (LineRead r; (r = ReadFileLine(in, line)) != LineRead::kEnd;) {
    if (r == LineRead::kDamaged) continue;
    if (backup) {
      // A backup's station records are its "p," lines, all together after its path lines.
      bool p_line = line.rfind("p,", 0) == 0;
      if (!records && !p_line) continue;
      if (!p_line) break;
      records = true;
      line.erase(0, 2);
    }
    if (line.empty()) continue;
    if (out.size() >= kMaxReplayRecords) return false;
    out.emplace_back(line);
  }
  return true;
}

ReplayOpened OpenReplay(station::World& w, const std::string& answer,
                        std::vector<station::StationRecord>& records) {
  records.clear();
  w.persist.ReplayFile = answer;
  const bool backup = station::Right(answer, 2) == "BK";
  std::string name = backup ? station::CompleteFileName(answer, "BK", "BAKS")
                            : station::CompleteFileName(answer, "HST", "HSTS");
  if (w.localGps.NmeaLog != 0) return ReplayOpened::kNmeaLogOpen;
  std::string path = FilePath(w, name);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return ReplayOpened::kFileError;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReplayOpened::kFileError;
  if (!ReadReplayRecords(in, backup, records))
    station::ReportOnStderr(name + ": only the first " + std::to_string(records.size()) +
                            " records are replayed");
  return ReplayOpened::kRecords;
}

namespace {
// The watch-point file, read again when ten seconds have passed since it was last looked for
// (an edit of it counts from then) or when the station wrote it.
const std::string& WatchPoints(station::World& w) {
  auto& p = w.persist;
  const float now = w.Now();
  if (p.WatchPointsLookedAt >= 0 && station::SinceAbs(now, p.WatchPointsLookedAt) < 10)
    return p.WatchPoints;
  p.WatchPointsLookedAt = now;
  p.WatchPoints.clear();
  platform::ReadWholeFile(FilePath(w, "hsts\\TRAFFIC.HST"), p.WatchPoints);
  return p.WatchPoints;
}
}  // namespace

void TrafficWatch(station::World& w, const std::string& record) {
  const std::string& p = record;
  std::string course = Mid(p, 38, 3), speed = Mid(p, 42, 3);
  const bool special = station::Instr(p, "/C6/") > 0;
  if (!special && !(Val(speed) > 3 && course < "369")) return;
  // No watch-point file is the usual case (one is made by saving the table as "T"): the report
  // goes on to its station as ever.
  const std::string& points = WatchPoints(w);
  if (points.empty()) return;
  std::istringstream in(points);
  const double lat = ColumnsValue(p, 19, 25), lon = ColumnsValue(p, 28, 35);
  const double c = Val(course);
  std::string m;
  for (LineRead r; (r = ReadFileLine(in, m)) != LineRead::kEnd;) {
    if (r == LineRead::kDamaged) continue;
    double radius = ColumnsValue(m, 46, 48);
    if (!(std::fabs(ColumnsValue(m, 19, 25) - lat) < radius &&
          std::fabs(ColumnsValue(m, 28, 35) - lon) < radius))
      continue;
    double watched = ColumnsValue(m, 38, 40), tolerance = ColumnsValue(m, 43, 44);
    double d = std::fabs(watched - c);
    if (!(d < tolerance || d + tolerance > 360 || special)) continue;
    // The whole speed in knots, as miles per hour of at least two digits.
    long mph = std::lround(Val(speed) * 1.17);
    std::string mph_text = std::to_string(std::clamp(mph, 0L, 999L));
    if (mph_text.size() < 2) mph_text.insert(0, 1, '0');
    station::StationRecord report;
    report = station::Key9(station::Left(m, 9)) + " +" + w.time.ZuluStamp + Mid(p, 19, 26);
    report.SetAt(27, '\\');
    report.SetAt(37, 'm');
    std::string text = report.Cols(1, 44) + "/{" + mph_text + "} MPH  " + "Time " +
                       Mid(w.time.LocalDHM, 3, 4) + " by " + station::Left(p, 9);
    // The station in hand stays the caller's, wherever an add that made room moved it.
    auto& t = w.stations;
    const int caller = t.CurrentStation;
    const std::string caller_key = caller >= 0 ? t.record[caller].Cols(1, 9) : std::string();
    const bool new_flag = w.rx.NewStationFlag;
    int point = station::FindOrAddStation(w, report.Cols(1, 9));
    int restored = caller;
    if (caller >= 0 && t.record[caller].Cols(1, 9) != caller_key)
      restored = station::StationIndex(w, caller_key);
    t.record[point] = text;
    t.interval[point] = 30;
    t.nextTime[point] = w.Now();
    station::MorseNotice(w, "SP");
    t.CurrentStation = restored;
    w.rx.NewStationFlag = new_flag;
  }
}

}  // namespace kite::persist
