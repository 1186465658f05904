// Morse notices keyed on the speaker at the configured speed.
#include "transmit/morse.h"

#include "station/basic.h"
#include "tnc/tnc_link.h"

namespace kite::transmit {

// Clock ticks in a second.
constexpr double kTicksPerSecond = 18.2;

double MorseUnit(const station::World& w) {
  double wpm = w.settings.CwSpeed;
  if (wpm < 5) wpm = 5;
  return 15.0 / wpm;
}

}  // namespace kite::transmit

namespace kite::station {

void MorseAlert(World& w, const std::string& text) {
  if (w.display.Quiet != 0 || w.settings.FewBeeps != 0) return;
  bool long_text = text.size() > 3;
  if (long_text) tnc::StatusBox(w, "Paused - Sending CW", 14);
  const double u = transmit::MorseUnit(w);
  auto& spk = *w.dev.speaker;
  const std::string table = transmit::kMorseTable;
  double total = 0;
  auto tone = [&](double ticks) {
    spk.Tone(transmit::kMorseTone, ticks);
    total += ticks;
  };
  auto rest = [&](double ticks) {
    spk.Rest(ticks);
    total += ticks;
  };
  for (char c : UCase(text)) {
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
    platform::SleepUnlessStopped(w.clock(), total / transmit::kTicksPerSecond);
    tnc::ClearStatusBox(w);
  }
}

}  // namespace kite::station
