#pragma once
// State of the TNC link and of sending packets.
#include <string>

namespace kite::tnc {

struct TncState {
  // The UNPROTO command without its path, rebuilt by every initialisation.
  std::string UnprotoCmd = "UN KITtfc";
  // The path last given to the TNC; compared with UnprotoPath before each transmission.
  std::string TncPath = " VIA WIDE,WIDE";
  // Time of the last accepted XMT menu command.
  float LastXmtMenuTime = 0;
  // Modem-control register of the TNC port (kept for the receive path of a switched cable).
  int ModemRegister = 0x3FC;
  // The TNC and auxiliary ports are taken from the ports file of the installation tree
  // ("COM1:" .. "COM4:") unless the command line named them; tests that give their own
  // headless port clear this.
  bool MapComPorts = true;
  // What the two ports were opened on (a device path, tcp:..., file:...).
  std::string TncOpenedOn, AuxOpenedOn;
  // The TNC terminal is open: what is written to the TNC goes to the terminal's partner, so
  // nothing else is sent meanwhile.
  bool TerminalOpen = false;
  // The operator pressed Backspace last in the terminal (a "\" echo is swallowed).
  bool TerminalAfterBackspace = false;
  // The port log (--port-log): every line sent on the TNC port; empty for none.
  std::string PortLogPath;
  bool PortLogFailed = false;  // said once on stderr
  // The TNC port's count of connections when the TNC was last initialised.
  long InitConnects = 0;
  // The status box said once that a station without its own call sign sends nothing.
  bool NoCallTold = false;
  // Why the TNC port could not be opened when that was last told, empty when it was not.
  std::string TroubleTold;
  // The terminal's time-outs are this many times longer: 2 on HF, 1 on VHF.
  float TerminalFactor = 1;
};

}  // namespace kite::tnc
