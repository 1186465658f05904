// The bulletin page (key B): the bulletins in table order, a blank line between the senders
// when the screen has room, and the reminder of a bulletin not yet looked at.
#include "messaging/message_window.h"
#include "station/basic.h"
#include "transmit/morse.h"
#include "ui/message_window.h"
#include "ui/notices.h"
#include "ui/page_frame.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr int kBulletinColour = 7;
constexpr float kReminderGap = 10;

// Whether the blank lines between senders are put this time. A 25-row screen that needed more
// rows than it has last time (the separators put then and the bulletins now) shows the list
// without them, and tries them again the time after.
bool SeparatorsThisTime(World& w) {
  int& count = w.pages.BulletinSeparators;
  if (w.display.PromptRow != 43 && count + w.msg.BulletinCount > 22) return false;
  count = 0;
  return true;
}

}  // namespace

void ShowBulletinPage(World& w) {
  const auto& m = w.msg;
  const bool separators = SeparatorsThisTime(w);
  Notice(w, NoticeArea::kTopLine, "", -1);
  const std::string& groups = w.settings.BulletinGroups;
  DrawPageFrame(
      w, {"BLTN", 13, 5,
          groups.empty() ? " BULLETINS OF GENERAL INTEREST  " : "BULLETINS ONLY TO " + groups});
  auto& scr = w.screen();
  // The list stops above the notice row; what does not fit is left out.
  const int last = w.display.PromptRow - 2;
  const int n = std::min(m.BulletinCount, MsgCapacity);
  int row = 4;
  for (int i = 1; i <= n; ++i) {
    const auto& line = m.BulletinTable[static_cast<std::size_t>(i)];
    if (separators && LeftView(line.View(), 4) !=
                          LeftView(m.BulletinTable[static_cast<std::size_t>(i - 1)].View(), 4)) {
      ++w.pages.BulletinSeparators;
      ++row;
    }
    if (row <= last) scr.PrintAt(row, 1, LeftView(line.View(), 80), kBulletinColour);
    ++row;
  }
  messaging::MarkBulletinsSeen(w);
  Notice(w, NoticeArea::kAbovePrompt,
         "To exclude all BLTN groups except selected ones, use INPUT-MY-BLNgrps ", 6);
}

void ResetBulletinSelection(World& w) { w.settings.BulletinGroups.clear(); }

void NewBulletinReminder(World& w, float& shown, bool after_command) {
  float now = w.Now();
  if (!w.msg.NewBulletinFlag || SinceAbs(now, shown) <= kReminderGap) return;
  shown = now;
  Notice(w, NoticeArea::kTopLine, "NEW BULLETIN! CK B-PAGE", 13);
  if (!after_command) return;
  if (w.pages.NetMinimized) {
    // Longer than the second-row area: it ends at the right edge of row 2 as that area does.
    const std::string_view net = "NET MINIMIZED!  Overide with C-X)";
    const int width = static_cast<int>(net.size());
    Notice(w, NoticePlace{2, 81 - width, width}, net, 14);
  }
  transmit::MorseAlert(w, "NEW BULLETIN! CK B-PAGE");
}

}  // namespace kite::ui
