// Queries and the automatic replies to them.
#include "receive/query.h"

#include <algorithm>
#include <cmath>

#include "receive/recent_packets.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "transmit/report_schedule.h"

namespace kite::receive {

using station::Left;
using station::Mid;
using station::MidView;
using station::Val;

namespace {
// Stations one heard-count query ("?KITEH" and a name prefix) is answered for.
constexpr int kMaxHeardAnswers = 3;
// One querier is answered at most once in this time.
constexpr float kQuerierGap = 30;
// The answers of all queriers are counted over this time.
constexpr float kAnswerMinute = 60;

// The querier's entry of the limits (a new or the oldest one when it has none).
AnswerLimits::Querier& QuerierEntry(AnswerLimits& a, const std::string& key) {
  for (auto& q : a.querier)
    if (q.key == key) return q;
  auto& q = a.querier[static_cast<std::size_t>(a.next_querier)];
  a.next_querier = (a.next_querier + 1) % AnswerLimits::kQueriers;
  q.key = key;
  q.at = -1000;
  return q;
}

// The answers sent within the last minute.
int AnswersThisMinute(const AnswerLimits& a, float now) {
  int n = 0;
  for (int i = 0; i < a.sent_count; ++i)
    if (station::SinceAbs(now, a.sent[static_cast<std::size_t>(i)]) < kAnswerMinute) ++n;
  return n;
}

}  // namespace

AnswerCheck ClaimAnswer(station::World& w, const std::string& key, std::string_view query,
                        int packets) {
  auto& a = w.decode.Answers;
  float now = w.Now();
  std::string text = key + std::string(query);
  if (HeardBefore(w.decode.Answered, text, now)) return AnswerCheck::kCopy;
  auto& q = QuerierEntry(a, key);
  if (station::SinceAbs(now, q.at) < kQuerierGap ||
      AnswersThisMinute(a, now) + packets > AnswerLimits::kAnswersAMinute) {
    a.Dropped += 1;
    tnc::StatusBox(w, "Answers dropped" + station::Str(static_cast<double>(a.Dropped)), 12);
    return AnswerCheck::kDropped;
  }
  q.at = now;
  for (int i = 0; i < packets; ++i) {
    a.sent[static_cast<std::size_t>(a.next_sent)] = now;
    a.next_sent = (a.next_sent + 1) % AnswerLimits::kAnswersAMinute;
    a.sent_count = std::min(a.sent_count + 1, AnswerLimits::kAnswersAMinute);
  }
  return AnswerCheck::kAnswer;
}

std::string HeardDirectList(const station::World& w) {
  std::string list;
  for (int i = 1; i <= w.stations.StationCount; ++i) {
    const station::PathLine& path = w.stations.path[i];
    if (path.At(1) != '*') continue;
    int gt = station::Instr(path.View(), ">");
    std::string call = (gt >= 3 && gt <= 10) ? path.Cols(2, gt - 2) : path.Cols(2, 8);
    list += call + " ";
  }
  return station::Left(list, 62);
}

char QueryLetter(const std::string& line, int p) {
  return p + 16 <= static_cast<int>(line.size()) && p + 16 >= 1 ? line[p + 15] : ' ';
}

std::string HeardCounts(const station::HourlyLine& hourly) {
  std::string out;
  for (int k = 1; k <= 12; ++k) {
    int n = static_cast<unsigned char>(hourly.At(k)) - 32;
    out += (n <= 0 ? std::string(" .") : station::Right(" " + std::to_string(n), 2)) + " ";
  }
  return out;
}

std::vector<std::string> QueryAnswers(const station::World& w, const std::string& line, int p,
                                      const std::string& key) {
  const auto& t = w.stations;
  std::vector<std::string> out;
  std::string r9 = station::Left(key + std::string(9, ' '), 9);
  std::string tail = "}" + w.msg.LastMsgNumber;
  switch (QueryLetter(line, p)) {
    case 'D':
      out.push_back(":" + r9 + ":Dir= " + HeardDirectList(w) + tail);
      break;
    case 'H': {
      // The name ends at its first blank or at the "{" of the message number.
      std::string name = Mid(line, p + 18, 9);
      name.resize(std::min(name.find_first_of(" {"), name.size()));
      // A query without a name would have every station of the table answered.
      if (name.empty()) break;
      // One query is answered for the first few matching stations only: a short prefix
      // would otherwise have two packets sent for every station of the table.
      int answered = 0;
      for (int i = 1; i <= t.StationCount && answered < kMaxHeardAnswers; ++i) {
        if (t.record[i].Cols(1, name.size()) != name) continue;
        ++answered;
        out.push_back(";" + t.record[i].Cols(1, 9) + "*" + t.record[i].From(12));
        out.push_back(":" + r9 + ":Hrd " + name + " " + HeardCounts(t.hourly[i]) + tail);
      }
      break;
    }
    case 'T': {
      // The path of the query itself, as the querier's path line keeps it: the heard-via flag
      // and the header up to the query's ":", cut to the line's width.
      std::string path = station::Left(std::string(1, w.rx.PathFlag) + Left(line, p),
                                       static_cast<int>(station::PathLine::kWidth));
      out.push_back(":" + r9 + ":PATH= " + station::RTrim(path) + tail);
      break;
    }
    default:
      break;
  }
  return out;
}

void AnswerQuery(station::World& w, const std::string& line, int p, const std::string& key, int z) {
  auto& t = w.stations;
  if (w.display.DisplayMode == "VIEW" && w.display.Quiet == 0)
    station::FrameRow(w, w.display.PromptRow - 1, 4);
  station::CountHeard(t.hourly[station::MaxStations + 2]);
  // A station without its own call sign answers nothing.
  if (!tnc::MayTransmit(w)) return;

  char letter = QueryLetter(line, p);
  // The query as the querier sent it: its copies read the same.
  std::string_view query = station::MidView(line, p + 1, static_cast<int>(line.size()));
  if (letter == 'D' || letter == 'H' || letter == 'T') {
    std::vector<std::string> answers = QueryAnswers(w, line, p, key);
    if (answers.empty()) return;
    if (ClaimAnswer(w, key, query, static_cast<int>(answers.size())) != AnswerCheck::kAnswer)
      return;
    for (const std::string& answer : answers) tnc::SendPacket(w, 3, answer);
    return;
  }
  bool position = false, status = false, objects = false, messages = false;
  switch (letter) {
    case 'P':
      position = true;
      z = 0;
      break;
    case 'M':
      messages = true;
      z = 0;
      break;
    case 'O':
      objects = true;
      z = 0;
      break;
    case 'S':
      status = true;
      z = 0;
      break;
    default:
      position = status = objects = messages = true;
  }

  // The querier's area; without one the own position, so the test always passes.
  const station::StationRecord& own = t.record[0];
  double ownLat = station::RecordLatitude(own), ownLon = station::RecordLongitude(own);
  if (ownLat == 0 && ownLon == 0) {
    ownLat = w.map.CenterLat;
    ownLon = w.map.CenterLon;
  }
  double lat = ownLat, lon = ownLon, range = 8192;
  // Only a general query carries an area; a directed one has its message number there.
  bool general = station::SameInCaps(station::MidView(line, p + 1, 6), "?KITE?");
  if (general && static_cast<int>(line.size()) > p + 19) {
    lat = Val(MidView(line, p + 7, 6));
    lon = -Val(MidView(line, p + 14, 7));  // queries give longitudes east-positive
    range = Val(MidView(line, p + 22, 4));
  }
  int b = w.settings.HfMode != 0 ? 2 : 1;
  if (std::pow(8.0, b) > range) z = 0;
  float now = w.Now();
  float d = static_cast<float>(5 * b + station::Int(w.dev.random->Next() * 60 * b) * z);

  double cosLat = std::cos(w.map.CenterLat / 57.296);
  if (std::fabs(ownLat - lat) >= range / 70 || std::fabs(ownLon - lon) >= range * cosLat / 70)
    return;
  // The reports rescheduled count as one answer.
  if (ClaimAnswer(w, key, query, 1) != AnswerCheck::kAnswer) return;
  if (position) transmit::ReportSoon(w, transmit::OwnReport::kPosition, d);
  if (status) transmit::ReportSoon(w, transmit::OwnReport::kStatus, d + 4);
  d += 4;
  if (objects) {
    for (int i = 1; i <= t.StationCount; ++i) {
      if (t.nextTime[i] > now + d) {
        t.nextTime[i] = now + d;
        d += 2;  // own objects go out 2 s apart
      }
    }
  }
  if (messages) {
    auto& due = w.msg.TxMsgDue;
    int count = std::min(w.msg.TxMsgCount, static_cast<int>(due.size()) - 1);
    for (int i = 1; i <= count; ++i)
      if (due[i] > now + d) due[i] = now + d + i;
  }
}

}  // namespace kite::receive
