#pragma once
// Keys from a script that also note what the screen's text rows showed when each key was
// taken, so that a test reads the questions as the operator saw them.
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "station/world.h"

namespace kite::testing {

class RecordingKeys : public platform::ScriptKeyboard {
 public:
  RecordingKeys(platform::Clock& clock, platform::Screen& screen, const std::string& script)
      : ScriptKeyboard(clock, script), screen_(screen) {}
  std::string Poll() override {
    std::string k = ScriptKeyboard::Poll();
    if (!k.empty()) {
      std::vector<std::string> rows;
      for (int r = 1; r <= screen_.text_rows(); ++r) rows.push_back(screen_.RowText(r));
      seen.push_back(rows);
    }
    return k;
  }
  // Rows (1-based) at the moment key n (0-based) was taken.
  std::string RowAt(std::size_t n, int row) const { return seen.at(n).at(row - 1); }
  // True when some key was taken while `text` stood at the start of `row`.
  bool Saw(int row, const std::string& text) const {
    for (const auto& rows : seen)
      if (rows.at(row - 1).rfind(text, 0) == 0) return true;
    return false;
  }
  std::vector<std::vector<std::string>> seen;

 private:
  platform::Screen& screen_;
};

// Installs recording keys in a World and returns them.
inline RecordingKeys& UseKeys(station::World& w, const std::string& script) {
  auto keys = std::make_unique<RecordingKeys>(w.clock(), w.screen(), script);
  RecordingKeys& ref = *keys;
  w.dev.keyboard = std::move(keys);
  return ref;
}

}  // namespace kite::testing
