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

namespace {

// Sounds the text up to `limit` ticks of sound (0: all of it): a character that would pass the
// limit is not begun. The ticks sounded.
double SoundMorse(World& w, const std::string& text, double limit) {
  const double u = transmit::MorseUnit(w);
  auto& spk = *w.dev.speaker;
  const std::string table = transmit::kMorseTable;
  double total = 0;
  for (char c : UCase(text)) {
    auto at = table.find(c);
    if (at == std::string::npos) continue;
    // The character's elements: a tone or a word space, each followed by a unit of silence.
    std::string code;
    for (std::size_t i = at + 1; i < table.size() && i <= at + 16; ++i) {
      char e = table[i];
      if (e != '*' && e != '-' && e != ' ') break;
      code += e;
    }
    double length = 3 * u;
    for (char e : code) length += (e == '*' ? u : 3 * u) + u;
    if (limit > 0 && total + length > limit) break;
    for (char e : code) {
      if (e == ' ')
        spk.Rest(3 * u);
      else
        spk.Tone(transmit::kMorseTone, e == '*' ? u : 3 * u);
      spk.Rest(u);
    }
    spk.Rest(3 * u);
    total += length;
  }
  return total;
}

}  // namespace

void MorseAlert(World& w, const std::string& text) {
  if (w.display.Quiet != 0 || w.settings.FewBeeps != 0) return;
  bool long_text = text.size() > 3;
  if (long_text) tnc::StatusBox(w, "Paused - Sending CW", 14);
  double total = SoundMorse(w, text, 0);
  if (long_text) {
    // The program waits while the text is sounded.
    platform::SleepUnlessStopped(w.clock(), total / transmit::kTicksPerSecond);
    tnc::ClearStatusBox(w);
  }
}

void MorseNotice(World& w, const std::string& text) {
  if (w.display.Quiet != 0 || w.settings.FewBeeps != 0) return;
  SoundMorse(w, text, transmit::kMaxNoticeSeconds * transmit::kTicksPerSecond);
}

}  // namespace kite::station
