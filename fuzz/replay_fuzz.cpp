// Any bytes as a replay file or a keystroke script: the port never delivers more than the file
// held, whatever its pauses, and the script parser takes any byte without a fault.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  static const std::string path = "/tmp/kite_replay_fuzz_" + std::to_string(::getpid());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  kite::platform::SimClock clock({2024, 1, 1, 12, 0, 0});
  kite::platform::ReplayPort port(clock, path);
  port.Open(1200);
  std::string got;
  for (int i = 0; i < 200 && port.Waiting() >= 0; ++i) {
    clock.Sleep(0.37);
    got += port.ReadAll();
  }
  // Nothing is ever delivered that the file did not hold (bytes plus a CR a line), and what
  // is delivered is the file's lines in order, each followed by a CR.
  if (got.size() > text.size() + 1) __builtin_trap();
  std::string lines;
  for (const auto& item : kite::platform::ParseReplay(text))
    if (item.wait == 0) lines += item.line + "\r";
  if (lines.compare(0, got.size(), got) != 0) __builtin_trap();

  std::vector<kite::platform::ScriptItem> items;
  std::string error;
  kite::platform::ParseKeyScript(text, items, error);
  return 0;
}
