// The operator's message command and the erasing of outgoing lines.
#include "ui/message_entry.h"

#include <algorithm>

#include "messaging/message_window.h"
#include "messaging/outgoing.h"
#include "receive/traffic.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;

namespace {

// The row above the message window, where its questions are asked.
int QuestionRow(const World& w) {
  int top = w.display.PromptRow - 2 - w.msg.RxMsgCount - w.msg.TxMsgCount;
  return std::max(1, std::max(1, top) - 1);
}

void Ask(World& w, int row, const std::string& text) {
  auto& scr = w.screen();
  scr.ClearRow(row);
  scr.PrintAt(row, 1, Left(text, 80), 15);
  FrameRow(w, row, 14);
}

// BLN1 is followed by BLN2: a default bulletin addressee moves on to the next one.
std::string NextBulletin(std::string to) {
  if (Left(to, 3) == "BLN" && to.size() > 3) {
    char c = static_cast<char>(to[3] + 1);
    to[3] = c > 'Z' ? '0' : c;
  }
  return to;
}

// The default route prefix and addressee of a new message (the line just opened is the last).
void DefaultAddressee(World& w, const std::string& to, std::string& prefix, std::string& call) {
  const auto& m = w.msg;
  auto& st = w.stations;
  prefix = "To ";
  if (!to.empty() || st.HookedStation >= 0) {
    call = !to.empty() ? to : st.record[st.HookedStation].Cols(1, 9);
    st.HookedStation = -1;
    return;
  }
  if (w.tx.ModeLetter == "S" && m.TxMsgCount > 1 &&
      !Trim(Mid(m.TxMsgTable[m.TxMsgCount - 1], 4, 9)).empty()) {
    const std::string& prev = m.TxMsgTable[m.TxMsgCount - 1];
    call = Mid(prev, 4, 9);
    prefix = Left(prev + "   ", 3);
  } else if (m.RxMsgCount > 0 &&
             Left(m.RxMsgTable[m.RxMsgCount], 9).find(':') == std::string::npos) {
    call = Left(m.RxMsgTable[m.RxMsgCount], 9);
  } else {
    call.clear();
  }
  call = NextBulletin(call);
}

// What the operator typed as the addressee: a "/" and letters after it choose the route.
void TypedAddressee(std::string typed, std::string& prefix, std::string& call) {
  if (!typed.empty() && typed[0] == ' ') typed.erase(0, 1);
  if (int slash = Instr(typed, "/"); slash > 0) {
    prefix = UCase(Mid(typed, slash + 1, 2)) + " ";
    typed = Left(typed, slash - 1);
  }
  call = UCase(typed);
}

// Deletes the first finished line, or the line the operator names; true when one went.
bool EraseOne(World& w) {
  const auto& m = w.msg;
  messaging::MarkWindowStale(w);
  if (messaging::DeleteDoneLine(w)) return true;
  if (w.tx.ModeLetter == "S" || m.TxMsgCount < 1) return false;
  std::string answer = AskText(w, "Erase which OUTGOING line number", "");
  if (answer.empty()) return false;
  int n = static_cast<int>(Val(answer));
  if (n < 1 || n > m.TxMsgCount) return false;
  messaging::DeleteOutgoingLine(w, n);
  messaging::TransmitPass(w, "");
  return true;
}

}  // namespace

void EraseOutgoing(World& w) { EraseOne(w); }

void EnterMessage(World& w, const std::string& to) {
  const auto& m = w.msg;
  if (m.TxMsgCount + m.RxMsgCount >= 22) {
    bool removed = EraseOne(w);
    if (!removed || m.TxMsgCount + m.RxMsgCount > 21) {
      AlertTone(w, 1);
      Notice(w, NoticeArea::kPromptRow, " *** MESSAGE buffer full!   ", 12);
      return;
    }
  }
  if (w.settings.Locked != 0) return;
  messaging::OpenOutgoingLine(w);
  auto drop = [&] { messaging::DropOpenLine(w); };

  std::string prefix, call;
  DefaultAddressee(w, to, prefix, call);
  int row = QuestionRow(w);
  Ask(w, row, "To:" + call + Space(68));
  if (Trim(call).empty() || w.tx.ModeLetter == "S") {
    std::string typed = ReadTypedLine(w, row, 4);
    if (!typed.empty()) TypedAddressee(typed, prefix, call);
  }
  // A message to nobody would be retried for ever.
  if (Trim(call).empty()) {
    drop();
    return;
  }
  call = Left(call + Space(9), 9);

  Ask(w, row, "Entr MsgText:           ");
  std::string text = ReadTypedLine(w, row, 14);
  // A single digit copies the text of that outgoing line (without its number) to go on with.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
    int n = text[0] - '0';
    const std::string& line = m.TxMsgTable[n];
    if (n < m.TxMsgCount && Mid(line, 14, 3) != "ACK") {
      std::string copied = Mid(line, 14);
      copied = Left(copied, std::max(0, static_cast<int>(copied.size()) - 4));
      w.screen().PrintAt(row, 14, Left(copied, 67), 15);
      text = copied +
             ReadTypedLine(w, row, 14 + static_cast<int>(std::min<std::size_t>(copied.size(), 66)));
    }
  }
  if (text.empty()) {
    drop();
    return;
  }
  std::string line = prefix + call + ":" + Left(text, 67);
  messaging::AddOutgoingLine(w, line, call != "REPLY    ");
  // The operator's own weather-service lines go into the traffic list too.
  if (Ch(line, 7) == '-') receive::StoreTraffic(w, line, 3, Key9("MY-WX"), Trim(call));
  messaging::TransmitPass(w, "");
  // An automatic-answer line lasts until the next message is entered.
  if (m.TxMsgCount > 1 && Mid(m.TxMsgTable[1], 4, 5) == "REPLY")
    messaging::DeleteOutgoingLine(w, 1);
  messaging::MarkWindowStale(w);
}

}  // namespace kite::ui
