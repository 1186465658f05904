#pragma once
// The shape of every one-line menu: its prompt and a table of letters and actions, read
// through the key question, so that a keystroke script and the window drive it alike.
#include <span>
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

struct MenuEntry {
  const char* letters;  // the capital letters that choose the entry
  void (*run)(World& w, const std::string& key);
};

// Asks the prompt as a key question (the Home key answers "H") and runs the entry chosen;
// returns the answer, empty when no entry took it.
std::string RunMenu(World& w, const std::string& prompt, std::span<const MenuEntry> entries);

// A menu switch: off (0) becomes on (-1), any other value off.
inline void Toggle(float& flag) { flag = flag == 0 ? -1 : 0; }
inline void Toggle(bool& flag) { flag = !flag; }
}  // namespace kite::ui
