// The replay port: a file of monitor lines delivered at the speed of a serial line, read as it
// is delivered.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/files.h"
#include "platform/kite_error.h"
#include "platform/serial.h"

namespace kite::platform {

void ReplayPort::Write(std::string_view bytes) {
  if (!open_) throw KiteError(errclass::kBadFileNumber, "replay port is not open");
  written_ += bytes;
}

ReplayPort::ReplayPort(Clock& clock, std::string path) : clock_(clock), path_(std::move(path)) {}

std::vector<ReplayItem> ParseReplay(const std::string& text) {
  std::vector<ReplayItem> items;
  for (const auto& line : SplitLines(text)) {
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
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (f == nullptr) throw KiteError(errclass::kFileNotFound, "cannot open replay file " + path_);
  file_.reset(f);
  block_.clear();
  block_pos_ = 0;
  skip_lf_ = false;
  carry_.clear();
  chunk_ = {};
  have_chunk_ = false;
  chunk_pos_ = 0;
  pending_.clear();
  credit_ = 0;
  chars_per_second_ = baud > 0 ? baud / 10.0 : 960;
  clock_mark_ = clock_.Elapsed();
  open_ = true;
}

bool ReplayPort::NextLine(std::string_view& line) {
  carry_.clear();
  for (;;) {
    if (block_pos_ == block_.size()) {
      // After the end of the file there is nothing to fetch (and no block to make room for).
      std::size_t n = 0;
      if (file_) {
        block_.resize(1 << 16);
        n = std::fread(block_.data(), 1, block_.size(), file_.get());
      }
      block_.resize(n);
      block_pos_ = 0;
      if (n == 0) {
        file_.reset();
        // A last line without an end counts when it holds something.
        if (carry_.empty()) return false;
        carry_ += '\r';
        line = carry_;
        return true;
      }
    }
    if (skip_lf_) {
      skip_lf_ = false;
      if (block_[block_pos_] == '\n') {
        ++block_pos_;
        continue;
      }
    }
    // The first line end of either kind: a LF, or a CR before it.
    char* from = block_.data() + block_pos_;
    std::size_t rest = block_.size() - block_pos_;
    auto* lf = static_cast<char*>(std::memchr(from, '\n', rest));
    auto* cr = static_cast<char*>(std::memchr(from, '\r', lf ? lf - from : rest));
    char* stop = cr ? cr : lf;
    if (stop == nullptr) {
      carry_.append(from, rest);
      block_pos_ = block_.size();
      continue;
    }
    // Every line end reaches the program as a carriage return.
    *stop = '\r';
    std::size_t end = static_cast<std::size_t>(stop - block_.data());
    if (carry_.empty()) {
      line = std::string_view(from, end + 1 - block_pos_);
    } else {
      carry_.append(from, end + 1 - block_pos_);
      line = carry_;
    }
    block_pos_ = end + 1;
    if (cr) {
      if (block_pos_ < block_.size()) {
        if (block_[block_pos_] == '\n') ++block_pos_;
      } else {
        skip_lf_ = true;
      }
    }
    return true;
  }
}

bool ReplayPort::NextChunk() {
  std::string_view line;
  while (NextLine(line)) {
    if (line[0] == '~') {
      if (line.rfind("~wait ", 0) == 0) {
        // The number is read from a text of its own: the line's end must stop it.
        std::string number(line.substr(6, line.size() - 7));
        double s = std::strtod(number.c_str(), nullptr);
        if (s > 0) {
          chunk_ = {};
          wait_ = s;
          return true;
        }
      }
      continue;
    }
    chunk_ = line;
    wait_ = 0;
    return true;
  }
  chunk_ = {};
  return false;
}

void ReplayPort::Release(std::string& to) {
  double now = clock_.Elapsed();
  // No time has passed since the last accounting: it would find what it found then.
  if (now == clock_mark_) return;
  double dt = now - clock_mark_;
  clock_mark_ = now;
  credit_ += dt * chars_per_second_;
  for (;;) {
    if (!have_chunk_) {
      if (!NextChunk()) break;
      have_chunk_ = true;
      chunk_pos_ = 0;
    }
    if (chunk_.empty()) {
      // A pause spends line time without delivering anything.
      double need = wait_ * chars_per_second_;
      if (credit_ < need) {
        wait_ -= credit_ / chars_per_second_;
        credit_ = 0;
        return;
      }
      credit_ -= need;
      have_chunk_ = false;
      continue;
    }
    // Whole characters only: less than one waits for more time.
    if (credit_ < 1) return;
    std::size_t left = chunk_.size() - chunk_pos_;
    std::size_t n = credit_ >= static_cast<double>(left) ? left : static_cast<std::size_t>(credit_);
    to.append(chunk_.data() + chunk_pos_, n);
    chunk_pos_ += n;
    credit_ -= static_cast<double>(n);
    if (chunk_pos_ == chunk_.size()) have_chunk_ = false;
  }
  // Nothing more to deliver: do not bank time for later.
  credit_ = 0;
}

double ReplayPort::DueAt() {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!open_) return kNever;
  Release(pending_);
  if (!have_chunk_) {
    if (!NextChunk()) return kNever;
    have_chunk_ = true;
    chunk_pos_ = 0;
  }
  // What the line still needs beyond the time it has banked; a hair more, so that the last
  // character is whole when the time comes.
  const double chars =
      chunk_.empty() ? wait_ * chars_per_second_ : static_cast<double>(chunk_.size() - chunk_pos_);
  return clock_mark_ + std::max(0.0, chars - credit_) / chars_per_second_ + 1e-6;
}

int ReplayPort::Waiting() {
  if (!open_) return 0;
  Release(pending_);
  return static_cast<int>(pending_.size());
}

std::string ReplayPort::ReadAll() {
  if (!open_) return {};
  Release(pending_);
  std::string out;
  out.swap(pending_);
  return out;
}

bool ReplayPort::ReadInto(std::string& to) {
  if (!open_) return false;
  // Bytes released earlier come first; what the line carried since goes straight to `to`.
  std::size_t had = to.size();
  if (!pending_.empty()) {
    to += pending_;
    pending_.clear();  // its room stays for the next bytes
  }
  Release(to);
  return to.size() > had;
}

}  // namespace kite::platform
