// The message window over the bottom of the screen, the removal of the oldest received
// message, and the redraw after the message tables changed.
#include "ui/message_window.h"

#include <algorithm>

#include "messaging/message_window.h"
#include "messaging/receive_message.h"
#include "station/basic.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr int kFrameColour = 13;
constexpr int kOutgoingColour = 14;
constexpr int kReceivedColour = 15;

}  // namespace

int MessageWindowTop(const World& w) {
  return std::max(1, w.display.PromptRow - 2 - w.msg.RxMsgCount - w.msg.TxMsgCount);
}

bool MessageWindowShown(const World& w) {
  const std::string& m = w.display.DisplayMode;
  return m.size() >= 4 && m.compare(m.size() - 4, 4, "READ") == 0;
}

std::string_view WithoutNumber(std::string_view line) {
  int n = static_cast<int>(line.size());
  if (n <= 5) return line;
  int brace = Instr(n - 4, line, "{");
  return brace > 0 ? LeftView(line, brace - 1) : line;
}

int DrawMessageWindow(World& w) {
  const auto& m = w.msg;
  auto& scr = w.screen();
  w.error.ErrorContext = "READ";
  messaging::MarkWindowDrawn(w);
  const int top = MessageWindowTop(w);
  const bool shown = MessageWindowShown(w);
  // A window that shrank on the screen it was drawn on leaves its old top rows blank.
  int& shown_top = w.pages.MessageWindowTopRow;
  if (shown && shown_top > 0)
    for (int r = shown_top; r < top; ++r) scr.ClearRow(r);
  shown_top = top;
  const int tx = std::clamp(m.TxMsgCount, 0, MsgCapacity);
  const int rx = std::clamp(m.RxMsgCount, 0, MsgCapacity);
  // The block ends above the two bottom rows (the notices and the prompt); on 25 rows the lines
  // that find no row there are not shown.
  const int last = w.display.PromptRow - 3;
  int row = top;
  for (int i = 1; i <= tx; ++i, ++row)
    if (row <= last)
      scr.PrintAt(row, 1, FixedText<80>(WithoutNumber(m.TxMsgTable[i])).View(), kOutgoingColour);
  // The window shown is told by the mode's last four letters; a window drawn again over itself
  // leaves the mode as it is, so that it does not grow with every change of the tables.
  if (!shown) w.display.DisplayMode += "READ";
  for (int i = 1; i <= rx; ++i, ++row) {
    if (row > last) continue;
    FixedText<80> line("Fm ");
    line.Put(4, WithoutNumber(m.RxMsgTable[i]), 77);
    scr.PrintAt(row, 1, line.View(), kReceivedColour);
  }
  // One frame around the whole block and one around the outgoing lines.
  const int ch = w.display.CellHeight;
  const int y = (top - 1) * ch;
  const int bottom = last * ch;
  scr.Box(0, y, 639, std::min(y + (tx + rx) * ch, bottom), kFrameColour);
  scr.Box(0, y, 639, std::min(y + tx * ch, bottom), kFrameColour);
  return top;
}

void KillOldestMessage(World& w) {
  if (MessageWindowShown(w)) messaging::DropOldestReceived(w);
  DrawMessageWindow(w);
}

void RefreshMessageWindow(World& w) {
  if (!messaging::TakeWindowStale(w)) return;
  if (w.display.Quiet != 0) return;
  if (MessageWindowShown(w) || w.msg.NewMsgFlag) DrawMessageWindow(w);
}

}  // namespace kite::ui
