// The questions on the prompt row, the key wait, the prompt-row text and the alert tones.
#include "ui/prompts.h"

#include <algorithm>

#include "platform/devices.h"
#include "station/basic.h"
#include "ui/notices.h"

namespace kite::ui {
using namespace station;

namespace {

constexpr char kEnter = 13, kEsc = 27, kBackspace = 8;
constexpr double kPoll = 0.05;  // the sleep between looks at the weather input
// The longest sleep of a key wait without a scripted key or an end in sight.
constexpr double kLongestLook = 1.0;
// The questions' key wait: a stop request or a finished script answers Enter.
const KeyWaitRules kQuestionWait{std::string(1, kEnter), true, true};

// Reads a line typed after the text already shown on `row`; Enter ends it. Escape clears what
// was typed, or, where it may leave the question, ends it with `left` set.
std::string ReadLine(World& w, int row, int col, bool esc_leaves, bool& left) {
  auto& scr = w.screen();
  std::string typed;
  left = false;
  auto show = [&] {
    std::string shown = typed + "_";
    int room = 81 - col;
    if (room < 1) return;
    if (static_cast<int>(shown.size()) > room) shown = Right(shown, room);
    shown += Space(room - static_cast<int>(shown.size()));
    scr.PrintAt(row, col, shown, 15);
  };
  show();
  for (;;) {
    std::string k = WaitKey(w, -1, kQuestionWait);
    if (k.empty()) continue;
    if (k[0] == kEnter) break;
    if (k[0] == kBackspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (k[0] == kEsc) {
      if (esc_leaves) {
        left = true;
        typed.clear();
        break;
      }
      typed.clear();
    } else if (k[0] != 0 && static_cast<unsigned char>(k[0]) >= 32 && typed.size() < 255) {
      typed += k;
    }
    show();
  }
  if (col >= 1 && col <= 80) scr.PrintAt(row, col, Left(typed + " ", 81 - col), 15);
  return typed;
}

// The text question in its forms: the answer in capitals or as typed, Escape leaving or not.
std::string TextQuestion(World& w, const std::string& question, const std::string& default_text,
                         bool or_n, bool esc_leaves, bool keep_case, bool& left) {
  auto& scr = w.screen();
  int row = w.display.PromptRow - 2;
  std::string shown = " " + question + " [" + default_text + "]" + (or_n ? " or N? " : "");
  scr.ClearRow(row);
  scr.PrintAt(row, 1, Left(shown, 80), 15);
  FrameRow(w, row, 14);
  std::string typed = ReadLine(w, row, static_cast<int>(shown.size()) + 1, esc_leaves, left);
  if (!keep_case) typed = UCase(typed);
  if (left) return {};
  if (typed.empty()) return default_text;
  if (typed == "N" || typed == "n") return {};
  return typed;
}

}  // namespace

std::string WaitKey(World& w, double seconds, const KeyWaitRules& rules) {
  w.screen().Present();
  double until = w.clock().Elapsed() + seconds;
  for (;;) {
    std::string k = w.dev.keyboard->Poll();
    if (!k.empty()) return k;
    if (platform::StopRequested() || (rules.script_end_stops && KeysExhausted(w)))
      return rules.on_stop;
    // The wait sleeps until the next key can come: a scripted key's time, the operator's key
    // (the window ends it), the time-out or the end of the run. Weather input to be drained
    // is looked at in short slices.
    const double now = w.clock().Elapsed();
    double wait = rules.drain_weather ? kPoll : kLongestLook;
    wait = std::min(wait, w.dev.keyboard->NextKeyAt() - now);
    wait = std::min(wait, platform::StopTime() - now);
    if (seconds >= 0) {
      double left = until - now;
      if (left <= 0) return {};
      wait = std::min(wait, left);
    }
    if (rules.drain_weather) DrainWeather(w);
    w.clock().SleepUntilInput(std::max(wait, 0.0), {});
  }
}

bool KeysExhausted(World& w) {
  auto* script = dynamic_cast<platform::ScriptKeyboard*>(w.dev.keyboard.get());
  return script != nullptr && script->Finished();
}

void DrainWeather(World& w) {
  if (DeviceOn(w.settings.WxDevice) && w.dev.aux && w.dev.aux->IsOpen()) w.dev.aux->ReadAll();
}

std::string AskKey(World& w, const std::string& question) {
  auto& scr = w.screen();
  int row = w.display.PromptRow;
  std::string q = question == "H" ? "Hit any key to continue..." : question;
  scr.ClearRow(row);
  std::string shown = Left(" " + q + " ? _", 80);
  scr.PrintAt(row, 1, shown, 15);
  FrameRow(w, row, 14);
  // The "_" lies on the frame's bottom edge (the last pixel row of its cell): it is drawn again
  // a pixel higher, where it is seen.
  int ch = scr.cell_height();
  if (shown.back() == '_') {
    int x = (static_cast<int>(shown.size()) - 1) * 8, y = row * ch - 2;
    scr.Line(x, y, x + 7, y, 15);
  }
  std::string k = WaitKey(w, kKeyQuestionWait, kQuestionWait);
  std::string answer = (k.empty() || k[0] == kEnter) ? std::string() : UCase(k);
  w.error.LastAnswer = answer;
  scr.ClearRow(row);
  return answer;
}

std::string AskText(World& w, const std::string& question, const std::string& default_text,
                    bool or_n) {
  bool left = false;
  return TextQuestion(w, question, default_text, or_n, false, false, left);
}

std::string AskTypedText(World& w, const std::string& question, const std::string& default_text) {
  bool left = false;
  return TextQuestion(w, question, default_text, false, false, true, left);
}

std::optional<std::string> AskTextOrLeave(World& w, const std::string& question,
                                          const std::string& default_text, bool or_n) {
  bool left = false;
  std::string answer = TextQuestion(w, question, default_text, or_n, true, false, left);
  if (left) return std::nullopt;
  return answer;
}

std::string ReadTypedLine(World& w, int row, int col) {
  bool left = false;
  return ReadLine(w, row, col, false, left);
}

float AskNumber(World& w, const std::string& question, float current) {
  std::string answer = AskText(w, question, NumText(current));
  if (answer.empty()) return current;
  return static_cast<float>(Val(answer));
}

}  // namespace kite::ui

namespace kite::station {

namespace {
constexpr double kTick = 1 / 18.2;
}  // namespace

void PromptText(World& w, std::string_view text, int col) {
  if (w.display.DisplayMode == "VIEW" || w.stations.HookedStation != -1 || w.display.Quiet != 0)
    return;
  auto& scr = w.screen();
  int row = w.display.PromptRow;
  std::string_view t = text;
  if (w.settings.JunkFilter != 0) {
    for (char c : t)
      if (static_cast<unsigned char>(c) < 32) {
        t = "Embedded Ctrl-Chars.  Packet not displayed";
        break;
      }
  }
  if (col > 2) scr.ClearRow(row);
  if (col < 1) col = 1;
  if (col > 80) return;
  scr.PrintAt(row, col, LeftView(t, 81 - col), scr.colour());
}

void AlertTone(World& w, int code) {
  if (w.display.Quiet != 0) return;
  auto& sp = *w.dev.speaker;
  if (w.settings.FewBeeps != 0) {
    if (code == 1) sp.Tone(700, 0.3);
    return;
  }
  auto run = [&](std::initializer_list<double> freqs, double ticks) {
    for (double f : freqs) sp.Tone(f, ticks);
  };
  switch (code) {
    case 1:
    case 2:
      sp.Tone(700, 1);
      break;
    case 7:
      run({1000, 1500, 2250}, 1);
      break;
    case 8:
      run({200, 700, 1500}, 3);
      break;
    case 9:
      for (int i = 0; i < 3; ++i) run({200, 700, 1500}, 3);
      break;
    case 10:
      for (int i = 0; i < 5; ++i) run({800, 1600}, 3);
      break;
    case 11:
      sp.Tone(1200, 4);
      sp.Tone(2200, 5);
      sp.Tone(700, 4);
      break;
    case 12:
      run({800, 1900, 500}, 2);
      break;
    case 13:
      sp.Tone(3000, 1);
      break;
    case 14:
      for (int i = 0; i < 8; ++i) {
        sp.Tone(2000, 1);
        sp.Rest(0.05 / kTick);
      }
      break;
    default:
      break;
  }
}

}  // namespace kite::station
