// The path entry: the TNC's present path is read back and offered, the answer becomes the new
// UNPROTO path. While the TNC is asked the prompt row says so, and Escape leaves with the old
// path kept.
#include "ui/path_entry.h"

#include "station/basic.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "ui/notices.h"
#include "ui/prompts.h"
#include "ui/settings_lines.h"

namespace kite::ui {

namespace {

constexpr char kEsc = 27;

// Keys typed while the TNC is asked are no part of the answer; Escape leaves, as does an
// ending program.
bool Leaving(station::World& w) {
  if (platform::StopRequested()) return true;
  for (std::string k; !(k = w.dev.keyboard->Poll()).empty();)
    if (k[0] == kEsc) return true;
  return false;
}

void Waiting(station::World& w, const std::string& text) {
  Notice(w, NoticeArea::kPromptRow, text, 14);
  w.screen().Present();
}

}  // namespace

void EnterPath(station::World& w) {
  auto& s = w.settings;
  const std::string kept = s.UnprotoPath;
  auto leave = [&w] { return Leaving(w); };
  Waiting(w, " Asking the TNC for its path...   (Esc leaves, the path stays)");
  tnc::ToCommandMode(w);
  tnc::Pause(w, 0.5);
  ShowSettings(w);
  std::optional<std::string> answer;
  if (tnc::ReadPath(w, leave)) {
    w.screen().ClearRow(w.display.PromptRow);
    answer = AskTextOrLeave(w, "Enter a new path", s.UnprotoPath, true);
  }
  if (!answer) {
    s.UnprotoPath = kept;
    // (An ending program leaves the notice of what it was waiting for.)
    if (!platform::StopRequested())
      Notice(w, NoticeArea::kPromptRow, " Path unchanged:" + kept, 14);
    tnc::SendCommand(w, "conv");
    ShowSettings(w);
    tnc::FlushTnc(w);
    return;
  }
  const std::string& cmd = w.tnc.UnprotoCmd;
  std::string path;
  if (station::Left(*answer, 2) == " V")
    path = *answer;
  else if (!answer->empty())
    path = " VIA " + *answer;
  tnc::SendCommand(w, cmd + path);
  // What was sent stands until the TNC tells what it took.
  s.UnprotoPath = path;
  Waiting(w, " Asking the TNC for the path it took...   (Esc stops asking)");
  tnc::Pause(w, 0.2 + 0.003 * static_cast<double>(answer->size()));
  tnc::ReadPath(w, leave);
  tnc::Pause(w, 0.02);
  tnc::SendCommand(w, "conv");
  ShowSettings(w);
  tnc::FlushTnc(w);
  w.screen().ClearRow(w.display.PromptRow);
}

}  // namespace kite::ui
