// Any bytes as TNC lines through the receive path the program takes (receive::ReceiveLine),
// with every way the station writes to the TNC in use: answers, the relay, the "3rdParty" and
// ZipLan prefixes, the dual-port repeat and the connected terminal. The TNC port here keeps
// track of the TNC's mode as a TNC would: nothing received may reach it as a command, and no
// converse line may hold a control byte. The first two bytes choose the switches.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/serial.h"
#include "receive/receive_line.h"
#include "station/world.h"
#include "tnc/converse_text.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: \"", what);
  for (char c : line) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u >= 127)
      std::fprintf(stderr, "\\x%02x", u);
    else
      std::fputc(c, stderr);
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

// The commands the station gives around the terminal; nothing else is a command here.
bool StationCommand(std::string_view line) {
  static const char* const kCommands[] = {"",  "FLOW on",  "BK off",   "Echo ON",
                                          "K", "Echo OFF", "FLOW off", "MCON off",
                                          "D", "CONV",     "conv"};
  for (const char* c : kCommands)
    if (line == c) return true;
  return false;
}

// A TNC port that checks every byte written against the TNC's two modes. While the terminal
// reads it, it prints the rest of the input, as a TNC prints what it hears meanwhile.
class ModeCheckingPort : public kite::platform::SerialPort {
 public:
  explicit ModeCheckingPort(const kite::station::World* w) : w_(w) {}
  void Open(int) override { open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return static_cast<int>(ToPrint().size()); }
  std::string ReadAll() override {
    std::string out;
    out.swap(ToPrint());
    return out;
  }
  void Write(std::string_view bytes) override {
    for (char c : bytes) {
      if (c == 3) {
        // The station enters command mode at a line's start only.
        if (!partial_.empty()) Fail("Ctrl-C inside a converse line", partial_);
        converse_ = false;
        continue;
      }
      if (c != '\r') {
        partial_ += c;
        // A dual-port TNC takes its port switch at a line's start at once.
        if (converse_ && (partial_ == "|A" || partial_ == "~a" || partial_ == "|0"))
          partial_.clear();
        continue;
      }
      if (converse_) {
        for (char ch : partial_)
          if (kite::tnc::IsLineControl(static_cast<unsigned char>(ch)))
            Fail("control byte in a converse line", partial_);
      } else {
        if (!StationCommand(partial_)) Fail("a command the station does not give", partial_);
        if (partial_ == "K" || partial_ == "conv" || partial_ == "CONV") converse_ = true;
      }
      partial_.clear();
    }
  }
  std::string Name() const override { return "fuzz"; }

  std::string rest;  // what the TNC prints while the terminal is open

 private:
  std::string& ToPrint() { return w_->tnc.TerminalOpen ? rest : none_; }
  const kite::station::World* w_;
  bool open_ = false;
  bool converse_ = true;
  std::string partial_;
  std::string none_;
};

void Configure(kite::station::World& w, std::uint8_t a, std::uint8_t b) {
  auto& s = w.settings;
  s.TncPortOn = -1;
  s.OtherFilter = (a & 1) ? -1 : 0;
  s.RelayKey = (a & 2) ? ",ZDIGI" : "";
  s.XmtFormat = (a & 4) ? 3 : 0;
  s.ZipLanMode = (a & 8) ? -1 : 0;
  s.BothPorts = (a & 16) ? -1 : 0;
  s.DualPort = (a >> 5) % 3;
  s.HfMode = (a & 128) ? -1 : 0;
  s.SpecialMode = (b & 1) ? -1 : 0;
  s.TncType = (b & 2) ? "-1" : "0";
  s.GpsOnTncPort = (b & 4) ? -1 : 0;
  w.tx.CwStatusNotice = (b & 8) != 0;
  w.display.DisplayMode = (b & 16) ? "VIEW" : " MP";
  w.display.Quiet = (b & 32) ? -1 : 0;
  w.stations.record[0] = "N0CALL    @010000z3900.00N/07700.00W-";
  w.own.MyCall = "N0CALL   ";
  w.map.CenterLat = 39;
  w.map.CenterLon = 77;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  kite::station::World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  Configure(w, data[0], data[1]);
  auto port = std::make_unique<ModeCheckingPort>(&w);
  auto* tnc = port.get();
  w.dev.tnc = std::move(port);
  w.dev.tnc->Open(9600);
  std::string all(reinterpret_cast<const char*>(data + 2), size - 2);
  // Lines end at a carriage return, as the TNC sends them; the terminal, when a line opens it,
  // is given the rest of the input to print.
  std::size_t at = 0;
  while (at <= all.size()) {
    std::size_t cr = all.find('\r', at);
    if (cr == std::string::npos) cr = all.size();
    std::string line = all.substr(at, cr - at);
    at = cr + 1;
    tnc->rest = at < all.size() ? all.substr(at) : std::string();
    kite::receive::ReceiveLine(w, line);
    if (tnc->rest.empty() && at < all.size()) break;  // the terminal took the rest
    // Time passes between lines, so that the answer limits let answers through.
    w.clock().Sleep(31);
  }
  return 0;
}
