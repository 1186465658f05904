#pragma once
// Keys as the PC keyboard gives them: one character, or code 0 followed by the scan code for
// an extended key. A mouse gives its position in screen pixels and its buttons.
#include <deque>
#include <functional>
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

// Pictures of the screen that a keyboard is asked for as the program reads it: a key script's
// "<dump NAME>" and the PrintScreen key (the script's "<PrtSc>"). They are taken at the
// program's next look for a key, so they show what it shows while it waits: a question and all.
struct ScreenCaptures {
  std::function<void(const std::string& name)> dump;
  std::function<void()> print_screen;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key without waiting; empty when none is pending.
  virtual std::string Poll() = 0;
  // What the captures above do; unset, they do nothing.
  virtual void SetCaptures(ScreenCaptures captures) { captures_ = std::move(captures); }
  // Program time at which a key the keyboard holds back becomes ready (a script's next key
  // after a wait); infinity when none is held. The program sleeps no longer than this. Asking
  // counts as a look for a key: a script's waits start from it.
  virtual double NextKeyAt();

 protected:
  ScreenCaptures captures_;
};

// Parses a keystroke script into its keys, waits and captures; false with a message for a bad
// token.
struct ScriptItem {
  enum Kind { kKey, kWait, kDump, kPrintScreen };
  Kind kind = kKey;
  std::string key;  // the key; the name of a dump
  double wait = 0;
};
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& out, std::string& error);

// Keys from a keystroke script: characters and <Enter>, <Esc>, <Tab>, <Bksp>, arrows, <Home>,
// <End>, <PgUp>, <PgDn>, <Ctrl-PgUp>, <Ctrl-PgDn>, <F1>..<F10>, <Alt-X>, <Ctrl-X>, <wait S>,
// and the captures <dump NAME> and <PrtSc>.
// A <wait S> holds back the keys after it for S seconds of program time, counted from the
// program's first look for a key after the one before it, so that a command that keeps the
// program busy does not use the wait up.
class ScriptKeyboard : public Keyboard {
 public:
  ScriptKeyboard(Clock& clock, const std::string& script);
  std::string Poll() override;
  double NextKeyAt() override;
  bool Finished() const { return items_.empty(); }
  // Keys typed by a test while the program runs.
  void Type(const std::string& script);

 private:
  using Item = ScriptItem;
  // The waits at the front of the script begin at this look for a key.
  void StartWaits(double now);
  Clock& clock_;
  std::deque<Item> items_;
  double ready_at_ = 0;
};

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
