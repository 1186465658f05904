#pragma once
// Keys as the PC keyboard gives them: one character, or code 0 followed by the scan code for
// an extended key. A mouse gives its position in screen pixels and its buttons.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace kite::platform {

namespace scan {
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                     kF9 = 67, kF10 = 68;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kCtrlPgDn = 118, kCtrlPgUp = 132;
// Alt-letter scan codes, indexed by letter - 'A'.
int AltLetter(char letter);
}  // namespace scan

// An extended key text: code 0 and the scan code.
inline std::string ExtendedKey(int scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key without waiting; empty when none is pending.
  virtual std::string Poll() = 0;
};

// Keys from a keystroke script: characters and <Enter>, <Esc>, <Tab>, <Bksp>, arrows, <Home>,
// <End>, <PgUp>, <PgDn>, <Ctrl-PgUp>, <Ctrl-PgDn>, <F1>..<F10>, <Alt-X>, <Ctrl-X>, <wait S>.
// A <wait S> holds back the keys after it for S seconds of program time, counted from the
// program's first look for a key after the one before it, so that a command that keeps the
// program busy does not use the wait up.
class ScriptKeyboard : public Keyboard {
 public:
  ScriptKeyboard(Clock& clock, const std::string& script);
  std::string Poll() override;
  bool Finished() const { return items_.empty(); }
  // Keys typed by a test while the program runs.
  void Type(const std::string& script);

 private:
  struct Item {
    std::string key;  // empty for a wait
    double wait = 0;
  };
  Clock& clock_;
  std::deque<Item> items_;
  double ready_at_ = 0;
};

// Parses a keystroke script into its keys and waits; false with a message for a bad token.
struct ScriptItem {
  std::string key;
  double wait = 0;
};
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& out, std::string& error);

// A key as a key script writes it: "<Enter>", "<Alt-S>", "<Ctrl-N>", or the character itself.
std::string KeyName(const std::string& key);

struct MouseState {
  int x = 0, y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right
};

class Mouse {
 public:
  virtual ~Mouse() = default;
  // Resets the driver; true when a mouse is present.
  virtual bool Reset() = 0;
  virtual MouseState Read() = 0;
  virtual void SetPosition(int x, int y) = 0;
};

// No mouse at all (a headless run).
class NoMouse : public Mouse {
 public:
  bool Reset() override { return false; }
  MouseState Read() override { return {}; }
  void SetPosition(int, int) override {}
};

}  // namespace kite::platform
