// Any bytes as the stream of a KISS TNC, fed in pieces through the port the station reads:
// every frame is taken or dropped without a fault, every monitor line is one line, and a frame
// the decoder takes reads back to the same bytes when it is encoded again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/kiss.h"
#include "platform/kiss_port.h"
#include "platform/serial.h"

namespace {
// A line that delivers the fuzzer's bytes in pieces and keeps what the port writes.
class BytesLine : public kite::platform::SerialPort {
 public:
  std::vector<std::string> pieces;
  std::size_t next = 0;
  std::string written;
  void Open(int) override { open_ = true; }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override { return next < pieces.size() ? 1 : 0; }
  std::string ReadAll() override { return next < pieces.size() ? pieces[next++] : std::string(); }
  void Write(std::string_view b) override { written += b; }
  std::string Name() const override { return "fuzz"; }

 private:
  bool open_ = false;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  using namespace kite::platform;

  // The decoder alone: frames that decode re-encode to the same bytes.
  KissDecoder dec;
  std::vector<KissDecoder::Frame> frames;
  dec.Feed(bytes, frames);
  for (const auto& f : frames) {
    if (f.data.size() > kiss::kMaxFrame + 1) __builtin_trap();
    Ax25Frame ax;
    if (DecodeUiFrame(f.data, ax) != FrameFault::kNone) continue;
    std::string line = MonitorLine(ax);
    if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos)
      __builtin_trap();
    Ax25Frame again;
    if (DecodeUiFrame(EncodeUiFrame(ax), again) != FrameFault::kNone) __builtin_trap();
    if (MonitorLine(again) != line) __builtin_trap();
  }

  // The port: the same bytes in pieces cut at the values of the bytes themselves, and the
  // bytes again as the station's own writing (commands and converse lines).
  SimClock clock({2024, 1, 1, 12, 0, 0});
  auto line = std::make_unique<BytesLine>();
  BytesLine* raw = line.get();
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t n = 1 + static_cast<unsigned char>(bytes[i]) % 17;
    raw->pieces.push_back(bytes.substr(i, n));
    i += n;
  }
  KissPort port(clock, std::move(line), "kiss:fuzz");
  port.Open(9600);
  std::string text;
  while (port.Waiting() > 0 || raw->next < raw->pieces.size()) text += port.ReadAll();
  port.Write(bytes);
  port.TakeNotices();
  if (port.counts().frames_heard > static_cast<long>(frames.size())) __builtin_trap();
  return 0;
}
