// The outgoing queue: one pending line per addressee on the air at a time, each retried at
// growing intervals until it is acknowledged or erased.
#include "messaging/outgoing.h"

#include <algorithm>
#include <array>

#include "messaging/receive_message.h"
#include "station/basic.h"
#include "station/log.h"
#include "station/notice_sink.h"
#include "tnc/send_packet.h"
#include "transmit/beacons.h"

namespace kite::messaging {

using station::Left;
using station::Mid;

namespace {

constexpr std::string_view kAckMark = "*ACK* ";
// Addressees whose lines are kept but never sent.
constexpr std::string_view kNeverSent = "MSG,LOG,REP";

// Columns 1 to 3 hold the route, 4 to 12 the blank-padded addressee and 13 the ":" before the
// text.
std::string Addressee(const std::string& line) { return Mid(line, 4, 9); }

// Writes text at a column of a line, lengthening it with blanks when it is short.
void PutAt(std::string& line, int col, std::string_view text) {
  std::size_t end = static_cast<std::size_t>(col - 1) + text.size();
  if (line.size() < end) line.resize(end, ' ');
  line.replace(static_cast<std::size_t>(col - 1), text.size(), text);
}

}  // namespace

bool Acknowledged(const std::string& line) { return station::UCase(Mid(line, 13, 6)) == kAckMark; }

void AddOutgoingLine(station::World& w, std::string line, bool numbered) {
  auto& m = w.msg;
  if (line.size() < 20) line += "    ";
  if (numbered) line += "{" + station::ZeroPad(m.MsgNumber, 2) + "}";
  // An empty last line was already counted by OpenOutgoingLine, so it is filled without a capacity
  // test. Otherwise a full table drops the new line here, before MsgNumber advances.
  if (m.TxMsgCount == 0 || !m.TxMsgTable[m.TxMsgCount].empty()) {
    if (m.TxMsgCount + m.RxMsgCount >= station::MsgCapacity) return;
    m.TxMsgCount += 1;
  }
  int i = m.TxMsgCount;
  float now = w.Now();
  // TransmitPass sends what is due strictly before now, so one second back makes the line eligible
  // at this same moment.
  m.TxMsgDue[i] = now - 1;
  m.TxMsgInterval[i] = 8;
  station::LogAppend(w, ">" + Addressee(line) + w.time.LocalStamp + Mid(line, 13));
  m.TxMsgTable[i] = std::move(line);
  // After 99 comes 10, which keeps numbers at two digits; an unnumbered line uses one up too.
  m.MsgNumber = m.MsgNumber >= 99 ? 10 : m.MsgNumber + 1;
  m.MessageWindowStale = true;
}

void TransmitPass(station::World& w, const std::string& filter) {
  auto& m = w.msg;
  bool forced = w.tx.ModeLetter == "X";
  if (w.settings.XmtEnable == 0 && !forced) return;
  float now = w.Now();
  m.NextMsgPass = now + w.settings.MaxPeriod;
  m.MsgPending = false;
  // Every line may have its own addressee: the list has room for all of them.
  std::array<std::string, station::MsgCapacity + 1> served;
  int served_count = 0;
  for (int r = 1; r <= m.TxMsgCount; ++r) {
    const std::string& line = m.TxMsgTable[r];
    if (line.empty() || Acknowledged(line)) continue;
    if (station::Instr(kNeverSent, Mid(line, 4, 3)) > 0) continue;
    std::string to = Addressee(line);
    // An earlier unacknowledged line holds back later ones to the same addressee even when it is
    // not yet due itself.
    if (std::find(served.begin(), served.begin() + served_count, to) !=
        served.begin() + served_count)
      continue;
    m.MsgPending = true;
    float o = m.TxMsgDue[r] - now;
    // With now 1000 and MaxPeriod 600 the next pass starts at 1600; a line due at 1030 brings it
    // to 1030.
    if (o > 0 && o < m.NextMsgPass - now) m.NextMsgPass = now + o;
    bool send = m.TxMsgDue[r] < now || forced;
    bool bulletin = Left(to, 3) == "BLN";
    if (!bulletin && filter == "B") send = false;
    if (bulletin) {
      if (filter == "M") send = false;
      // The operator's own bulletins show among the others.
      StoreBulletin(w, line, 3, w.stations.record[0].Cols(1, 10), Mid(line, 4, 4));
    }
    if (send) {
      if (Left(line, 3) == "To ") tnc::ChangePath(w);
      // A message to the station whose message came last acknowledges that one too.
      std::string reply = to == m.LastMsgSender ? m.LastMsgNumber : std::string();
      // A line numbered 12 that also acknowledges message 34 ends in "{12}34"; ReceiveMessage
      // reads two characters after "}" as such an acknowledgement.
      tnc::SendPacket(w, 2, ":" + Mid(line, 4) + reply);
      // A forced send leaves the line's due time and interval as they were.
      if (!forced) {
        transmit::NextPeriod(w, m.TxMsgInterval[r], 1.6, 1, false, m.TxMsgDue[r]);
        m.NextMsgPass = m.TxMsgDue[r];
      }
    }
    if (Left(to, 4) != "NWS-") served[served_count++] = to;
  }
}

void AckReceived(station::World& w, const std::string& source9, const std::string& number) {
  auto& m = w.msg;
  // An empty number would end every line.
  if (number.empty()) return;
  int acked = 0;
  for (int i = 1; i <= m.TxMsgCount && acked == 0; ++i) {
    const std::string& line = m.TxMsgTable[i];
    // Stored lines end in "{12}", so the number must arrive with its brace, as "12}". Numbers
    // recur, so lines already marked are passed over.
    if (!Acknowledged(line) && station::RightView(line, static_cast<int>(number.size())) == number)
      acked = i;
  }
  if (acked == 0) return;
  // The mark overwrites the ":" and the first five characters of the text; the number at the end
  // of a longer line stays.
  PutAt(m.TxMsgTable[acked], 13, kAckMark);
  m.MessageWindowStale = true;
  station::MorseAlert(w, "R");
  // Addressee returns nine columns, so a shorter call needs its blanks to compare equal.
  std::string from = Left(source9 + station::Space(9), 9);
  for (int j = acked + 1; j <= m.TxMsgCount; ++j) {
    if (Addressee(m.TxMsgTable[j]) != from) continue;
    m.TxMsgDue[j] = w.Now() - 1;
    m.TxMsgInterval[j] = 8;
    TransmitPass(w, "");
    break;
  }
}

void OpenOutgoingLine(station::World& w) {
  auto& m = w.msg;
  m.TxMsgCount += 1;
  m.TxMsgTable[m.TxMsgCount].clear();
  m.MessageWindowStale = true;
}

void DropOpenLine(station::World& w) {
  auto& m = w.msg;
  // This removes whatever line is last, so it may only follow OpenOutgoingLine with the line still
  // unfilled.
  m.TxMsgTable[m.TxMsgCount].clear();
  m.TxMsgCount -= 1;
  m.MessageWindowStale = true;
}

bool RetryLineNow(station::World& w, int n) {
  auto& m = w.msg;
  if (n < 1 || n > m.TxMsgCount || n >= static_cast<int>(m.TxMsgInterval.size())) return false;
  m.TxMsgDue[static_cast<std::size_t>(n)] = w.Now();
  m.TxMsgInterval[static_cast<std::size_t>(n)] = 8;
  return true;
}

void DeleteOutgoingLine(station::World& w, int n) {
  auto& m = w.msg;
  if (n < 1 || n > m.TxMsgCount) return;
  // Text, due time and interval move together, and the order that decides which line to a station
  // goes first is kept.
  for (int i = n; i < m.TxMsgCount; ++i) {
    m.TxMsgTable[i] = std::move(m.TxMsgTable[i + 1]);
    m.TxMsgDue[i] = m.TxMsgDue[i + 1];
    m.TxMsgInterval[i] = m.TxMsgInterval[i + 1];
  }
  m.TxMsgTable[m.TxMsgCount].clear();
  m.TxMsgCount -= 1;
  m.MessageWindowStale = true;
}

bool DeleteDoneLine(station::World& w) {
  auto& m = w.msg;
  for (int i = 1; i <= m.TxMsgCount; ++i) {
    const std::string& line = m.TxMsgTable[i];
    if (Acknowledged(line) || Left(Addressee(line), 3) == "LOG") {
      // Deleting shifts the later lines down, so the scan ends here; a caller clears them all by
      // repeating until false.
      DeleteOutgoingLine(w, i);
      return true;
    }
  }
  return false;
}

void OutgoingMidnight(station::World& w) {
  auto& m = w.msg;
  // The time of day restarts at zero, so a due time of 86000 would stall the line for almost a
  // day; an interval of 8 makes it due at 8.
  for (std::size_t i = 1; i < m.TxMsgDue.size() && i < m.TxMsgInterval.size(); ++i)
    m.TxMsgDue[i] = m.TxMsgInterval[i];
}

void RepeatLastAck(station::World& w) {
  auto& m = w.msg;
  if (m.LastAckRepeat == 0) return;
  // A duplicate sets the counter to 1. Steps of 5 reach 36 on the seventh call, which sends and
  // restarts at 2; seven more reach 37, which sends and goes idle. So the acknowledgement is
  // repeated twice.
  m.LastAckRepeat += 5;
  if (m.LastAckRepeat <= 32) return;
  tnc::ChangePath(w);
  tnc::SendPacket(w, 1, m.LastAck);
  m.LastAckRepeat = m.LastAckRepeat == 36 ? 2 : 0;
}

}  // namespace kite::messaging
