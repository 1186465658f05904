// The path entry: the TNC's present path is read back and offered, the answer becomes the new
// UNPROTO path.
#include "ui/path_entry.h"

#include "station/basic.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "ui/prompts.h"

namespace kite::ui {

void EnterPath(station::World& w) {
  auto& s = w.settings;
  tnc::ToCommandMode(w);
  tnc::Pause(w, 0.5);
  tnc::ReadPath(w);
  std::string answer = AskText(w, "Enter a new path", s.UnprotoPath, true);
  const std::string& cmd = w.tnc.UnprotoCmd;
  if (station::Left(answer, 2) == " V")
    tnc::SendCommand(w, cmd + answer);
  else if (answer.empty())
    tnc::SendCommand(w, cmd);
  else
    tnc::SendCommand(w, cmd + " VIA " + answer);
  tnc::Pause(w, 0.2 + 0.003 * static_cast<double>(answer.size()));
  tnc::ReadPath(w);
  tnc::Pause(w, 0.02);
  tnc::SendCommand(w, "conv");
  tnc::FlushTnc(w);
}

}  // namespace kite::ui
