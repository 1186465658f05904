#pragma once
// The 9-character key of a station or status line: a call padded with blanks (or cut) to 9,
// held in place without building a text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kite::station {

struct CallKey {
  std::array<char, 9> text;

  // The first nine characters of a call, blanks after a shorter one.
  static CallKey Of(std::string_view call) {
    CallKey k;
    std::size_t n = std::min<std::size_t>(call.size(), 9);
    std::copy_n(call.begin(), n, k.text.begin());
    std::fill(k.text.begin() + static_cast<std::ptrdiff_t>(n), k.text.end(), ' ');
    return k;
  }
  // The key a fixed-width line carries in its columns 1-9.
  static CallKey At(const char* columns) {
    CallKey k;
    std::memcpy(k.text.data(), columns, 9);
    return k;
  }

  std::string_view View() const { return std::string_view(text.data(), text.size()); }
  // A small number spread over the keys, the same for equal keys.
  std::uint8_t Hash() const {
    std::uint64_t head;
    std::memcpy(&head, text.data(), 8);
    std::uint64_t h = (head ^ static_cast<unsigned char>(text[8])) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint8_t>(h >> 56);
  }
  bool operator==(const CallKey& o) const {
    return std::memcmp(text.data(), o.text.data(), 9) == 0;
  }
};

}  // namespace kite::station
