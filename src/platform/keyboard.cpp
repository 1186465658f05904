// The keystroke script keyboard: characters, named keys and waits typed in program time.
#include "platform/keyboard.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/kite_error.h"

namespace kite::platform {

// Turns the text of a keystroke script into timed keys and screen captures, and turns key codes
// back into the script's notation. ParseKeyScript splits the text into items; ScriptKeyboard
// queues them and gives out one key per Poll, running captures on the way. Waits at the front of
// the queue are folded into a single ready time by whichever of Poll or NextKeyAt looks first.
// KeyName goes the other way and shares NamedKey with the parser.
int scan::AltLetter(char letter) {
  static const int codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return (up >= 'A' && up <= 'Z') ? codes[up - 'A'] : 0;
}

double Keyboard::NextKeyAt() { return std::numeric_limits<double>::infinity(); }

namespace {
// A dump's name: a plain file name (letters, digits, "-", "_" and inner "."), so that its files
// stay beside the others.
bool DumpName(const std::string& name) {
  // The empty test must come first, as name[0] is read next; refusing a leading dot also rules out
  // "." and "..".
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
      return false;
  return true;
}

// Matches without regard to case by lowering the name first, so table entries must be in lower
// case. On false, key is left untouched.
bool NamedKey(const std::string& name, std::string& key) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const struct {
    const char* name;
    int code;
    bool extended;
  } table[] = {{"enter", 13, false},
               {"esc", 27, false},
               {"tab", 9, false},
               {"bksp", 8, false},
               {"up", scan::kUp, true},
               {"down", scan::kDown, true},
               {"left", scan::kLeft, true},
               {"right", scan::kRight, true},
               {"home", scan::kHome, true},
               {"end", scan::kEnd, true},
               {"pgup", scan::kPgUp, true},
               {"pgdn", scan::kPgDn, true},
               {"ctrl-pgup", scan::kCtrlPgUp, true},
               {"ctrl-pgdn", scan::kCtrlPgDn, true}};
  for (const auto& t : table)
    if (n == t.name) {
      key = t.extended ? ExtendedKey(t.code) : std::string(1, static_cast<char>(t.code));
      return true;
    }
  if (n.size() >= 2 && n[0] == 'f' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    int k = std::atoi(n.c_str() + 1);
    // Comparing with the rebuilt name rejects what atoi lets through: "f05" and "f5x" both read as
    // 5 but are not "f5".
    if (k >= 1 && k <= 10 && n == "f" + std::to_string(k)) {
      // F3 gives 59 + 3 - 1 = 61, which relies on the ten function key codes being consecutive.
      key = ExtendedKey(scan::kF1 + k - 1);
      return true;
    }
  }
  if (n.size() == 5 && n.rfind("alt-", 0) == 0 && std::isalpha(static_cast<unsigned char>(n[4]))) {
    key = ExtendedKey(scan::AltLetter(n[4]));
    return true;
  }
  if (n.size() == 6 && n.rfind("ctrl-", 0) == 0 && std::isalpha(static_cast<unsigned char>(n[5]))) {
    // The letter is already lower case, so Ctrl-N gives 'n' - 'a' + 1 = 14, a plain one-character
    // key.
    key = std::string(1, static_cast<char>(n[5] - 'a' + 1));
    return true;
  }
  return false;
}
}  // namespace

// Appends to out as it goes, so after a failure out still holds the items before the bad token.
// Only a malformed wait or dump is an error; other unknown tokens are typed as text.
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& out, std::string& error) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '\r' || c == '\n') continue;  // line ends in a script file are layout only
    if (c == '<') {
      std::size_t close = script.find('>', i + 1);
      // An empty "<>" or a "<" with no ">" after it falls through and is typed literally.
      if (close != std::string::npos && close > i + 1) {
        std::string name = script.substr(i + 1, close - i - 1);
        std::string key;
        if (name.rfind("wait ", 0) == 0) {
          char* end = nullptr;
          double s = std::strtod(name.c_str() + 5, &end);
          // Refuses a wait with no number, with anything after the number, or below zero.
          if (end == name.c_str() + 5 || *end != '\0' || s < 0) {
            error = "bad wait in key script: <" + name + ">";
            return false;
          }
          out.push_back({ScriptItem::kWait, "", s});
          // Leaves i on the ">", which the loop's own increment then steps over.
          i = close;
          continue;
        }
        if (name.rfind("dump ", 0) == 0) {
          std::string dump = name.substr(5);
          if (!DumpName(dump)) {
            error = "bad dump name in key script: <" + name + ">";
            return false;
          }
          out.push_back({ScriptItem::kDump, dump, 0});
          i = close;
          continue;
        }
        if (name == "PrtSc") {
          out.push_back({ScriptItem::kPrintScreen, "", 0});
          i = close;
          continue;
        }
        if (NamedKey(name, key)) {
          out.push_back({ScriptItem::kKey, key, 0});
          i = close;
          continue;
        }
      }
      // A "<" that starts no known token is typed as itself.
    }
    out.push_back({ScriptItem::kKey, std::string(1, c), 0});
  }
  return true;
}

ScriptKeyboard::ScriptKeyboard(Clock& clock, const std::string& script) : clock_(clock) {
  // Must be set before any look for a key: a script without a leading wait is then ready at once.
  ready_at_ = clock_.Elapsed();
  Type(script);
}

void ScriptKeyboard::Type(const std::string& script) {
  std::vector<ScriptItem> items;
  std::string error;
  // Parsing into a local list means a script with a bad token queues nothing at all.
  if (!ParseKeyScript(script, items, error)) throw KiteError(errclass::kSyntax, error);
  for (auto& it : items) items_.push_back(std::move(it));
}

void ScriptKeyboard::StartWaits(double now) {
  while (!items_.empty() && items_.front().kind == ScriptItem::kWait) {
    // Waits in a row add up: at time 10, "<wait 2><wait 3>" gives 12, then 15. Popping each one
    // makes sure it is counted once, however often the program looks.
    ready_at_ = std::max(ready_at_, now) + items_.front().wait;
    items_.pop_front();
  }
}

std::string ScriptKeyboard::Poll() {
  const double now = clock_.Elapsed();
  for (;;) {
    StartWaits(now);
    if (items_.empty() || now < ready_at_) return {};
    // The item leaves the queue before its callback runs, so a callback that itself looks for a
    // key does not meet the same capture again.
    Item it = std::move(items_.front());
    items_.pop_front();
    // A capture is taken as the program looks for its next key, and the look goes on.
    if (it.kind == ScriptItem::kDump) {
      if (captures_.dump) captures_.dump(it.key);
      continue;
    }
    if (it.kind == ScriptItem::kPrintScreen) {
      if (captures_.print_screen) captures_.print_screen();
      continue;
    }
    ready_at_ = now;
    return std::move(it.key);
  }
}

// For a capture at the front this is the capture's time, so a sleeping program wakes to take it
// too.
double ScriptKeyboard::NextKeyAt() {
  StartWaits(clock_.Elapsed());
  return items_.empty() ? Keyboard::NextKeyAt() : ready_at_;
}

std::string KeyName(const std::string& key) {
  // The script's own names, tried through its parser so that both agree.
  static const char* const kNames[] = {"Enter", "Esc",  "Tab",       "Bksp",     "Up",
                                       "Down",  "Left", "Right",     "Home",     "End",
                                       "PgUp",  "PgDn", "Ctrl-PgUp", "Ctrl-PgDn"};
  std::string named;
  // Named keys go before the control range because they overlap: Enter is 13, which would
  // otherwise come out as "<Ctrl-M>".
  for (const char* name : kNames)
    if (NamedKey(name, named) && named == key) return std::string("<") + name + ">";
  const bool extended = key.size() == 2 && key[0] == '\0';
  if (!extended && key.size() != 1) return key;
  // Going through unsigned char keeps codes above 127 positive where char is signed.
  const int code = static_cast<unsigned char>(extended ? key[1] : key[0]);
  if (extended) {
    if (code >= scan::kF1 && code <= scan::kF10)
      return "<F" + std::to_string(code - scan::kF1 + 1) + ">";
    for (char c = 'A'; c <= 'Z'; ++c)
      if (scan::AltLetter(c) == code) return std::string("<Alt-") + c + ">";
    return "<scan " + std::to_string(code) + ">";
  }
  if (code >= 1 && code <= 26)
    return std::string("<Ctrl-") + static_cast<char>('A' + code - 1) + ">";
  return key;
}

}  // namespace kite::platform
