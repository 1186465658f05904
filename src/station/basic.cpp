// The text and number helpers (VAL, INSTR, MID, LEFT, RIGHT and the like) with their BASIC
// out-of-range rules.
#include "station/basic.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "station/settings.h"

namespace kite::station {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// Reads the number at the front of a text and stops at the first character that cannot belong to
// it; no number gives 0. Blanks inside are skipped, so "1 2" reads as 12. Short decimals take the
// exact path, and the rest are rebuilt for strtod.
double ReadNumber(std::string_view s) {
  std::size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && IsBlank(s[i])) ++i;
  };
  skip();
  if (i + 1 < s.size() && s[i] == '&') {
    char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
    int base = k == 'H' ? 16 : (k == 'O' ? 8 : 0);
    // "&" counts only with H or O behind it: "&H1F" gives 31, "&X1" gives 0.
    if (base == 0) return 0;
    i += 2;
    long v = 0;
    for (; i < s.size(); ++i) {
      if (IsBlank(s[i])) continue;
      int d = std::isdigit(static_cast<unsigned char>(s[i]))
                  ? s[i] - '0'
                  : (std::isxdigit(static_cast<unsigned char>(s[i])) && base == 16
                         ? std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 10
                         : -1);
      if (d < 0 || d >= base) break;
      v = v * base + d;
      // Stops the growth of the value: at most eight significant hexadecimal digits are taken.
      if (v > 0xFFFFFFFL) break;
    }
    return static_cast<double>(v);
  }
  // Plain decimal numbers (no exponent, at most 15 digits after any leading zeros, at most 22
  // after the point) are read exactly without building a text: the digits as a whole number
  // divided by a power of ten is the correctly rounded value, as the full reading gives.
  {
    // A separate index, because the full reading further down must start again from `i` when this
    // path gives up.
    std::size_t j = i;
    bool negative = false;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) negative = s[j++] == '-';
    std::uint64_t m = 0;
    int after = 0;
    bool any = false, point = false, exact = true;
    for (; j < s.size(); ++j) {
      char c = s[j];
      if (c >= '0' && c <= '9') {
        // Tested before the multiplication: at this size `m` already has 15 digits, and another
        // would make 16.
        if (m >= 100000000000000ull) {  // more than 15 significant digits
          exact = false;
          break;
        }
        m = m * 10 + static_cast<unsigned>(c - '0');
        any = true;
        if (point) ++after;
      } else if (c == '.' && !point) {
        point = true;
      } else if (!IsBlank(c)) {
        break;
      }
    }
    if (exact && j < s.size() && (s[j] == 'E' || s[j] == 'e' || s[j] == 'D' || s[j] == 'd'))
      exact = false;
    if (exact && after <= 22) {
      if (!any) return 0;
      // "12.50" gives m = 1250 and after = 2, so 1250 / 100 = 12.5.
      double v = static_cast<double>(m) / kPowersOfTen[after];
      return negative ? -v : v;
    }
  }
  // The number is copied without its blanks, since strtod would stop at the first one.
  std::string num;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) num += s[i++];
  bool digits = false, dot = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (IsBlank(c)) continue;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      num += c;
      digits = true;
    } else if (c == '.' && !dot) {
      num += c;
      dot = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // An exponent counts only when digits follow it.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    // Both E and D become "e", the only one of the two that strtod knows.
    std::string ex = "e";
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ex += s[j++];
    std::size_t start = ex.size();
    // The size limit caps the exponent at five characters, sign included; further digits are
    // dropped.
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])) && ex.size() < 6)
      ex += s[j++];
    if (ex.size() > start) num += ex;
  }
  double v = std::strtod(num.c_str(), nullptr);
  // An exponent too large for a double makes strtod return infinity: "1E999" reads as 0.
  if (!std::isfinite(v)) return 0;
  return v;
}

float FloatVal(std::string_view s) {
  double v = Val(s);
  // Clamped first, because converting a double beyond the range of float is undefined.
  return static_cast<float>(v > 1e30 ? 1e30 : v < -1e30 ? -1e30 : v);
}

// Fields count from 1, and one past the last comma is empty: field 2 of "a,b,c" is "b". The result
// is a view into `line`, so it must not outlive that text.
std::string_view Field(std::string_view line, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    std::size_t c = line.find(',', start);
    if (c == std::string_view::npos) return {};
    start = c + 1;
  }
  std::size_t c = line.find(',', start);
  return line.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start);
}

std::string Mid(std::string_view s, int start, int len) {
  // A start below 1 moves to 1 without shortening `len`. A negative `len` means the rest of the
  // text.
  if (start < 1) start = 1;
  if (static_cast<std::size_t>(start) > s.size() || len == 0) return {};
  std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t n = len < 0 ? s.size() - from : std::min<std::size_t>(len, s.size() - from);
  return std::string(s.substr(from, n));
}

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, std::min<std::size_t>(n, s.size())));
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  std::size_t k = std::min<std::size_t>(n, s.size());
  return std::string(s.substr(s.size() - k));
}

// Rounds to single precision and writes at most seven significant digits: 0.5 gives ".5", and
// 10000000 gives "1E+07".
std::string NumText(double v) {
  float f = static_cast<float>(v);
  if (!std::isfinite(f)) f = 0;
  // Catches negative zero as well, which would otherwise print as "-0".
  if (f == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
  std::string t = buf;
  // Exponent as E+07 / E-05 with two digits, and no leading zero before the point.
  std::size_t e = t.find('E');
  if (e != std::string::npos) {
    std::string mant = t.substr(0, e), ex = t.substr(e + 1);
    char sign = ex[0];
    std::string digits = ex.substr(1);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    t = mant + "E" + sign + digits;
  }
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
  return t;
}

std::string Str(double v) {
  std::string t = NumText(v);
  // A number that is not negative gets a blank in the place of the sign.
  return t[0] == '-' ? t : " " + t;
}

// Changes a to z only, so other bytes, such as the degree sign 248, stay as they are and positions
// match those in the original.
std::string UCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

std::string LTrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  // Only spaces go; tabs and line ends stay, unlike in ReadNumber.
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Space(int n) { return n > 0 ? std::string(n, ' ') : std::string(); }
std::string StringOf(int n, char c) { return n > 0 ? std::string(n, c) : std::string(); }

// Unsigned, so codes above 127 do not come out negative.
int Asc(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }
std::string Chr(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

namespace {
// A whole number as a long: beyond its range the nearest end, and 0 for a value that is no
// number, instead of undefined behaviour.
long ToLong(double v) {
  // Only a NaN differs from itself.
  if (!(v == v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<long>::max();
  if (v <= -9.2e18) return std::numeric_limits<long>::min();
  return static_cast<long>(v);
}
}  // namespace

// Int rounds down and Fix cuts towards zero: -2.5 gives -3 and -2.
long Int(double v) { return ToLong(std::floor(v)); }
long Fix(double v) { return ToLong(std::trunc(v)); }

// The width includes a minus sign, so -5 in three places is "-05". A longer number is not cut to
// the width.
std::string ZeroPad(long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*ld", width, v);
  return buf;
}

}  // namespace kite::station
