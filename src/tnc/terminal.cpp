// A station connected to the TNC: "QRV" in Morse, then the TNC terminal.
#include "tnc/terminal.h"

#include "station/notice_sink.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

// A station connected to the TNC: "QRV" on the speaker, then the TNC terminal with the TNC's
// notice as its message, so that the operator can answer the caller. The only port this
// handler is entered for is the TNC's (mode "T").
void Terminal(station::World& w, const std::string& /*mode*/, const std::string& message,
              const std::function<void(const std::string&)>& heard) {
  station::MorseAlert(w, "QRV");
  TncTerminal(w, message, heard);
}

void SetTerminalFactor(station::World& w) {
  w.tnc.TerminalFactor = w.settings.HfMode != 0 ? 2.0f : 1.0f;
}

}  // namespace kite::tnc
