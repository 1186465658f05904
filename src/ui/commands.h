#pragma once
// The command keys: one table a key kind, each line the key, what it does and its help text.
#include <span>
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

using Handler = void (*)(World&);
struct Command {
  int key;  // the character's code, or kExtended + the scan code of an extended key
  Handler run;
  const char* help;
};
inline constexpr int kExtended = 256;

// The code a key text stands for in the tables.
int KeyCode(const std::string& key);
// The line of a table for a key, or nullptr.
const Command* FindCommand(std::span<const Command> table, int code);

// The map's navigation and zoom keys (tried first for extended keys on the map).
std::span<const Command> MapKeys();
// Extended keys after the map and the paging did not take them.
std::span<const Command> ExtendedKeys();
// The keys of a hooked station; any other key is ignored while one is hooked.
std::span<const Command> HookedKeys();
// Single keys (letters in capitals).
std::span<const Command> SingleKeys();
}  // namespace kite::ui
