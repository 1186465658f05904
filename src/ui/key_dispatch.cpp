// The key dispatcher: the pending key taken and handed to its command.
#include "ui/key_dispatch.h"

#include "station/basic.h"

namespace kite::ui {
using namespace station;

bool TakeKey(World& w) {
  auto& k = w.keys;
  if (k.KeyInput.empty()) k.KeyInput = w.dev.keyboard->Poll();
  if (!k.QueuedKey.empty()) {
    k.KeyInput = k.QueuedKey;
    k.QueuedKey.clear();
  }
  if (k.KeyInput.empty()) return false;
  // Extended keys keep their scan code as it is (Ctrl-PgDn's code is a small letter's).
  if (k.KeyInput[0] != '\0') k.KeyInput = UCase(k.KeyInput);
  k.LastKey = k.KeyInput;
  return true;
}

bool DispatchKey(World& w) {
  if (!TakeKey(w)) return false;
  // No command is bound to a key: a key only counts as operator activity.
  w.keys.KeyInput.clear();
  w.keys.LastKeyTime = w.Now();
  return true;
}

}  // namespace kite::ui
