// SETUP-Ports and the first run: which ports, TNC and devices the station uses.
#include "ui/port_questions.h"

#include "platform/open_port.h"
#include "station/basic.h"
#include "tnc/tnc_link.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

// The rows above the TNC port question: what each COM number opens (the ports file), and
// that a device or a network TNC may be named instead.
void ShowPortMap(station::World& w) {
  std::string map;
  for (int n = 1; n <= 4; ++n) {
    std::string com = "COM" + std::to_string(n);
    map += " " + com + " " + platform::ComPortSpec(w.DataDir, com + ":") + " ";
  }
  // The two rows sit directly above the question, which TextQuestion draws at PromptRow - 2, so
  // neither covers the other.
  int row = w.display.PromptRow - 4;
  auto& scr = w.screen();
  scr.ClearRow(row);
  scr.PrintAt(row, 1, station::Left(map, 80), 15);
  scr.ClearRow(row + 1);
  scr.PrintAt(row + 1, 1,
              " or a device (/dev/ttyUSB0), tcp:HOST:PORT, kiss:DEVICE or kiss-tcp:HOST:PORT", 15);
}

// The TNC's COM number: a number answered, or the port a device or port form names, which the
// ports file then maps to COM1.
int TncPortAnswer(station::World& w) {
  // Asks again until a plain number comes, a port form is both accepted and stored, or no more
  // keys can come. The map is redrawn each time round.
  for (;;) {
    ShowPortMap(w);
    std::string a = AskTypedText(w, "Enter TNC COM port (1,2,3,4 or 0 for none)", "1");
    if (!platform::IsPortSpec(a)) return static_cast<int>(station::Val(a));
    std::string problem;
    try {
      // The result is dropped: the call only tests whether the form can be used, and the text of
      // what it throws becomes the message shown.
      platform::MakePort(w.clock(), a);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    // The form is written only after it passed the test, and always as COM1, so it replaces what
    // COM1 stood for before.
    if (problem.empty() && platform::SetComPortSpec(w.DataDir, 1, a)) return 1;
    if (problem.empty()) problem = "cannot write " + std::string(platform::kPortsFile);
    tnc::PromptLine(w, " " + problem, 12);
    // Without this a finished key script would give the same bad answer for ever; 0 counts as no
    // TNC.
    if (platform::StopRequested() || KeysExhausted(w)) return 0;
  }
}

}  // namespace

// Answers go straight into the settings as they are given. A port conflict starts the round again
// from the first question; every other path returns.
void PortQuestions(station::World& w) {
  auto& s = w.settings;
  // Answers that keep conflicting give up after a few rounds instead of asking for ever.
  for (int round = 0; round < 10; ++round) {
    // Cleared in each round, so a TNC chosen before a conflict does not linger if the next answer
    // is 0.
    s.TncPortOn = 0;
    s.ModemMode = 0;
    s.XmtEnable = 0;
    s.GgaOutDevice.clear();
    bool dual = AskKey(w, "Operating Dual-ports, or Single-port [S]") == "D";
    int tnc = TncPortAnswer(w);
    if (tnc >= 1 && tnc <= 4) {
      s.TncPortOn = -1;
      // Same form as aux_name below, colon included, because the two are compared for a conflict.
      s.TncComPort = "COM" + std::to_string(tnc) + ":";
      s.TncBaud = AskNumber(w, "TNC baudrate", s.TncBaud);
      if (AskKey(w, "Band HF or VHF [VHF]") == "H") {
        s.HfMode = -1;
        s.UnprotoPath.clear();
      }
      std::string type =
          AskKey(w, "Type of TNC  (AEA, Dual-Pico, KANTRONICS, PacComm, THD7, 700 or OTHER");
      if (type == "A") {
        s.TncType = "-1";
      } else if (type == "K") {
        s.TncType = "3";
      } else if (type == "T" || type == "7") {
        s.TncType = "4";
        s.GpsOnTncPort = -1;
        s.DeviceXmtRate = 60;
      } else if (type == "D") {
        s.TncType = "9";
        tnc::PromptLine(w, "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH", 14);
      } else if (type == "P") {
        s.TncType = "8";
      }
      std::string dp = AskKey(w, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
      s.DualPort = dp == "K" ? 1 : dp == "A" ? 2 : 0;
    }
    if (!dual) return;
    int aux = static_cast<int>(AskNumber(w, "Which other COMM port will KITE use? (1,2,3,4 or 0)",
                                         static_cast<float>(tnc::ComNumber(s.AuxComPort))));
    if (aux < 1 || aux > 4) {
      s.AuxComPort = "NONE";
      return;
    }
    std::string aux_name = "COM" + std::to_string(aux) + ":";
    // TncComPort may still hold an older name when no TNC is in use, so it counts only while
    // TncPortOn is set.
    if (s.TncPortOn != 0 && tnc::PortConflict(s.TncComPort, aux_name)) {
      tnc::PromptLine(w, "*** PORT CONFLICT ***", 12);
      continue;
    }
    s.AuxComPort = aux_name;
    std::string dev = AskKey(w, "Type of device on " + aux_name + " (Df, Gps, Loran, OutGGA, WX)");
    if (dev == "W") {
      s.WxDevice = "-1";
      s.AuxBaud = 2400;
      s.ScreenRefresh = 15;
      float rain = AskNumber(w, "RainGuage in 100ths, 10ths, .2mm or none (100,10,.2 or 0)",
                             s.RainGauge == 127 ? 0.2f : s.RainGauge);
      // The .2 mm gauge is kept as 127 and offered as 0.2. A typed .2 falls between 0.1 and 0.3
      // and becomes 127 again, while 10 or 100 is kept as typed; the range avoids an exact float
      // comparison.
      s.RainGauge = (rain > 0.1f && rain < 0.3f) ? 127 : rain;
      if (AskKey(w, "Davis or Ultimeter [U]") == "D")
        s.WxDevice = AskKey(w, "With Barometer(Y/N) [N]") == "Y" ? "-4" : "-5";
      // The weather branch has set its rate to 2400 and skips the baudrate question below.
      return;
    }
    if (dev == "D") {
      s.DfDevice = "-1";
      s.AuxBaud = 2400;
      s.ScreenRefresh = 10;
      s.DeviceXmtRate = 20;
      std::string kind = AskKey(w, "Doppler Systems (D), DFjr (J), or ZOKRA [N]");
      if (kind == "D") {
        s.DfDevice = "99";
        s.AuxBaud = 300;
      } else if (kind == "J") {
        s.DfDevice = "98";
        s.AuxBaud = 4800;
      }
    } else if (dev == "G" || dev == "L") {
      s.GpsDevice = "-1";
      s.DeviceXmtRate = 180;
    } else if (dev == "O") {
      s.GgaOutDevice = "-1";
      s.DeviceXmtRate = 20;
    } else {
      // Enter, a time-out or an unlisted key names no device, so the port stored above is given up
      // again.
      s.AuxComPort = "NONE";
      return;
    }
    // The default is what the branch above left: 4800 after DFjr, 300 after Doppler Systems, the
    // former rate for Gps, Loran and OutGGA.
    s.AuxBaud = AskNumber(w, "Device baudrate", s.AuxBaud);
    return;
  }
}

}  // namespace kite::ui
