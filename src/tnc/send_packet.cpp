// Sending packets to the TNC: the path warnings, the spacing between transmissions, the path
// change and the XMT menu's rate check.
#include "tnc/send_packet.h"

#include "platform/devices.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "tnc/converse_text.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

using station::World;

namespace {
// Changing the path waits this long after the last transmission.
constexpr float kPathChangeGap = 5;
// XMT menu commands closer together than this are refused.
constexpr int kXmtMenuGap = 8;
}  // namespace

float LastTxTime(const World& w) { return w.tx.LastTxTime; }

std::string PathWarning(const World& w, const std::string& path) {
  if (station::Instr(path, "WIDE,WIDE,WIDE") > 0)
    return " 3 WIDE's is not good amateur practice on KITE! ";
  int gate = station::Instr(path, "GATE,");
  if (w.settings.HfMode != 0) {
    if (station::Instr(path, "ECHO") > 0) return " ECHO is in your HF path!  PLEASE RE-CONSIDER! ";
    if (gate > 9) return " Your HF path includes a digi. It DOUBLES QRM! ";
    return {};
  }
  int limit = w.settings.DualPort != 0 ? 22 : 9;
  if (gate > limit) return " Please don't GATE from VHF to HF! ";
  return {};
}

bool HasOwnCall(World& w) {
  std::string call = station::UCase(OwnCall(w));
  return !call.empty() && call != "NOCALL";
}

bool MayTransmit(World& w) {
  if (HasOwnCall(w)) return true;
  if (!w.tnc.NoCallTold) {
    w.tnc.NoCallTold = true;
    StatusBox(w, kNoCallNotice, 12);
  }
  return false;
}

void SendPacket(World& w, int kind, const std::string& text) {
  if (!MayTransmit(w)) return;
  // While the terminal is open the TNC is connected: a line written now would go to the
  // connected station, not on the air.
  if (w.tnc.TerminalOpen) return;
  auto& s = w.settings;
  if (s.TncPortOn != 0 && w.display.Quiet == 0) {
    StatusBox(w, "Sending to TNC ", 14);
    station::AlertTone(w, 13);
    if (kind == 2) {
      Pause(w, 0.2);
      std::string warning = PathWarning(w, s.UnprotoPath);
      if (!warning.empty()) {
        w.screen().PrintAt(8, 17, warning, 12);
        station::FrameArea(w, 8, 17, static_cast<int>(warning.size()), 12);
        station::MorseAlert(w, "?");
      }
    }
  }
  // Answers and reports copy what other stations sent: no control character goes out with them.
  std::string info = station::RTrim(ConverseText(text));
  std::string call = OwnCall(w);
  std::string prefix;
  if (s.XmtFormat == 3)
    prefix = "}" + call + ">KIT860,NOGATE:";
  else if (s.ZipLanMode != 0)
    prefix = call + ">KITZIP,ZDIGI:";
  if (!prefix.empty()) WriteTnc(w, ConverseText(prefix));
  SendCommand(w, info);
  if (kind > 1 && s.BothPorts != 0) {
    std::string other = s.DualPort == 2 ? "|0" : "~a";
    bool hf = s.HfMode != 0;
    WriteTnc(w, hf ? "|A" : other);
    SendCommand(w, info);
    WriteTnc(w, hf ? other : "|A");
  }
  w.tx.LastTxTime = w.Now();
}

void ChangePath(World& w) {
  auto& t = w.tnc;
  auto& s = w.settings;
  if (s.UnprotoPath == t.TncPath) return;
  if (station::SinceAbs(w.Now(), w.tx.LastTxTime) <= kPathChangeGap) {
    StatusBox(w, "Pause, changing DIGI ", 9);
    while (station::SinceAbs(w.Now(), w.tx.LastTxTime) <= kPathChangeGap &&
           !platform::StopRequested()) {
      w.screen().Present();
      w.clock().Sleep(0.1);
    }
    ClearStatusBox(w);
  }
  ToCommandMode(w);
  Pause(w, 0.1);
  SendCommand(w, t.UnprotoCmd + s.UnprotoPath);
  Pause(w, 0.005 * static_cast<double>(s.UnprotoPath.size()));
  SendCommand(w, "conv");
  Pause(w, 0.1);
  t.TncPath = s.UnprotoPath;
  FlushTnc(w);
  // The settings lines show the new path (they are redrawn by their own step).
}

std::string PathOfReply(const std::string& reply) {
  int via = station::Instr(7, station::UCase(reply), "VIA");
  int p = via - 1;
  if (via > 0 && p >= 12 && p <= 20) return station::Mid(reply, p);
  return {};
}

bool ReadPath(World& w, const std::function<bool()>& leave) {
  FlushTnc(w);
  w.rx.RxBuffer.clear();
  SendCommand(w, "UN");
  auto read = [&](std::string& reply) {
    if (leave) return ReadLine(w, kReplyTimeout, reply, leave);
    ReadLine(w, kReplyTimeout, reply);
    return true;
  };
  std::string reply;
  if (!read(reply)) return false;
  if (reply.size() < 8 && !read(reply)) return false;
  // A TNC that gave no answer at all leaves the path as it stood.
  if (reply.empty()) return true;
  w.settings.UnprotoPath = PathOfReply(reply);
  return true;
}

bool XmtRateCheck(World& w) {
  float now = w.Now();
  long d = station::Int(station::SinceAbs(now, w.tnc.LastXmtMenuTime));
  if (d > kXmtMenuGap) {
    w.tnc.LastXmtMenuTime = now;
    return true;
  }
  if (w.display.Quiet == 0) {
    auto& scr = w.screen();
    int row = w.display.PromptRow;
    std::string msg = " Transmitting too rapidly.  (Wait" +
                      station::Str(static_cast<double>(kXmtMenuGap - d)) + " secs)...";
    scr.ClearRow(row);
    scr.PrintAt(row, 1, msg, 14);
    station::FrameRow(w, row, 14);
  }
  return false;
}

}  // namespace kite::tnc
