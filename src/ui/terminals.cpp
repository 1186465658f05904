// OPERATIONS-COMM: which terminal the operator enters, the TNC's or the auxiliary device's.
#include "ui/terminals.h"

#include "tnc/tnc_link.h"
#include "ui/prompts.h"

namespace kite::ui {

void Terminal(station::World& w) {
  if (w.settings.Locked != 0) return;
  std::string k = AskKey(w, "GPS, WX, DF or TNC port");
  // Enter or an empty reply counts as T, the default.
  if (k == "T" || k.empty() || k == "\r") {
    tnc::TncTerminal(w, "Entering CMD: mode...");
  } else if ((k == "G" && w.settings.GpsOnTncPort != 0) ||
             (k == "D" && w.settings.DfUnitType != 0)) {
    // G and D lead to the TNC only while GpsOnTncPort or DfUnitType is nonzero; otherwise they
    // fall through to the auxiliary device test.
    tnc::TncTerminal(w, "Entering HSP: mode...");
  } else if (tnc::AuxDeviceWanted(w) && w.dev.aux && w.dev.aux->IsOpen()) {
    tnc::AuxTerminal(w);
  } else {
    tnc::PromptLine(w, "COMM port not activated for that device...", 14);
  }
}

}  // namespace kite::ui
