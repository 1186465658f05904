#pragma once
// A short text kept in place: a label or a marker that is set several times for every received
// line. Setting it copies the characters, without the general string machinery; a text longer
// than the room is cut.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace kite::station {

template <std::size_t N>
class ShortText {
 public:
  ShortText() = default;
  ShortText(std::string_view s) { assign(s); }  // NOLINT: set from any text
  ShortText& operator=(std::string_view s) { return assign(s); }

  ShortText& assign(std::string_view s) {
    size_ = std::min(s.size(), N);
    std::memmove(data_, s.data(), size_);
    return *this;
  }
  ShortText& append(std::string_view s) {
    std::size_t n = std::min(s.size(), N - size_);
    std::memmove(data_ + size_, s.data(), n);
    size_ += n;
    return *this;
  }
  void clear() { size_ = 0; }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return std::string_view(data_, size_); }
  operator std::string_view() const { return view(); }  // NOLINT: read as text anywhere
  std::string str() const { return std::string(view()); }

  friend bool operator==(const ShortText& a, std::string_view b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& o, const ShortText& t) { return o << t.view(); }

 private:
  char data_[N];
  std::size_t size_ = 0;
};

}  // namespace kite::station
