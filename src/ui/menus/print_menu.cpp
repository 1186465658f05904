// The PRINT menu of FILE: which kinds of lines go to the printer as they come.
#include "station/basic.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"

namespace kite::ui {

namespace {
// The kinds in the order of their bits, as the choice and the notice name them.
constexpr const char* kKinds = "BMOSTWP";
const char* const kKindNames[] = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};

void Kind(World& w, const std::string& key) {
  int bit = 1 << (std::string(kKinds).find(key[0]));
  w.settings.PrintMode = static_cast<float>(static_cast<int>(w.settings.PrintMode) ^ bit);
}

const MenuEntry kPrint[] = {
    {kKinds, Kind},
    // All: bulletins, messages, objects and traffic.
    {"A", [](World& w, const std::string&) { w.settings.PrintMode = 23; }},
    {"N", [](World& w, const std::string&) { w.settings.PrintMode = 0; }},
};

// The selection in the second-row right notice area, as the status box's mode notice gives it;
// with nothing left to print the area is cleared.
void ShowPrintSelection(World& w) {
  int mode = static_cast<int>(w.settings.PrintMode);
  if (mode == 0) {
    Notice(w, NoticeArea::kSecondRowRight, "", 0);
    return;
  }
  std::string tail;
  for (int i = 0; i < 7; ++i)
    if (mode & (1 << i)) tail += kKindNames[i];
  Notice(w, NoticeArea::kSecondRowRight, "PRINT" + tail, 14);
}
}  // namespace

void PrintMenu(World& w) {
  RunMenu(w, "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None", kPrint);
  ShowPrintSelection(w);
}

}  // namespace kite::ui
