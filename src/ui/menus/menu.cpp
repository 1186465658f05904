// The one-line menu: a key question and the entry of the letter answered.
#include "ui/menus/menu.h"

#include "platform/keyboard.h"
#include "ui/prompts.h"

namespace kite::ui {

std::string RunMenu(World& w, const std::string& prompt, std::span<const MenuEntry> entries) {
  std::string key = AskKey(w, prompt);
  if (key == platform::ExtendedKey(platform::scan::kHome)) key = "H";
  if (key.size() != 1) return {};
  for (const MenuEntry& e : entries)
    if (std::string(e.letters).find(key[0]) != std::string::npos) {
      e.run(w, key);
      return key;
    }
  return {};
}

}  // namespace kite::ui
