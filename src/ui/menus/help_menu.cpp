// The help menu: the digipeater-path help, the README texts, the main help, the map-coverage
// view, the new user's summary and the symbol chart.
#include "ui/menus/help_menu.h"

#include <algorithm>
#include <string>

#include "map/view.h"
#include "persist/install_tree.h"
#include "platform/memory.h"
#include "ui/menus/menu.h"
#include "ui/prompts.h"
#include "ui/settings_lines.h"
#include "ui/symbol_chart.h"
#include "ui/text_viewer.h"

namespace kite::ui {

namespace {

void Digi(World& w, const std::string&) {
  w.display.DisplayMode = "VIA";
  ShowTextFile(w, "UNPROTO2.sys", kViewSystem);
  ShowSettings(w);
}

// The next map drawing shows the map-coverage view: its mode and a range of 512 at least.
void CoverageView(World& w, const std::string&) {
  w.display.DisplayMode = "CD";
  map::WidenViewTo(w, 512);
}

// A text screen the map keys must not draw over.
void NewUser(World& w, const std::string&) {
  w.display.DisplayMode = "OTHR";
  ShowTextFile(w, "SUMMARY.sys", kViewSystem);
}

void Symbols(World& w, const std::string&) {
  w.display.DisplayMode = "OTHR";
  ShowSymbolChart(w);
}

const MenuEntry kHelp[] = {
    {"D", Digi},
    {"F", [](World& w, const std::string&) { ReadmeChoice(w); }},
    {"H", [](World& w, const std::string&) { MainHelp(w); }},
    {"M", CoverageView},
    {"N", NewUser},
    {"S", Symbols},
};

// A memory figure in kilobytes, "?" when the system does not say.
std::string Kilobytes(long k) { return k < 0 ? " ?" : " " + std::to_string(k) + "K"; }

}  // namespace

void HelpMenu(World& w) { RunMenu(w, "HELPs:  Digi, Files, Help, Maps, NEWuser, Symbols", kHelp); }

void ReadmeChoice(World& w) {
  auto& scr = w.screen();
  scr.Clear();
  w.display.DisplayMode = "OTHR";
  scr.PrintAt(1, 1, "These TXT files are in the KITE\\README directory.  Select any to read using ",
              15);
  scr.PrintAt(2, 1, "PgDn or the DOWN arrow", 15);
  PrintFileNames(w, persist::TreeDirectoryNames(w, "README"), 4, w.display.PromptRow - 4);
  std::string answer = AskText(w, "Enter filename", w.pages.LastReadme);
  w.pages.LastReadme = answer;
  // No name (an empty default, or "N") is nothing to read, as "END" is.
  if (answer.empty() || answer == "END") return;
  ShowTextFile(w, answer, answer[0] == '\\' ? kViewAsGiven : kViewReadme);
}

void MainHelp(World& w) {
  w.display.DisplayMode = "HELP";
  ShowTextFile(w, "KITEHLP.sys", kViewSystem);
  auto& scr = w.screen();
  scr.PrintAt(1, 52,
              " Memory:" + Kilobytes(platform::ResidentKilobytes()) +
                  Kilobytes(platform::AvailableKilobytes()),
              15);
  // The frame is drawn over the text, so that the figures do not break it.
  int bottom = (w.display.PromptRow - 1) * scr.cell_height() - 1;
  scr.Box(0, 0, 639, bottom, 14);
  scr.Box(2, 2, 637, bottom - 2, 15);
  scr.Present();
}

}  // namespace kite::ui
