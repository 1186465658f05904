// The SETUP menu: the station and its ports, the TNC's initialisation, the device rates, the
// sub-menus of the settings, and SAVE, which writes them. After every choice the settings lines
// show what is now in force.
#include "tnc/tnc_link.h"
#include "ui/first_run.h"
#include "ui/menus/menu.h"
#include "ui/menus/menus.h"
#include "ui/menus/setup_menus.h"
#include "ui/menus/setup_save.h"
#include "ui/port_questions.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {
const MenuEntry kSetup[] = {
    {"C",
     [](World& w, const std::string&) {
       FirstRun(w);
       tnc::OpenPorts(w);
     }},
    {"D", [](World& w, const std::string&) { DfSetupMenu(w); }},
    {"F", [](World& w, const std::string&) { FormatsMenu(w); }},
    {"G", [](World&, const std::string&) {}},  // below: its answer tells what stays shown
    {"M", [](World& w, const std::string&) { ModesMenu(w); }},
    {"O", [](World& w, const std::string&) { OtherMenu(w); }},
    {"P",
     [](World& w, const std::string&) {
       PortQuestions(w);
       tnc::OpenPorts(w);
     }},
    {"R", [](World& w, const std::string&) { RatesDialog(w); }},
    {"S", [](World& w, const std::string&) { SetupSave(w); }},
    {"T", [](World& w, const std::string&) { tnc::InitTnc(w, 999); }},
};
}  // namespace

void SetupMenu(World& w) {
  std::string key = RunMenu(
      w, "SETUP:  Config, DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC", kSetup);
  // The notice of a waypoint upload, and that of an entry not built yet, stand on the prompt
  // row until the next question.
  bool notice = key == "G" && GpsSettingsMenu(w) == "W";
  if (w.screen().RowText(w.display.PromptRow).find(" not available yet: ") != std::string::npos)
    notice = true;
  if (!notice) w.screen().ClearRow(w.display.PromptRow);
  ShowSettings(w);
}

}  // namespace kite::ui
