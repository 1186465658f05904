#pragma once
// The text and number helpers the station's procedures lean on, with the out-of-range rules of
// the BASIC they were first written in: reads outside a text give what exists, never a fault.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kite::station {

// The reading behind Val, for any text.
double ReadNumber(std::string_view s);
inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Numeric value of the leading number of a text. Blanks are skipped, "&H"/"&O" read hex and
// octal; a text without a leading number is 0.
inline double Val(std::string_view s) {
  // A short field of digits with at most one point and nothing else, the commonest reading
  // (time stamps, degrees, minutes), is read at once: the digits as a whole number over a power
  // of ten, the correctly rounded value the full reading gives.
  if (!s.empty() && s.size() <= 3) {  // time stamps and degrees: whole numbers
    unsigned v = 0;
    bool digits = true;
    for (char c : s) {
      digits = digits && c >= '0' && c <= '9';
      v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (digits) return v;
  }
  if (!s.empty() && s.size() <= 14) {
    unsigned long long m = 0;
    int after = -1;  // digits after the point; -1 without a point
    bool any = false;
    std::size_t k = 0;
    for (; k < s.size(); ++k) {
      char c = s[k];
      if (c >= '0' && c <= '9') {
        m = m * 10 + static_cast<unsigned>(c - '0');
        any = true;
        if (after >= 0) ++after;
      } else if (c == '.' && after < 0) {
        after = 0;
      } else {
        break;
      }
    }
    if (k == s.size() && any)
      return after > 0 ? static_cast<double>(m) / kPowersOfTen[after] : static_cast<double>(m);
  }
  return ReadNumber(s);
}

// 1-based position of `needle` in `hay` at or after `start`; 0 when absent.
inline int Instr(int start, std::string_view hay, std::string_view needle) {
  if (start < 1) start = 1;
  if (hay.empty() || static_cast<std::size_t>(start) > hay.size()) return 0;
  if (needle.empty()) return start;
  std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t p = needle.size() == 1 ? hay.find(needle[0], from) : hay.find(needle, from);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}
inline int Instr(std::string_view hay, std::string_view needle) { return Instr(1, hay, needle); }

// The character at 1-based position `pos`, or code 0 outside the text; its code 0..255.
inline char Ch(std::string_view s, int pos) {
  return pos >= 1 && static_cast<std::size_t>(pos) <= s.size() ? s[pos - 1] : '\0';
}
inline int CodeAt(std::string_view s, int pos) { return static_cast<unsigned char>(Ch(s, pos)); }
// True when `text` stands at 1-based position `pos` (outside the text only an empty one does).
inline bool TextAt(std::string_view s, int pos, std::string_view text) {
  if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return text.empty();
  if (!text.empty() && s[pos - 1] != text[0]) return false;
  return s.substr(pos - 1, text.size()) == text;
}
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// True when `c` is one of the characters of `set` (code 0 never is).
inline bool OneOf(char c, std::string_view set) {
  if (c == '\0') return false;
  for (char m : set)
    if (m == c) return true;
  return false;
}
// The capital of a small letter; any other character as it is.
inline char Caps(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
// 1-based position of the first character at or after `start` that is `capital` once read in
// capitals (what Instr(start, UCase(hay), capital) gives); 0 when absent.
inline int InstrCaps(int start, std::string_view hay, char capital) {
  for (std::size_t i = start < 1 ? 0 : static_cast<std::size_t>(start - 1); i < hay.size(); ++i)
    if (Caps(hay[i]) == capital) return static_cast<int>(i) + 1;
  return 0;
}
// True when the text, its small letters read as capitals, is `caps` (what UCase(s) == caps
// tells, without the copy).
inline bool SameInCaps(std::string_view s, std::string_view caps) {
  if (s.size() != caps.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (Caps(s[i]) != caps[i]) return false;
  return true;
}

// Characters from 1-based `start`, at most `len` of them (all when len < 0).
std::string Mid(std::string_view s, int start, int len = -1);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// The same characters as Mid, Left and Right, seen in place.
inline std::string_view MidView(std::string_view s, int start, int len = -1) {
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > s.size() || len == 0) return {};
  std::size_t from = static_cast<std::size_t>(start - 1);
  return s.substr(from, len < 0 ? std::string_view::npos : static_cast<std::size_t>(len));
}
inline std::string_view LeftView(std::string_view s, int n) {
  return n <= 0 ? std::string_view{} : s.substr(0, static_cast<std::size_t>(n));
}
// The text without its trailing blanks, seen in place (what RTrim copies).
inline std::string_view RTrimView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}
inline std::string_view RightView(std::string_view s, int n) {
  if (n <= 0) return {};
  std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), s.size());
  return s.substr(s.size() - k);
}

// The number text of a value: a blank before a non-negative number, "-" before a negative one,
// the shortest single-precision form (".5", "38.98", "1E+07").
std::string Str(double v);
// The same without the sign blank (the form numbers take in written files).
std::string NumText(double v);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Trim(std::string_view s);
std::string Space(int n);
std::string StringOf(int n, char c);
// Character code of the first character, 0 for an empty text.
int Asc(std::string_view s);
std::string Chr(int code);
// Whole part (towards minus infinity) and truncation.
long Int(double v);
long Fix(double v);
// Whole number with leading zeros to `width` digits.
std::string ZeroPad(long v, int width);
// VAL of a text as a float, held within what a float can hold.
float FloatVal(std::string_view s);
// Field n (1-based) of a comma-separated line; empty past the last one.
std::string_view Field(std::string_view line, int n);

}  // namespace kite::station
