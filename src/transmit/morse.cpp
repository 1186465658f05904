#include "transmit/morse.h"

#include <cstring>

#include "station/basic.h"
#include "tnc/tnc_link.h"
#include "ui/prompts.h"

namespace kite::transmit {

namespace {
constexpr double kTicksPerSecond = 18.2;
}

double MorseUnit(const station::World& w) {
  double wpm = w.settings.CwSpeed;
  if (wpm < 5) wpm = 5;
  return 15.0 / wpm;
}

void MorseAlert(station::World& w, const std::string& text) {
  if (w.display.Quiet != 0 || w.settings.FewBeeps != 0) return;
  bool long_text = text.size() > 3;
  if (long_text) tnc::StatusBox(w, "Paused - Sending CW", 14);
  const double u = MorseUnit(w);
  auto& spk = *w.dev.speaker;
  const std::string table = kMorseTable;
  double total = 0;
  auto tone = [&](double ticks) {
    spk.Tone(kMorseTone, ticks);
    total += ticks;
  };
  auto rest = [&](double ticks) {
    spk.Rest(ticks);
    total += ticks;
  };
  for (char c : station::UCase(text)) {
    auto at = table.find(c);
    if (at == std::string::npos) continue;
    for (std::size_t i = at + 1; i < table.size() && i <= at + 16; ++i) {
      char code = table[i];
      if (code == '*')
        tone(u);
      else if (code == '-')
        tone(3 * u);
      else if (code == ' ')
        rest(3 * u);
      else
        break;
      rest(u);
    }
    rest(3 * u);
  }
  if (long_text) {
    // The program waits while the text is sounded.
    platform::SleepUnlessStopped(w.clock(), total / kTicksPerSecond);
    tnc::ClearStatusBox(w);
  }
}

void CwMenu(station::World& w) {
  std::string k = ui::AskKey(w, "CW COMMANDS:  Enable,  Disable,   Setspeed, Test");
  if (k == "E") {
    w.tx.CwStatusNotice = -1;
  } else if (k == "D") {
    w.tx.CwStatusNotice = 0;
  } else if (k == "S") {
    w.settings.CwSpeed = ui::AskNumber(w, "Speed in WPM", w.settings.CwSpeed);
  } else if (k == "T") {
    MorseAlert(w, "test de " + tnc::OwnCall(w));
  }
}

}  // namespace kite::transmit
