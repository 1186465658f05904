// The replay port: the lines of a file delivered as a serial line would, with their pauses.
#include <cstdlib>

#include "platform/files.h"
#include "platform/kite_error.h"
#include "platform/serial.h"
#include "station/basic.h"

namespace kite::platform {

void ReplayPort::Write(std::string_view bytes) {
  if (!open_) throw KiteError(errclass::kBadFileNumber, "replay port is not open");
  written_ += bytes;
}

ReplayPort::ReplayPort(Clock& clock, std::string path) : clock_(clock), path_(std::move(path)) {}

std::vector<ReplayItem> ParseReplay(const std::string& text) {
  std::vector<ReplayItem> items;
  for (const auto& line : station::SplitLines(text)) {
    if (!line.empty() && line[0] == '~') {
      if (line.rfind("~wait ", 0) == 0) {
        double s = std::strtod(line.c_str() + 6, nullptr);
        if (s > 0) items.push_back({"", s});
      }
      continue;
    }
    items.push_back({line, 0});
  }
  return items;
}

void ReplayPort::Open(int baud) {
  std::string text;
  if (!ReadWholeFile(path_, text))
    throw KiteError(errclass::kFileNotFound, "cannot open replay file " + path_);
  chunks_.clear();
  for (const auto& item : ParseReplay(text)) {
    if (item.wait > 0)
      chunks_.push_back({"", item.wait});
    else
      chunks_.push_back({item.line + "\r", 0});
  }
  next_chunk_ = 0;
  chunk_pos_ = 0;
  pending_.clear();
  credit_ = 0;
  chars_per_second_ = baud > 0 ? baud / 10.0 : 960;
  clock_mark_ = clock_.Elapsed();
  open_ = true;
}

void ReplayPort::Release() {
  double now = clock_.Elapsed();
  double dt = now - clock_mark_;
  clock_mark_ = now;
  credit_ += dt * chars_per_second_;
  while (next_chunk_ < chunks_.size()) {
    Chunk& c = chunks_[next_chunk_];
    if (c.bytes.empty()) {
      // A pause spends line time without delivering anything.
      double need = c.wait * chars_per_second_;
      if (credit_ < need) {
        c.wait -= credit_ / chars_per_second_;
        credit_ = 0;
        return;
      }
      credit_ -= need;
      ++next_chunk_;
      continue;
    }
    std::size_t left = c.bytes.size() - chunk_pos_;
    std::size_t can = static_cast<std::size_t>(credit_);
    if (can == 0) return;
    std::size_t n = std::min(left, can);
    pending_.append(c.bytes, chunk_pos_, n);
    chunk_pos_ += n;
    credit_ -= static_cast<double>(n);
    if (chunk_pos_ == c.bytes.size()) {
      ++next_chunk_;
      chunk_pos_ = 0;
    }
  }
  // Nothing more to deliver: do not bank time for later.
  credit_ = 0;
}

int ReplayPort::Waiting() {
  if (!open_) return 0;
  Release();
  return static_cast<int>(pending_.size());
}

std::string ReplayPort::ReadAll() {
  if (!open_) return {};
  Release();
  std::string out;
  out.swap(pending_);
  return out;
}

}  // namespace kite::platform
