// SETUP-Ports and the first run: which ports, TNC and devices the station uses.
#include "ui/port_questions.h"

#include "tnc/tnc_link.h"
#include "ui/prompts.h"

namespace kite::ui {

void PortQuestions(station::World& w) {
  auto& s = w.settings;
  // Answers that keep conflicting give up after a few rounds instead of asking for ever.
  for (int round = 0; round < 10; ++round) {
    s.TncPortOn = 0;
    s.ModemMode = 0;
    s.XmtEnable = 0;
    s.GgaOutDevice.clear();
    bool dual = AskKey(w, "Operating Dual-ports, or Single-port [S]") == "D";
    int tnc = static_cast<int>(AskNumber(w, "Enter TNC COM port (1,2,3,4 or 0 for none)", 1));
    if (tnc >= 1 && tnc <= 4) {
      s.TncPortOn = -1;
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
      s.RainGauge = (rain > 0.1f && rain < 0.3f) ? 127 : rain;
      if (AskKey(w, "Davis or Ultimeter [U]") == "D")
        s.WxDevice = AskKey(w, "With Barometer(Y/N) [N]") == "Y" ? "-4" : "-5";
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
      s.AuxComPort = "NONE";
      return;
    }
    s.AuxBaud = AskNumber(w, "Device baudrate", s.AuxBaud);
    return;
  }
}

}  // namespace kite::ui
