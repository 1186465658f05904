#pragma once
// Passes everything to a real port and notes the program time of every write, so that a test
// can measure the pacing of the TNC dialogue on the clock the station uses.
#include <memory>
#include <string>
#include <vector>

#include "platform/serial.h"

namespace kite::testing {

class TimedPort : public platform::SerialPort {
 public:
  TimedPort(platform::Clock& clock, std::unique_ptr<platform::SerialPort> inner)
      : clock_(clock), inner_(std::move(inner)) {}
  struct Write_ {
    double at;
    std::string bytes;
  };
  void Open(int baud) override { inner_->Open(baud); }
  void Close() override { inner_->Close(); }
  bool IsOpen() const override { return inner_->IsOpen(); }
  int Waiting() override { return inner_->Waiting(); }
  std::string ReadAll() override { return inner_->ReadAll(); }
  void Write(std::string_view bytes) override {
    writes.push_back({clock_.Elapsed(), std::string(bytes)});
    inner_->Write(bytes);
  }
  int WaitFd() const override { return inner_->WaitFd(); }
  std::string Name() const override { return inner_->Name(); }
  std::vector<Write_> writes;

 private:
  platform::Clock& clock_;
  std::unique_ptr<platform::SerialPort> inner_;
};

}  // namespace kite::testing
