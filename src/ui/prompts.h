#pragma once
// The questions asked on the prompt row, the prompt-row text, and the alert tones.
#include <optional>
#include <string>

#include "station/notice_sink.h"
#include "station/world.h"

namespace kite::ui {
using namespace station;

// How long a key question waits for its key.
inline constexpr double kKeyQuestionWait = 30;

// Key question: " " + question + " ? _" on the prompt row; one key in capitals, at most 30 s;
// Enter and the time-out give an empty answer. The question "H" is "Hit any key to continue...".
std::string AskKey(World& w, const std::string& question);
// Text question two rows above the prompt row with its default; empty gives the default, "N"
// an empty text; the answer in capitals.
std::string AskText(World& w, const std::string& question, const std::string& default_text,
                    bool or_n = false);
// The text question with the answer as typed (a device path keeps its small letters); "N"
// still gives an empty text.
std::string AskTypedText(World& w, const std::string& question, const std::string& default_text);
// The text question that Escape leaves: no answer then.
std::optional<std::string> AskTextOrLeave(World& w, const std::string& question,
                                          const std::string& default_text, bool or_n = false);
// A line typed after what `row` shows from column `col`, as typed; Enter ends it, Escape clears it.
std::string ReadTypedLine(World& w, int row, int col);
// Number question: the current value is the default; a non-empty answer replaces it.
float AskNumber(World& w, const std::string& question, float current);
// The prompt-row text and the alert tones are declared on the station ground (every layer
// shows and sounds them) and carried out here.
using station::AlertTone;
using station::PromptText;
// While the program waits on something else, a weather station on the auxiliary port keeps
// talking; its lines are read and dropped so that they do not pile up.
void DrainWeather(World& w);

// What a key wait answers when no key is to come, and what it does meanwhile.
struct KeyWaitRules {
  std::string on_stop;            // the answer when the program is asked to stop
  bool script_end_stops = false;  // a keystroke script typed to its end counts as a stop
  bool drain_weather = false;     // a weather station's input is read and dropped while waiting
};
// One key, waiting at most `seconds` (negative: no limit) and sleeping on the clock between
// looks; empty when none came in time.
std::string WaitKey(World& w, double seconds, const KeyWaitRules& rules);

// True when no key can ever come: a keystroke script that has been typed to its end. A
// question then takes Enter at once, so a scripted run never hangs or idles on a question.
bool KeysExhausted(World& w);

}  // namespace kite::ui
