// The symbol picker over the symbol-name list: matches by first letter, chosen by number, with
// an overlay character for the figures that take one.
#include "ui/pick_symbol.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "map/symbols.h"
#include "station/basic.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

constexpr int kPerRow = 3, kColumnWidth = 26;

// The rows above the question that hold the list of matches.
int ListRows(const station::World& w) { return std::max(1, w.display.PromptRow - 10); }

void ClearList(station::World& w) {
  for (int r = ListRows(w); r <= w.display.PromptRow - 3; ++r) w.screen().ClearRow(r);
}

void ShowMatches(station::World& w, const std::vector<int>& matches) {
  ClearList(w);
  const auto& names = w.symbols.SymbolNames;
  std::string line = matches.size() <= 7 ? "Select: " : "";
  int row = ListRows(w);
  for (std::size_t i = 0; i < matches.size(); ++i) {
    std::string entry =
        station::Str(static_cast<double>(i + 1)).substr(1) + "." + names[matches[i]].substr(2);
    line += station::Left(entry + station::Space(kColumnWidth), kColumnWidth);
    if ((i + 1) % kPerRow == 0 || i + 1 == matches.size()) {
      if (row <= w.display.PromptRow - 3) w.screen().PrintAt(row++, 1, station::Left(line, 80), 15);
      line.clear();
    }
  }
}

}  // namespace

std::string PickSymbol(station::World& w) {
  w.error.ErrorContext = "Cant find new file SYSTEM\\SYMBOLS.145";
  if (!w.symbols.SymbolNamesLoaded) {
    w.screen().ClearRow(w.display.PromptRow);
    w.screen().PrintAt(w.display.PromptRow, 1, " Loading SYM table...", 13);
    map::LoadSymbolNames(w);
  }
  const auto& names = w.symbols.SymbolNames;
  std::vector<int> matches;
  std::string chosen;
  while (chosen.empty()) {
    // The default is a blank so that an empty reply (which ends the picker) stays apart from
    // the letter N, which the text question answers with an empty text.
    std::string reply =
        AskText(w, "Enter first letter of Symbol name until found.  Then select choice", " ");
    if (reply == " ") break;
    if (reply.empty()) reply = "N";
    if (std::isdigit(static_cast<unsigned char>(reply[0]))) {
      int n = static_cast<int>(station::Val(reply));
      if (n >= 1 && n <= static_cast<int>(matches.size())) chosen = names[matches[n - 1]];
      continue;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(reply[0])));
    matches.clear();
    for (int i = 1; i < static_cast<int>(names.size()); ++i)
      if (names[i].size() > 2 && std::toupper(static_cast<unsigned char>(names[i][2])) ==
                                     static_cast<unsigned char>(letter))
        matches.push_back(i);
    ShowMatches(w, matches);
  }
  ClearList(w);
  if (chosen.size() < 2) return "";
  std::string symbol = chosen.substr(0, 2);
  if (symbol[0] != '/' && map::IsOverlayCode(symbol[1])) {
    std::string o = AskKey(w, "Enter AlphaNumeric overlay character");
    if (o.size() == 1 && map::IsOverlayCharacter(o[0])) symbol[0] = o[0];
  }
  return symbol;
}

}  // namespace kite::ui
