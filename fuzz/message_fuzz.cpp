// Messages of any addressee, text and number form through the receive path the program takes
// (receive::ReceiveLine), with the acknowledgement repetition and the outgoing pass between
// them: no crash, no undefined behaviour, no read outside a text, the tables within their
// sizes. The first byte chooses the form and the switches; the rest is split at 0xFF bytes
// into addressee, text and number of one message after another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "messaging/outgoing.h"
#include "platform/devices.h"
#include "receive/receive_line.h"
#include "station/world.h"

namespace {

using kite::station::World;

void Configure(World& w, std::uint8_t bits) {
  w.stations.record[0] = (bits & 1) ? "N0CALL-5  @010000z3900.00N/07700.00W-"
                                    : "N0CALL    @010000z3900.00N/07700.00W-";
  w.settings.PrintMode = (bits & 2) ? 3 : 0;
  w.settings.BulletinGroups = (bits & 4) ? "WX,NWS" : "";
  w.settings.RemoteIoCallers = (bits & 8) ? "KB3ABC,W1AW" : "";
  w.settings.MeteorScatterMode = (bits & 16) ? -1 : 0;
  w.display.DisplayMode = (bits & 32) ? " MPREAD" : " MP";
  w.settings.TncPortOn = -1;
  w.dev.tnc->Open(9600);
}

const char* const kSources[] = {"KB3ABC", "W1AW", "N0CALL-9", "K1ABC-15"};
const char* const kNumbers[] = {"", "{", "{12", "{12}", "{12}34", "}", "{1}2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  World w(kite::platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  Configure(w, data[0]);
  std::vector<std::string> parts(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0xFF)
      parts.emplace_back();
    else if (data[i] != '\r' && data[i] != '\n')
      parts.back() += static_cast<char>(data[i]);
  }
  for (std::size_t i = 0; i + 1 < parts.size() || i == 0; i += 3) {
    const std::string& addressee = parts[i];
    const std::string text = i + 1 < parts.size() ? parts[i + 1] : "";
    const std::string number = i + 2 < parts.size() ? parts[i + 2] : "";
    unsigned pick = static_cast<unsigned char>(addressee.empty() ? 0 : addressee[0]);
    std::string source = kSources[pick % 4];
    std::string to = (addressee + "         ").substr(0, 9);
    // The standard form, the legacy form, and the number as given or in one of the usual forms.
    bool legacy = pick & 4;
    std::string tail = (pick & 8) ? number : kNumbers[pick % 7] + number;
    std::string line = source + ">KITE" + (pick & 16 ? ",WIDE1-1" : "") + ":" +
                       (legacy ? "" : ":") + (pick & 32 ? addressee : to) + ":" + text + tail;
    kite::receive::ReceiveLine(w, line);
    w.clock().Sleep(pick & 64 ? 5 : 0.1);
    kite::messaging::RepeatLastAck(w);
    kite::messaging::TransmitPass(w, "");
    if (pick & 128) kite::messaging::AddOutgoingLine(w, "To " + to + ":" + text, true);
    const auto& m = w.msg;
    if (m.RxMsgCount < 0 || m.TxMsgCount < 0 || m.RxMsgCount + m.TxMsgCount > 40 ||
        m.BulletinCount < 0 || m.BulletinCount > 40)
      std::abort();
  }
  return 0;
}
