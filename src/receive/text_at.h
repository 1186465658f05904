#pragma once
// Reading a received line at 1-based positions: outside the line there is nothing, so a test
// for a character there is simply false.
#include <string_view>

namespace kite::receive {

// The character at position `pos`, or 0 outside the line.
inline char Ch(std::string_view s, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= s.size() ? s[pos - 1] : '\0';
}

// True when `text` stands at position `pos`.
inline bool TextAt(std::string_view s, int pos, std::string_view text) {
  if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return text.empty();
  return s.substr(pos - 1, text.size()) == text;
}

inline bool OneOf(char c, std::string_view set) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

}  // namespace kite::receive
