// The figure language interpreter over the painter.
#include "platform/figure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/kite_error.h"

namespace kite::platform {

namespace {

// Draws line figures from a string of one-letter commands. Draw takes the commands one by one from
// a Reader, which skips blanks, parses numbers and throws KiteError where the text is malformed.
// Relative moves pass through step, which turns and scales them, and all moves end in move_to,
// which draws the line and advances the pen. Pen positions stay fractional and are rounded just as
// they are handed to the screen.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFar = 1e7;

// Pixel of a pen coordinate. The pen keeps fractions so that turned figures close where they
// started; the tiny offset keeps a value computed as 4.9999999 on pixel 5.
int Round(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9) + 0.5 + 1e-9)); }

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  void SkipBlanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ';' || s_[i_] == '\t')) ++i_;
  }
  bool AtEnd() {
    SkipBlanks();
    return i_ >= s_.size();
  }
  // Has no bounds check of its own: call it only after AtEnd has returned false, which also leaves
  // the position on a character that is not blank.
  char Next() { return static_cast<char>(std::tolower(static_cast<unsigned char>(s_[i_++]))); }
  bool PeekSign() {
    SkipBlanks();
    return i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-');
  }
  // `c` must be given in lower case, since only the character from the text is folded.
  bool Accept(char c) {
    SkipBlanks();
    if (i_ < s_.size() && std::tolower(static_cast<unsigned char>(s_[i_])) == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // A number with an optional sign; `fallback` when there is none, an error when required.
  double Number(double fallback, bool required, std::string_view what) {
    SkipBlanks();
    std::size_t start = i_;
    if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
    std::size_t digits = i_;
    bool any_digit = false;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.'))
      any_digit |= s_[i_++] != '.';
    // Without a digit, a lone dot is an error at once. A lone sign is put back, so "u+" moves up
    // by 1 and Draw then rejects the '+' as a command.
    if (!any_digit) {
      if (i_ != digits) Fail(what);
      i_ = start;
      if (required) Fail(what);
      return fallback;
    }
    // Far beyond any screen, but small enough to stay exact in pixels.
    return std::clamp(std::strtod(std::string(s_.substr(start, i_ - start)).c_str(), nullptr),
                      -kFar, kFar);
  }
  [[noreturn]] void Fail(std::string_view what) const {
    throw KiteError(errclass::kIllegalFunction, "figure: " + std::string(what) + " at " +
                                                    std::to_string(i_) + " in \"" +
                                                    std::string(s_) + "\"");
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

void Draw(Screen& screen, FigurePen& pen, std::string_view commands) {
  Reader in(commands);
  bool no_draw = false, come_back = false;
  // Moves a pen by a figure step: turned, then its vertical part scaled.
  auto step = [&](double dx, double dy, double& tx, double& ty) {
    if (pen.angle % 360 != 0) {
      double a = pen.angle * kPi / 180;
      double c = std::cos(a), s = std::sin(a);
      // Screen y grows downwards, hence the signs: at 90 degrees, r10 gives rx = 0 and ry = -10,
      // which is up.
      double rx = dx * c + dy * s, ry = -dx * s + dy * c;
      dx = rx;
      dy = ry;
    }
    tx = pen.x + dx;
    ty = pen.y + dy * pen.aspect;
  };
  auto move_to = [&](double tx, double ty) {
    if (!no_draw) screen.Line(Round(pen.x), Round(pen.y), Round(tx), Round(ty), pen.colour);
    if (!come_back) {
      pen.x = tx;
      pen.y = ty;
    }
    // Both prefixes end with the move they modify. Colour, turn and fill commands in between leave
    // them set.
    no_draw = come_back = false;
  };
  while (!in.AtEnd()) {
    char c = in.Next();
    double tx, ty;
    switch (c) {
      case 'b':
        no_draw = true;
        break;
      case 'n':
        come_back = true;
        break;
      case 'u':
      case 'd':
      case 'l':
      case 'r':
      case 'e':
      case 'f':
      case 'g':
      case 'h': {
        double n = in.Number(1, false, "count");
        static constexpr std::string_view kLetters = "udlrefgh";
        static constexpr int kDx[] = {0, 0, -1, 1, 1, 1, -1, -1};
        static constexpr int kDy[] = {-1, 1, 0, 0, -1, 1, 1, -1};
        // The case labels and kLetters hold the same letters, so the search succeeds; e is index 4
        // and gives (1, -1), up and right.
        std::size_t k = kLetters.find(c);
        step(kDx[k] * n, kDy[k] * n, tx, ty);
        move_to(tx, ty);
        break;
      }
      case 'm': {
        // Must be asked before Number consumes the sign. Only the sign of x counts: m5,-3 is an
        // absolute point.
        bool relative = in.PeekSign();
        double x = in.Number(0, true, "x of m");
        if (!in.Accept(',')) in.Fail("comma of m");
        double y = in.Number(0, true, "y of m");
        if (relative) {
          step(x, y, tx, ty);
        } else {
          tx = x;
          ty = y;
        }
        move_to(tx, ty);
        break;
      }
      case 'c':
        // Keeps the low four bits, so 17 becomes 1 and -1 becomes 15.
        pen.colour = static_cast<int>(in.Number(0, true, "colour")) & 15;
        break;
      case 't':
        if (!in.Accept('a')) in.Fail("turn");
        pen.angle = static_cast<int>(in.Number(0, true, "angle")) % 360;
        break;
      case 'p': {
        int fill = static_cast<int>(in.Number(0, true, "fill colour"));
        if (!in.Accept(',')) in.Fail("comma of p");
        int border = static_cast<int>(in.Number(0, true, "border colour"));
        screen.Paint(Round(pen.x), Round(pen.y), fill, border);
        break;
      }
      default:
        in.Fail(std::string("command '") + c + "'");
    }
  }
  screen.pen.x = pen.x;
  screen.pen.y = pen.y;
}

void Draw(Screen& screen, std::string_view commands) {
  // Colour and turn reach the screen's pen only through the copy back, so those set before a
  // command that throws are lost.
  FigurePen pen = screen.pen;
  Draw(screen, pen, commands);
  screen.pen = pen;
}

}  // namespace kite::platform
