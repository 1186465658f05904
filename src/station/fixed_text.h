#pragma once
// A fixed-width, blank-padded text field with 1-based columns. Every station record, path line,
// hourly count and status line is one of these; nothing indexes records with 0-based arithmetic.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kite::station {

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;

  FixedText() { data_.fill(' '); }
  FixedText(std::string_view s) { Assign(s); }  // NOLINT: records convert from text freely

  // Assigning pads with blanks or cuts at the width.
  FixedText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }

  void Assign(std::string_view s) {
    data_.fill(' ');
    std::copy_n(s.begin(), std::min(s.size(), N), data_.begin());
  }

  void Clear() { data_.fill(' '); }

  // The whole field, trailing blanks included.
  std::string Text() const { return std::string(data_.begin(), data_.end()); }
  std::string_view View() const { return std::string_view(data_.data(), N); }
  // The whole field without trailing blanks.
  std::string Trimmed() const {
    std::size_t n = N;
    while (n > 0 && data_[n - 1] == ' ') --n;
    return std::string(data_.begin(), data_.begin() + n);
  }

  // Character at 1-based column c; a column outside the field reads as a blank.
  char At(std::size_t c) const { return (c >= 1 && c <= N) ? data_[c - 1] : ' '; }
  void SetAt(std::size_t c, char ch) {
    if (c >= 1 && c <= N) data_[c - 1] = ch;
  }

  // Columns c.. c+len-1; a range past the end yields what exists (possibly nothing).
  std::string Cols(std::size_t c, std::size_t len) const {
    if (c < 1 || c > N || len == 0) return {};
    std::size_t n = std::min(len, N - c + 1);
    return std::string(data_.begin() + (c - 1), data_.begin() + (c - 1 + n));
  }
  // Columns c..N.
  std::string From(std::size_t c) const { return Cols(c, N); }
  // The same columns seen in place.
  std::string_view ColsView(std::size_t c, std::size_t len) const {
    if (c < 1 || c > N || len == 0) return {};
    return std::string_view(data_.data() + (c - 1), std::min(len, N - c + 1));
  }
  std::string_view FromView(std::size_t c) const { return ColsView(c, N); }

  // Writing at column c replaces characters from c to the end of the field (the rest blank).
  void Put(std::size_t c, std::string_view s) {
    if (c < 1 || c > N) return;
    std::size_t room = N - c + 1;
    std::size_t n = std::min(room, s.size());
    std::copy_n(s.begin(), n, data_.begin() + (c - 1));
    std::fill(data_.begin() + (c - 1 + n), data_.end(), ' ');
  }
  // Writing at column c with a length replaces exactly that many columns (padded or cut),
  // the rest of the field unchanged.
  void Put(std::size_t c, std::string_view s, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
      std::size_t col = c + i;
      if (col < 1 || col > N) continue;
      data_[col - 1] = i < s.size() ? s[i] : ' ';
    }
  }

  bool operator==(const FixedText& o) const { return data_ == o.data_; }
  bool operator==(std::string_view s) const { return View() == s; }

 private:
  std::array<char, N> data_;
};

}  // namespace kite::station
