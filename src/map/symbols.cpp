// Drawing one symbol: remaps, overlay glyphs, accent pens, rotation by course, the service
// signs, the area figures; the cursor pointer capture and the two symbol data files.
#include "map/symbols.h"

#include <algorithm>
#include <cmath>

#include "map/symbol_figures.h"
#include "map/view.h"
#include "persist/install_tree.h"
#include "platform/figure.h"
#include "platform/files.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"

namespace kite::map {

namespace {

using platform::Screen;

constexpr const char* kGlyphFile = "SYSTEM\\CHARS.SYS";
constexpr const char* kNamesFile = "system\\Symbols.145";
constexpr int kGlyphCount = 37;

// The services drawn on a blue sign, by table ('/' primary, '\' alternate).
constexpr const char* kPrimarySigns = "(AHh?wt$";
constexpr const char* kAlternateSigns = "9PRr?X";
constexpr const char* kBlueSign = "c1bd5l7u10r14d10l7bu5";

// Figure pixel of a screen coordinate; far or undefined values stay far off the screen.
int Px(double v) {
  if (!(v == v)) return -30000;
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

int PenColour(int pen, const Accents& a) {
  switch (pen) {
    case kPenOutline:
      return a.outline;
    case kPenRed:
      return a.red;
    case kPenWhite:
      return a.white;
    case kPenYellow:
      return a.yellow;
    default:
      return pen & 15;
  }
}

// A stroke string with its pens written as colour numbers.
std::string Expand(const char* strokes, const Accents& a) {
  std::string out;
  for (const char* p = strokes; *p; ++p) {
    if (p[0] == '{' && p[1] && p[2] == '}') {
      int c = p[1] == 'K' ? a.outline : p[1] == 'R' ? a.red : p[1] == 'W' ? a.white : a.yellow;
      out += std::to_string(c);
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

// The lines of a text file without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

// Circles of the figures look round on the monitor in either screen height: their height is
// scaled by the screen's aspect as every vertical move of a figure is, so that a glyph drawn
// inside a circle stays inside it on a 200-line screen too.
double CircleAspect(const station::World& w) { return 0.75 * w.display.AspectY; }

struct Drawer {
  station::World& w;
  Screen& scr;
  platform::FigurePen pen;
  Accents acc;
  double x, y;

  Drawer(station::World& world, Screen& screen, double cx, double cy, int colour)
      : w(world), scr(screen), acc(AccentsOf(colour)), x(cx), y(cy) {
    pen.x = x;
    pen.y = y;
    pen.colour = colour & 15;
    pen.angle = 0;
    pen.aspect = w.display.AspectY;
  }

  void Strokes(const std::string& s) { platform::Draw(scr, pen, s); }

  void Parts(const Figure& f, int turn) {
    for (const auto& part : f) {
      switch (part.kind) {
        case FigurePart::kStrokes: {
          // Each stroke part starts at the centre, unturned; the pen colour carries on.
          pen.x = x;
          pen.y = y;
          pen.angle = 0;
          std::string s = Expand(part.strokes, acc);
          if (turn != 0) s = "TA" + std::to_string(turn) + s;
          Strokes(s);
          break;
        }
        case FigurePart::kCircle: {
          int cx = Px(x + part.dx), cy = Px(y + part.dy * pen.aspect);
          int c = PenColour(part.colour, acc);
          scr.Circle(cx, cy, part.radius, c, CircleAspect(w));
          if (part.fill != kNoFill) scr.Paint(cx, cy, PenColour(part.fill, acc), c);
          // As after any circle, the figure goes on from its centre.
          pen.x = cx;
          pen.y = cy;
          break;
        }
        case FigurePart::kGlyph:
          Glyph(part.radius, "c" + std::to_string(PenColour(part.colour, acc)) + "b");
          break;
      }
    }
  }

  // An overlay glyph, started one pixel right of the centre, unturned.
  void Glyph(int index, const std::string& overlay_pen) {
    const auto& glyphs = w.symbols.OverlayGlyphs;
    if (index < 0 || index >= static_cast<int>(glyphs.size())) return;
    pen.x = Px(x) + 1;
    pen.y = Px(y);
    pen.angle = 0;
    Strokes(overlay_pen + glyphs[index]);
  }
};

void DrawArea(station::World& w, float y1, float x1, float x, float y, int colour, int width) {
  auto& scr = w.screen();
  int shape = colour % 10, c = (colour / 10) & 15;
  switch (shape) {
    case 0:
    case 5:
      scr.Circle(Px(x), Px(y), Px(std::fabs(x1 - x)), c, CircleAspect(w));
      break;
    case 1:
    case 3:
    case 6:
    case 8:
      if (width == 0) {
        scr.Line(Px(x1), Px(y1), Px(x), Px(y), c);
      } else {
        // A corridor: two lines either side of the centre line, square to it on the monitor.
        double t = std::atan2((y1 - y) * 1.21905, x - x1);
        double ox = width * std::sin(t) * 1.21905, oy = width * std::cos(t) / 1.21905;
        for (int side : {-1, 1})
          scr.Line(Px(x1 + side * ox), Px(y1 + side * oy), Px(x + side * ox), Px(y + side * oy), c);
      }
      break;
    case 4:
      scr.Box(Px(x1), Px(y1), Px(x), Px(y), c);
      break;
    default:
      break;
  }
}

}  // namespace

int OverlayValue(char table) {
  if (table >= 'A' && table <= 'Z') return table - 54;
  if (table >= '1' && table <= '9') return table - '0';
  if (table == '0') return 10;
  if (table == '\\') return 0;
  return -1;
}

bool IsOverlayCode(char code) { return station::OneOf(code, kOverlayCodes); }

bool IsOverlayCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

Remapped RemapSymbol(std::string_view symbol) {
  Remapped r;
  r.table = symbol.size() > 0 ? symbol[0] : ' ';
  r.code = symbol.size() > 1 ? symbol[1] : ' ';
  if (r.table != '/') return r;
  char c = r.code;
  if (c == 'T') {
    r.code = 'V';
  } else if (c >= '0' && c <= '9') {
    r.table = c;
    r.code = '0';
  } else if (station::OneOf(c, "BDFIJ")) {
    r.table = c;
    r.code = 'A';
  } else if (c == '&') {
    r.table = 'G';
  } else if (c == 'z') {
    r.code = '+';
    r.shelter_box = true;
  }
  return r;
}

Accents AccentsOf(int colour) {
  Accents a{colour & 15, 12, 15, 14};
  if (colour == 8) {
    a.red = a.white = a.yellow = 8;
  } else if (colour == 14) {
    a.white = 14;
  }
  return a;
}

int RotationOf(float course) {
  if (!(course == course) || std::fabs(course) > 1e6f) return 0;
  int a = static_cast<int>(std::floor(-course));
  if (a > 0 || a < -360) a = 0;
  return a;
}

bool TurnsWithCourse(char table, char code) {
  return station::OneOf(code, ">s^n") || (table == '/' && code == '\\');
}

namespace {

// Draws the figure of a remapped symbol centred at (x, y) on a screen.
void DrawFigure(station::World& w, Screen& scr, const Remapped& r, int turn, double x, double y,
                int colour) {
  int ov = OverlayValue(r.table);
  int k = colour;
  Drawer d(w, scr, x, y, k);

  if (ov != -1 && IsOverlayCode(r.code)) {
    std::string overlay_pen = "c0b";
    if (r.code == '/') {
      // A small disc: the symbol colour becomes its border colour and the glyph is white.
      k = 4;
      d.acc = AccentsOf(k);
      overlay_pen = "c15b";
    } else if (r.code == 'c') {
      overlay_pen = "c4b";
    } else if ((r.code == 'W' || r.code == '_') && k == 9) {
      overlay_pen = "c15b";
    }
    if (w.display.DisplayModeNumber == 2) overlay_pen = "c0b";
    d.Parts(AlternateFigure(r.code), turn);
    // The blue disc of "c" is already filled; every other figure is filled in its own colour
    // so that the glyph stands out.
    if (r.code != 'c') scr.Paint(Px(x), Px(y) - 1, k & 15, k & 15);
    d.Glyph(ov, overlay_pen);
    return;
  }

  bool primary = r.table == '/';
  if (r.shelter_box) d.Strokes("c" + std::to_string(k & 15) + "bl5u5r10d10l10u5br5");
  if (station::OneOf(r.code, primary ? kPrimarySigns : kAlternateSigns)) {
    d.Strokes(kBlueSign);
    scr.Paint(Px(x), Px(y), 1, 1);
    d.pen.x = x;
    d.pen.y = y;
    // The figure goes over the sign in the white accent.
    d.pen.colour = d.acc.white;
  }
  d.Parts(primary ? PrimaryFigure(r.code) : AlternateFigure(r.code), turn);
}

// A figure is drawn once for each symbol, colour, turn and screen height on a scratch page and
// kept as the pixels it set; a plot then copies those pixels, which is many times quicker than
// reading the strokes again for each of 170 stations. Drawn alone, a figure's fills are bounded
// by its own outline only, never by a map line that crosses it.
constexpr int kCanvas = 96, kCanvasCentre = 48;
constexpr std::size_t kMaxSprites = 4096;

std::uint64_t SpriteKey(const station::World& w, const Remapped& r, int turn, int colour) {
  float thousandths = std::clamp(w.display.AspectY * 1000 + 0.5f, 0.0f, 1e9f);
  auto aspect = static_cast<std::uint64_t>(thousandths) & 0xFFF;
  auto mode = static_cast<std::uint64_t>(w.display.DisplayModeNumber) & 0xF;
  return static_cast<std::uint64_t>(static_cast<unsigned char>(r.table)) |
         static_cast<std::uint64_t>(static_cast<unsigned char>(r.code)) << 8 |
         static_cast<std::uint64_t>(r.shelter_box) << 16 |
         static_cast<std::uint64_t>(colour & 0xFF) << 17 |
         static_cast<std::uint64_t>(turn + 360) << 25 | mode << 35 | aspect << 39;
}

const SymbolSprite& SpriteOf(station::World& w, const Remapped& r, int turn, int colour) {
  auto& cache = w.symbols.Sprites;
  std::uint64_t key = SpriteKey(w, r, turn, colour);
  if (const SymbolSprite* kept = cache.Find(key)) return *kept;
  if (cache.size() >= kMaxSprites) cache.clear();
  if (!w.symbols.SpriteCanvas) {
    w.symbols.SpriteCanvas = std::make_unique<Screen>();
    w.symbols.SpriteCanvas->SetMode(9);
  }
  Screen& canvas = *w.symbols.SpriteCanvas;
  canvas.SetClip(0, 0, kCanvas - 1, kCanvas - 1);
  // Drawn on black and on a second colour that no outline or fill uses: a pixel the figure
  // set is the same on both.
  int second = 3;
  for (int c : {3, 5, 6, 7, 9, 10, 11, 13})
    if (c != (colour & 15)) {
      second = c;
      break;
    }
  std::vector<std::uint8_t> on_black(static_cast<std::size_t>(kCanvas) * kCanvas);
  for (int bg : {0, second}) {
    canvas.FillBox(0, 0, kCanvas - 1, kCanvas - 1, bg);
    DrawFigure(w, canvas, r, turn, kCanvasCentre, kCanvasCentre, colour);
    const auto& fb = canvas.target();
    for (int y = 0; y < kCanvas; ++y)
      for (int x = 0; x < kCanvas; ++x) {
        auto& b = on_black[static_cast<std::size_t>(y) * kCanvas + x];
        std::uint8_t c = fb.at(x, y);
        if (bg == 0)
          b = c;
        else if (c != b)
          b = 0xFF;  // not set by the figure
      }
  }
  std::vector<SymbolSprite::Run> runs;
  for (int y = 0; y < kCanvas; ++y)
    for (int x = 0; x < kCanvas;) {
      std::uint8_t c = on_black[static_cast<std::size_t>(y) * kCanvas + x];
      int start = x;
      while (x < kCanvas && on_black[static_cast<std::size_t>(y) * kCanvas + x] == c) ++x;
      if (c != 0xFF)
        runs.push_back({static_cast<std::int16_t>(start - kCanvasCentre),
                        static_cast<std::int16_t>(y - kCanvasCentre),
                        static_cast<std::int16_t>(x - start), c});
    }
  SymbolSprite sprite;
  sprite.pixels = platform::PackRuns(std::move(runs));
  return cache.Insert(key, std::move(sprite));
}

}  // namespace

void DrawSymbol(station::World& w, std::string_view symbol, float course, float x1, float x,
                float y, int colour, int width, std::string_view /*label*/) {
  Remapped r = RemapSymbol(symbol);
  if (OverlayValue(r.table) != -1 && r.code == 'l') {
    DrawArea(w, course, x1, x, y, colour, width);
    return;
  }
  int turn = TurnsWithCourse(r.table, r.code) ? RotationOf(course) : 0;
  auto& scr = w.screen();
  if (colour < 0 || colour > 255) {
    DrawFigure(w, scr, r, turn, x, y, colour);
    return;
  }
  const SymbolSprite& sprite = SpriteOf(w, r, turn, colour);
  int ix = Px(x), iy = Px(y);
  scr.FillRuns(ix, iy, sprite.pixels);
  scr.pen.x = ix;
  scr.pen.y = iy;
}

void LoadOverlayGlyphs(station::World& w) {
  std::string text;
  if (!platform::ReadWholeFile(persist::TreePath(w, kGlyphFile), text)) {
    w.error.CurrentFileName = kGlyphFile;
    station::ReportOnce(
        w, std::string(kGlyphFile) + ": file not found, overlay characters are not drawn");
    throw KiteError(errclass::kFileNotFound, "cannot open SYSTEM\\CHARS.SYS");
  }
  std::vector<std::string> lines = Lines(text);
  // A file cut short leaves the characters after its end blank.
  int short_at =
      static_cast<int>(lines.size()) < kGlyphCount ? static_cast<int>(lines.size()) + 1 : 0;
  lines.resize(kGlyphCount);
  // A glyph the figure language cannot draw is left out here, so that a damaged line costs
  // its glyph and not an error on every symbol drawn.
  Screen scratch;
  int first_bad = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    try {
      platform::FigurePen pen;
      platform::Draw(scratch, pen, "c0b" + lines[i]);
    } catch (const KiteError&) {
      lines[i].clear();
      if (first_bad == 0) first_bad = static_cast<int>(i) + 1;
    }
  }
  if (first_bad == 0) first_bad = short_at;
  if (first_bad != 0) {
    std::string said = std::string(kGlyphFile) + ": line " + std::to_string(first_bad) +
                       " unreadable, its overlay character is left blank";
    station::Notice(w, station::NoticeArea::kAbovePrompt, said, 12);
    station::ReportOnce(w, said);
  }
  w.symbols.OverlayGlyphs = std::move(lines);
  w.symbols.Sprites.clear();
}

void LoadSymbolNames(station::World& w) {
  if (w.symbols.SymbolNamesLoaded) return;
  std::string text;
  if (!platform::ReadWholeFile(persist::TreePath(w, kNamesFile), text)) {
    w.error.CurrentFileName = kNamesFile;
    throw KiteError(errclass::kFileNotFound, "cannot open system\\Symbols.145");
  }
  auto& names = w.symbols.SymbolNames;
  names.clear();
  for (auto& line : Lines(text)) {
    if (line.empty()) continue;
    if (static_cast<int>(names.size()) >= kMaxSymbolNames) break;
    names.push_back(line);
  }
  w.symbols.SymbolNamesLoaded = true;
}

void CapturePointer(station::World& w) {
  CaptureCursorImage(w);
  LoadOverlayGlyphs(w);
}

}  // namespace kite::map
