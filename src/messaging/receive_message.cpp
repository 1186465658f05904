// Message reception: messages addressed to the operator with their acknowledgements and
// duplicates, alarms, bulletins, group messages and the traffic of other stations.
#include "messaging/receive_message.h"

#include <algorithm>

#include "messaging/outgoing.h"
#include "receive/query.h"
#include "receive/traffic.h"
#include "station/basic.h"
#include "station/log.h"
#include "station/notice_sink.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"

namespace kite::messaging {

using station::Instr;
using station::Left;
using station::Mid;
using station::RTrim;

std::string AddresseeWord(const std::string& packet, int p) {
  // Up to the first blank from P+3, when it stands within the 9-character field.
  int blank = Instr(p + 3, packet, " ");
  std::string a =
      (blank > 0 && blank <= p + 9) ? Mid(packet, p + 1, blank - p - 1) : Mid(packet, p + 1, 9);
  return station::UCase(a);
}

namespace {

// The rule of ForOperator for an addressee word already read.
bool AddressedToOperator(const station::World& w, std::string_view a, const std::string& packet,
                         int p, bool* exact) {
  std::string_view own = station::RTrimView(w.stations.record[0].ColsView(1, 9));
  bool is_exact = a == own;
  int d = Instr(p + 3, packet, "-");
  if (d == 0 || d > p + 6) d = p + 7;
  int k = d - p - 1;
  bool base = k > 0 && station::LeftView(a, k) == station::LeftView(own, k);
  if (exact) *exact = is_exact;
  return is_exact || base;
}

// The message window shows what messaging holds: it is drawn again after every change.
void Changed(station::World& w) { w.msg.MessageWindowStale = true; }

bool WindowShown(const station::World& w) {
  const std::string& mode = w.display.DisplayMode;
  return mode.size() >= 4 && mode.compare(mode.size() - 4, 4, "READ") == 0;
}

// True when the sender is on the list of those allowed to switch the port.
bool RemoteCaller(const station::World& w, const std::string& source9) {
  std::string caller = RTrim(source9);
  if (caller.empty()) return false;
  const std::string& list = w.settings.RemoteIoCallers;
  std::size_t from = 0;
  while (from <= list.size()) {
    std::size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    if (station::UCase(station::Trim(std::string_view(list).substr(from, comma - from))) ==
        station::UCase(caller))
      return true;
    from = comma + 1;
  }
  return false;
}

// The message for the operator: a query, an acknowledgement, a reject or a message.
void ForTheOperator(station::World& w, std::string& packet, int p, const std::string& source9,
                    bool exact, int brace, const std::string& number, const std::string& line,
                    const std::string& reply_ack) {
  auto& m = w.msg;
  std::string t = station::UCase(Mid(packet, p + 11, 3));
  if (t == "?KI") {
    receive::AnswerQuery(w, packet, p, source9, 0);
    return;
  }
  if (t == "ACK") {
    std::string acked = Mid(packet, p + 14);
    if (station::Ch(acked, 3) == '}') acked = Left(acked, 3);
    AckReceived(w, source9, acked);
    return;
  }
  if (t == "REJ") {
    station::MorseAlert(w, "NAK");
    return;
  }
  if ((static_cast<int>(w.settings.PrintMode) & 2) && exact && m.RxMsgCount + m.TxMsgCount > 20) {
    if (WindowShown(w)) DropOldestReceived(w);
    Changed(w);
  }
  std::string ack;
  StoreMessage(w, packet, line, ack, number, reply_ack, source9);
  if (!exact || ack.size() <= 4) return;
  RemoteIo(w, packet, p, brace, source9, ack);
  // The legacy form is answered in the legacy form.
  bool standard = station::Ch(packet, p) == ':' && station::Ch(packet, p - 1) == ':';
  m.LastAck = (standard ? ":" : "") + source9 + ack;
  tnc::SendPacket(w, 3, m.LastAck);
  // The automatic answer the operator left as outgoing line 1.
  if (m.TxMsgCount != 0 && Mid(m.TxMsgTable[1], 4, 5) == "REPLY")
    tnc::SendPacket(w, 3,
                    ":" + source9 + ":AA:" + Mid(m.TxMsgTable[1], 14) + "}" + m.LastMsgNumber);
}

// Traffic not for the operator: an alarm, a group message, a bulletin or other stations'.
void OtherTraffic(station::World& w, std::string& packet, int p, const std::string& source9,
                  const std::string& a) {
  auto& t = w.stations;
  if (a == "HELP!" && t.CurrentStation >= 0) {
    t.AlarmStation = t.CurrentStation;
    t.record[t.CurrentStation].SetAt(10, 'A');
  }
  if (Left(a, 3) == "BLN") {
    StoreBulletin(w, packet, p, source9, a);
    return;
  }
  bool from_alarm = t.CurrentStation >= 0 && t.AlarmStation == t.CurrentStation;
  if (from_alarm || (!a.empty() && Instr(w.settings.MsgGroups, a) > 0)) {
    std::string line = Left(a + ":" + source9 + Mid(packet, p + 10), 80);
    std::string ack;
    StoreMessage(w, packet, line, ack, "LN", "", source9);
    w.msg.LastAckRepeat = 0;
    return;
  }
  receive::StoreTraffic(w, packet, p, source9, a);
}

}  // namespace

bool ForOperator(station::World& w, const std::string& packet, int p, bool* exact) {
  return AddressedToOperator(w, AddresseeWord(packet, p), packet, p, exact);
}

void ReceiveMessage(station::World& w, std::string& packet, int p, const std::string& source9) {
  w.rx.PacketLabel = "Msg:";
  std::string a = AddresseeWord(packet, p);
  bool exact = false;
  bool for_operator = AddressedToOperator(w, a, packet, p, &exact);
  int n = static_cast<int>(packet.size());
  if (n <= 20) return;
  // The number is what follows "{" near the end; a "}" near the end closes the stored line,
  // and two characters after it acknowledge one of the operator's own messages.
  int brace = Instr(n - 5, packet, "{");
  std::string number = brace > 0 ? Mid(packet, brace + 1) : std::string();
  int close = Instr(n - 3, packet, "}");
  std::string reply_ack = close > 0 && n - close >= 2 ? station::Right(packet, 2) : "";
  std::string text = close >= p + 11 ? Mid(packet, p + 11, close - p - 10) : Mid(packet, p + 11);
  std::string line = source9 + ":" + text;
  if (for_operator)
    ForTheOperator(w, packet, p, source9, exact, brace, number, line, reply_ack);
  else
    OtherTraffic(w, packet, p, source9, a);
}

void StoreMessage(station::World& w, const std::string& packet, const std::string& line,
                  std::string& ack, const std::string& number, const std::string& reply_ack,
                  const std::string& source9) {
  auto& m = w.msg;
  int dupe = 0;
  for (int i = 1; i <= m.RxMsgCount; ++i)
    if (m.RxMsgTable[i] == line) dupe = i;
  m.LastMsgNumber = Left(number, 2);
  m.LastMsgSender = source9;
  if (!reply_ack.empty()) {
    AckReceived(w, source9, reply_ack + "}");
    tnc::StatusBox(w, "REPLY ACK" + number, 10);
  }
  ack = ":ack" + number;
  if (dupe > 0) {
    float count = m.RxMsgDupes[dupe] += 1;
    w.rx.PacketLabel = "DUPE[" + station::NumText(count) + "] " + Left(packet, 70);
    m.LastAckRepeat = 1;
    if (count > 3 && w.settings.MeteorScatterMode == 0) {
      // Above the prompt row, where the packet's label does not cover it.
      station::Notice(w, station::NoticeArea::kAbovePrompt,
                      " Your ACKS to " + RTrim(source9) +
                          " may not be routed correctly.  Check your digipeater path",
                      12);
      station::MorseAlert(w, "?");
    }
    return;
  }
  m.NewMsgFlag = true;
  // Received and outgoing lines together stay at most one short of the table.
  if (m.RxMsgCount + 1 > station::MsgCapacity - 1 - m.TxMsgCount) {
    ack = ":rej" + number;
  } else {
    m.RxMsgCount += 1;
    m.RxMsgTable[m.RxMsgCount] = line;
    m.RxMsgDupes[m.RxMsgCount] = 0;
    int kept = std::max(0, static_cast<int>(line.size()) - 9 - 3);
    station::LogAppend(w, Left(line, 9) + " " + w.time.LocalStamp + Mid(line, 10, kept));
  }
  Changed(w);
  station::MorseAlert(w, "K");
}

std::string BulletinKey(const std::string& source, const std::string& addressee) {
  std::string call = Left(RTrim(source), 9);
  int l = static_cast<int>(call.size());
  std::string id;
  if (addressee.size() <= 4)
    id = std::string(l <= 6 ? " " : "B") + station::Right(addressee, 10 - l);
  else
    id = Mid(addressee, 4);
  return Left(call + ">" + id + station::Space(12), 12);
}

void StoreBulletin(station::World& w, const std::string& packet, int p, const std::string& source,
                   const std::string& addressee) {
  auto& m = w.msg;
  if (addressee.size() > 4) {
    // A group bulletin is kept when its group begins with one of the operator's groups; an
    // empty list is one empty group, which every group begins with.
    std::string group = Mid(addressee, 5);
    const std::string& list = w.settings.BulletinGroups;
    bool accepted = false;
    std::size_t from = 0;
    while (!accepted && from <= list.size()) {
      std::size_t comma = list.find(',', from);
      if (comma == std::string::npos) comma = list.size();
      accepted =
          std::string_view(group).starts_with(std::string_view(list).substr(from, comma - from));
      from = comma + 1;
    }
    if (!accepted) return;
  }
  std::string key = BulletinKey(source, addressee);
  int brace = Instr(p + 10, packet, "{");
  std::string text = brace > 0 ? Mid(packet, p + 10, brace - p - 10) : Mid(packet, p + 10);
  auto& table = m.BulletinTable;
  constexpr int kScratch = 41;
  table[kScratch] = key + text;
  const auto& fresh = table[kScratch];
  int at = 1, same_key = 0;
  for (int i = 1; i <= m.BulletinCount; ++i) {
    if (table[i].View() == fresh.View()) return;  // heard again
    if (fresh.View() > table[i].View()) at = i + 1;
    if (table[i].ColsView(1, 12) == key) {
      same_key = i;
      break;
    }
  }
  m.NewBulletinFlag = true;
  station::LogAppend(w, key + station::Space(5) + RTrim(fresh.FromView(13)));
  if (same_key > 0) {
    at = same_key;
  } else {
    // A full table loses its last line.
    int last = std::min(m.BulletinCount + 1, station::MsgCapacity);
    m.BulletinCount = last;
    for (int i = last; i > at; --i) table[i] = table[i - 1];
    float now = w.Now();
    if (station::SinceAbs(now, m.LastQstTime) > 10) {
      m.LastQstTime = now;
      station::MorseAlert(w, "QST");
    }
  }
  if (at <= station::MsgCapacity) table[at] = fresh;
  if ((static_cast<int>(w.settings.PrintMode) & 1) && w.dev.printer)
    w.dev.printer->PrintLine(RTrim(table[kScratch].View()));
  Changed(w);
}

void RemoteIo(station::World& w, const std::string& packet, int p, int brace,
              const std::string& source9, std::string& ack) {
  // A short text only: a command word of four characters and a number.
  if (brace <= 0 || brace >= p + 19 || !w.dev.parallel) return;
  std::string command = Mid(packet, p + 11, 4);
  if (command != "SET " && command != "OFF " && command != "READ") return;
  // The port switches real outputs: only the senders the operator named may use it.
  if (!RemoteCaller(w, source9)) return;
  double n = station::Val(Mid(packet, p + 15));
  if (n < 0 || n > 255) return;
  int bits = static_cast<int>(n);
  int v = w.dev.parallel->Read() & 255;
  if (command == "SET ")
    w.dev.parallel->Write(v | bits);
  else if (command == "OFF ")
    w.dev.parallel->Write(v & (255 - bits));
  else
    ack = ":I/O =" + station::Str(v);
}

void DropOldestReceived(station::World& w) {
  auto& m = w.msg;
  if (m.RxMsgCount <= 0) return;
  const int rx = std::min(m.RxMsgCount, station::MsgCapacity);
  for (int i = 1; i < rx; ++i) {
    m.RxMsgTable[i] = std::move(m.RxMsgTable[i + 1]);
    m.RxMsgDupes[i] = m.RxMsgDupes[i + 1];
  }
  m.RxMsgTable[rx].clear();
  m.RxMsgDupes[rx] = 0;
  m.RxMsgCount = rx - 1;
}

}  // namespace kite::messaging
