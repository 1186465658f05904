// The figures of the primary and the alternate symbol table. Every part starts at the symbol
// centre; figures are about 14 to 20 pixels across, north up, with vertical moves scaled by
// the screen's aspect. Pens: {K} outline (the symbol colour), {R} red, {W} white, {Y} yellow.
#include "map/symbol_figures.h"

#include <array>

namespace kite::map {

namespace {

// Keeps the pointer, not a copy, so the text must live as long as the tables do; string literals
// qualify. Pen names stay in the text until Drawer::Parts expands them for the colour being drawn.
FigurePart S(const char* strokes) { return {FigurePart::kStrokes, strokes}; }
// A circle outline; with a fill colour its inside is filled as well.
FigurePart C(int dx, int dy, int r, int colour, int fill = kNoFill) {
  // The initialiser follows FigurePart's field order, so the empty stroke string has to hold the
  // second place. A fill of 0 is a real colour; kNoFill is -100 to stay clear of the palette
  // indexes and of the pens -1 to -4.
  return {FigurePart::kCircle, "", dx, dy, r, colour, fill};
}
// An overlay glyph (index = overlay value) in a colour.
FigurePart G(int index, int colour) { return {FigurePart::kGlyph, "", 0, 0, index, colour}; }

// Negative, so that PenColour can tell them from palette indexes. They serve circle and glyph
// parts; stroke strings need the braced names instead.
constexpr int K = kPenOutline, R = kPenRed, W = kPenWhite, Y = kPenYellow;

// Shapes more than one figure is built from.
constexpr const char* kCar = "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4";
// The path closes on itself: it leaves (0,7) to the left, rounds the bow at (0,-9) and stops at
// (1,7), next to the pixel it began on. A gap would let DrawFigure's fill run out of the hull.
// With no pen named, it takes the colour the Drawer set.
constexpr const char* kShip = "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2";
constexpr const char* kAirliner = "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6";
constexpr const char* kStar = "d2rg4lu4h4r4e4rf4r4g4d4lh5";
constexpr const char* kVan = "d3l2g2lh2l1u7r12f4d3l1g2lh2l4";
// At unscaled height the cab joins the body only through the row at y 2, between the step at y 1
// and the floor at y 3. The fill starts in the body and needs that gap to reach the cab.
constexpr const char* kSemi = "d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5";
// The same outlines begun without drawing, for the figures that are not filled.
constexpr const char* kVanBlind = "bd3l2g2lh2l1u7r12f4d3l1g2lh2l4";
// The drawn "d3" of kSemi leaves a stroke from the centre to the floor, which vanishes once the
// figure is filled in the same colour. Unfilled it would show, so here the move is blind; the rest
// must stay equal to kSemi.
constexpr const char* kSemiBlind = "bd3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5";
constexpr const char* kTriangle = "bd3l9e9f9l9";
constexpr const char* kBox = "d3l4u7r9d7l4";
constexpr const char* kCloud = "c{K}bm-7,+2ue2re2r3f2erf2d2l14";
constexpr const char* kHouse = "c{K}bm-6,+5u6r12d6l12bu6e6f6bm-4,+6u3r2d3";
constexpr const char* kSmallPlane = "c{K}bu6d12bm+0,-8m-7,+3r14m-7,-3bm+0,+6m-3,+2r6m-3,-2";
constexpr const char* kQuestion = "c{W}bd4lr2bu2e3uh3l2g3re2r2f2dg3";
// Follows the same path as kBlueSign, so in the primary table, where '$' is a sign code, the
// colour 2 box covers the blue one exactly. The alternate '$' gets no sign and relies on this box
// as its background. The closing "bu5" brings the pen from the bottom edge back inside before the
// fill.
constexpr const char* kDollarSign = "c2bd5l7u10r14d10l7bu5p2,2";
constexpr const char* kDollar = "c{W}d5u10br3bd2hl4g2f2r4f2g2l4h";
// Names no pen on purpose: '(' is a primary sign code, and DrawFigure sets the pen to the white
// accent after painting the sign. A leading {K} would override that with the symbol colour.
constexpr const char* kWheelchair = "u4d2r2l2d2r2f2bl2g2l2h2u2e2";
// The fill has to start inside the closed bowl (-4,-5), (-4,-1), (-2,1), (2,1). The stand ends at
// (3,5), and the last blind move of -5,-6 lands on (-2,-1), which is inside. Change an earlier
// move and this one must change with it.
constexpr const char* kDish = "c{K}bm-4,-5d4f2r4h6bm+3,+3e3bm-2,+6d4l3r6bm-5,-6p{K},{K}";
constexpr const char* kQuake = "c{R}bm-8,0r2e2f4e4f2r2";
constexpr const char* kWaves = "c{K}bm-8,-2efefefefefefefefbm-16,+4efefefefefefefef";
constexpr const char* kTower = "c{K}bm-4,+6m+4,-12m+4,+12bm-6,-4r4bm-3,-4r2";
// The arms start 3 above and 3 below the centre, to meet the radius 3 disc that both '@' figures
// draw first.
constexpr const char* kStorm = "c{K}bu3e3r2bm-5,+9g3l2";
constexpr const char* kMonitor = "c{K}bm-7,-5r14d9l14u9";

// Indexed directly by character code; a code that Build leaves alone keeps an empty figure and
// draws nothing. SpriteOf draws on a 96 by 96 page centred at 48, so parts reaching further out
// than that are cut off.
struct Tables {
  std::array<Figure, 128> primary, alternate;
};

Tables Build() {
  Tables t;
  auto& p = t.primary;
  auto& a = t.alternate;

  // --- the primary table ---
  p['!'] = {S("c{R}bd5l6u10r12d10l6bu5p{R},{R}c{W}bu4d5bd2d")};
  p['"'] = {S("c{W}bm-7,-4r14d7l8g2u2l4u7bm+3,+2r8bm-8,+2r6")};
  // The star's first stroke sets the centre pixel, and a fill started on its own border colour
  // paints nothing. "bu1" therefore moves one pixel up before filling, the same offset DrawFigure
  // uses for overlay figures.
  p['#'] = {S("c{K}d2rg4lu4h4r4e4rf4r4g4d4lh5"), S("c{K}bu1p{K},{K}")};
  p['$'] = {S(kDollarSign), S(kDollar)};
  p['%'] = {C(0, 0, 6, K), S("c{K}bl6r12"), S("c{K}bu4d8"), S("c{Y}bm+3,-3r0bm-6,+5r0")};
  p['&'] = {S("c{K}bl6E7F7G7H7br8")};
  p['\''] = {S(kSmallPlane)};
  p['('] = {S(kWheelchair)};
  p[')'] = {S(kDish), C(6, -6, 1, Y, Y)};
  p['*'] = {S("c{K}bm-7,+2u2e2r5e2f3f2dl14bm+4,-2p{K},{K}"), S("c{K}bm+1,+2d3lr8e"),
            S("c{K}bm-7,+2d2r6u2")};
  // The white box comes first because its fill stops only at white and would wipe out a cross
  // already drawn. The cross is then outlined and filled in red on top.
  p['+'] = {S("c{W}bm-6,-6r12d11l12u11bm+6,+5p{W},{W}"),
            S("c{R}bm-1,-5r2d3r3d2l3d3l2u3l3u2r3u3bm+1,+3p{R},{R}")};
  p[','] = {S("c{Y}bd5u10g3bm+3,-3f3bm-6,+4r6")};
  p['-'] = {S(kHouse)};
  p['.'] = {S("c{R}bm-5,-4f8brh8bm+0,+8e8blg8")};
  p['/'] = {C(0, 0, 2, K, K)};
  // Glyphs are numbered as in OverlayValue: 1 to 9 for those digits and 10 for '0', since index 0
  // belongs to the plain alternate table.
  for (int d = 0; d <= 9; ++d) p['0' + d] = {C(0, 0, 5, K), G(d == 0 ? 10 : d, K)};
  p[':'] = {S("c{R}bu6g3d5f2r2e2u5h3bd5p{R},{R}c{Y}d4")};
  p[';'] = {S("c{K}bm-7,+4r14h7g7bm+7,0u3")};
  p['<'] = {S("c{K}bm-4,0r7f2l9u2bm+4,+1p{K},{K}bm+3,-1e3rbm-11,+2r4"), C(-6, 3, 3, K),
            C(6, 3, 3, K)};
  p['='] = {S("c8m-14,-3u3l2r6d3r6u3r2d3")};
  p['>'] = {S(kCar)};
  p['?'] = {S(kQuestion)};
  p['@'] = {C(0, 0, 3, K, K), S(kStorm)};
  p['A'] = {S("c{W}bdl5u3r4u3r3d3r4d3l4d3l3u3")};
  // The same arithmetic as OverlayValue: 'B' is 66, so its glyph is 66 - 54 = 12. The colour 0 is
  // a palette index, not a pen.
  for (char c : {'B', 'D', 'F', 'I', 'J'}) p[c] = {S(kBox), G(c - 54, 0)};
  p['C'] = {S("c{K}bm-8,0r16g2l12h2bm+10,-4g5")};
  p['E'] = {S("c{K}bm-7,0e3r8f3g3l8h3"), C(0, 0, 2, K, K)};
  p['G'] = {S("c{K}bm-6,-2r12bm-12,+4r12bm-8,-6d8bm+4,-8d8")};
  p['H'] = {S("c{W}dl5d2u6d4r10u2d4u2l8u1rbrr4")};
  p['K'] = {S("c{K}bm-5,+5u6e5f5d6l10bm+4,0u3r2d3"), S("c{R}bu5u3r3dl3")};
  p['L'] = {S("c{K}bm-6,-5r12d8l12u8bm+2,+2r8d4l8u4bm-1,+8r10")};
  // Fill and border differ here: the yellow spreads over whatever is not the symbol colour, so
  // details inside the frame in another colour would have to be drawn after it.
  p['M'] = {S("c{K}bm-7,-5r14d9l14u9bm+7,+9d2l4r8bm-4,-7p{Y},{K}")};
  p['N'] = {S("c{K}bm-7,-4r14d8l14u8f7e7")};
  p['O'] = {C(0, -2, 5, R, R), S("c{K}bm-3,+1f2bm+4,-2g2bm-2,0r2d2l2u2")};
  p['P'] = {S("c{K}bm-8,+2u3r4e2r5f2r3d3l16bm+8,-6c{R}r1"), C(-5, 3, 2, K), C(5, 3, 2, K)};
  p['Q'] = {S(kQuake), S("c{K}bm-8,+4r16")};
  p['R'] = {S("c{K}bm-8,+3u7r12f2dr2d4l16bm+3,-5r3d2l3u2"), C(-5, 4, 2, K), C(5, 4, 2, K)};
  p['S'] = {S("c{K}bu7f2d7f2d2l3ul2dl3u2e2u7e2")};
  p['U'] = {S("c{K}bm-8,+2u7r16d7l16bm+2,-5r3d2l3u2bm+5,0r3d2l3u2bm+5,0r3d2l3u2"), C(-5, 3, 2, K),
            C(5, 3, 2, K)};
  // "n" draws a stroke and returns to its start, so both antennas leave the same point (0,-3) on
  // the top edge.
  p['V'] = {S("c{K}bm-7,-3r14d9l14u9bm+7,0nh4ne4bm-4,+2r8d5l8u5")};
  // Copies the finished figure, so it has to come after the assignment to 'V'.
  p['T'] = p['V'];
  // Glyph 33 is the letter W, as 'W' is 87 and 87 - 54 = 33.
  p['W'] = {C(0, 0, 6, K), G(33, K)};
  p['X'] = {S("c{K}bm-8,-5r16bl8d2bm+3,+3r5u2"), C(-1, 1, 3, K, K)};
  p['Y'] = {S("c{K}bm-7,+3r14g2l10h2bm+7,0u9g6r6")};
  p['Z'] = {S(kMonitor), S("c{K}bm-4,-3f2g2bm+3,0r4")};
  p['['] = {C(0, -5, 2, K), S("c{K}bu3d5g4bm+4,-4f4bm-4,-4nl4nr4")};
  // In this table '\\' turns with the course, as do '>', 's', '^' and 'n' in both tables. Parts
  // passes the turn to stroke strings only, so a circle added to one of these would stay where it
  // is while the strokes rotate.
  p['\\'] = {S("c{K}bu6m+6,+10l12m+6,-10")};
  p[']'] = {S("c{K}bm-6,-1u3e2r6f2d3l10bm+5,0d6"), S("c{R}bm+3,-4u3r2")};
  p['^'] = {S(kAirliner)};
  p['_'] = {S("c{K}bd6u10nl5nr5bm-3,+4r6d3l6u3bm-2,+6r10"), C(-5, -4, 2, K), C(5, -4, 2, K)};
  p['`'] = {S(kDish)};
  p['a'] = {S("c{K}bm-8,+3u7r10f3dr3d3l16"), S("c{R}bm-3,-2r4bm-2,-2d4"), C(-5, 4, 2, K),
            C(5, 4, 2, K)};
  p['b'] = {S("c{K}bm-5,+2e3r5g3l5bm+8,-3f2bm-1,-3u2r1"), C(-5, 2, 3, K), C(5, 2, 3, K)};
  p['c'] = {S("c{K}bm-6,+4r12h6g6bm+6,-6u4"), S("c{R}bu6r4d2l4")};
  p['d'] = {S("c{K}bm-5,+5u6e5f5d6l10"), S("c{R}bd1g2f2e2h2bd2p{R},{R}")};
  p['e'] = {
      S("c{K}bm-6,-2r9e3r2fdl2g2d4l11u4g3bm+4,+1d4bm+2,-4d4bm+6,-4d4bm+2,-4d4bm-1,-6p{K},{K}")};
  p['f'] = {S("c{R}bm-8,+3u5r11u2r3f2d5l16bm+1,-7r9bm-2,+4p{R},{R}"), C(-5, 4, 2, K),
            C(5, 4, 2, K)};
  p['g'] = {S("c{K}bm-9,-1r18bm-9,-3d8bm-2,0r4")};
  p['h'] = {S("c{W}bm-3,-3d6bm+6,-6d6bm-6,-3r6")};
  p['i'] = {S("c{Y}bm-7,+4e2r10f2l14"), S("c{K}bd2u6nh2nl3ne2nr3")};
  p['j'] = {S("c{K}bm-8,+2u4r4u3r6d3r6d4l16"), C(-5, 3, 2, K, K), C(5, 3, 2, K, K)};
  p['k'] = {S("c{K}bm-8,+2u6r10d2r3f3dl16"), C(-5, 3, 2, K, K), C(5, 3, 2, K, K)};
  p['l'] = {S("c{K}bm-5,+1u6r10d6l10bl2r14g2l10h2")};
  p['m'] = {S(kTower), S("c{R}bm+2,-5e1u2h1bm-4,0g1d2f1")};
  p['n'] = {S(kTriangle)};
  p['o'] = {S("c{K}bm-6,-4r12d8l12u8"), S("c{R}bm-6,-4m+12,+8bl12m+12,-8")};
  p['p'] = {S("c{K}bm-5,-1r8d3l8u3bm+8,0u2r3d2l3bm-8,+3d3bm+2,-3d3bm+4,-3d3bm+2,-3d3bm-8,-6h2")};
  p['q'] = {S("c{K}bm-4,-4r8d8l8u8bm+4,0d8bm-4,-4r8")};
  p['r'] = {S("c{K}bd6u12bm-5,+2r10bm-8,+2r6bm-4,+2r2")};
  p['s'] = {S(kShip)};
  p['t'] = {S("c{W}bm-6,+2u5r8d2r3fd2l12bm+2,+1rbm+6,0r")};
  p['u'] = {S(kSemiBlind)};
  p['v'] = {S(kVanBlind)};
  p['w'] = {S("c{W}bu4g3d2f2r2e2u2h3bd3p{W},{W}")};
  p['x'] = {S(kMonitor), S("c{K}bm-3,-3f5bl5e5")};
  p['y'] = {S(kHouse), S("c{K}bm+4,-3u5bm-2,+1r4bm-3,+2r2")};
  // Reuses the box and cross of '+', which must already be assigned, inside a larger frame in the
  // symbol colour.
  p['z'] = {S("c{K}bl5u5r10d10l10u5br5"), p['+'][0], p['+'][1]};
  p['{'] = {S("c{K}bm-6,-5r12d5l12u5bm+6,+5d6bm+0,-8p{Y},{K}")};
  p['|'] = {S("c{K}bd6u12bm-3,+12r6"), C(0, -7, 1, R, R)};
  p['}'] = {S("c{K}bd6u12c{R}r6g2f2l6u4bm+2,+2p{R},{R}")};
  p['~'] = {S(kWaves)};

  // --- the alternate table; the overlay-capable figures first ---
  a['0'] = {C(0, 0, 5, K)};
  // DrawFigure fills the overlay figures from one pixel above the centre up to the symbol colour.
  // Their outlines must therefore be closed, enclose that point and leave it unset.
  a['A'] = a['i'] = {S(kBox)};
  a['>'] = {S(kCar)};
  a['s'] = {S(kShip)};
  a['^'] = {S(kAirliner)};
  a['#'] = {S(kStar)};
  a['v'] = {S(kVan)};
  a['u'] = {S(kSemi)};
  a['n'] = {S(kTriangle)};
  a['&'] = {S("c{K}bl6E7F7G7H7br8")};
  // The inner box is closed in the symbol colour and holds the fill. The red frame lies two pixels
  // outside it and is not touched.
  a[')'] = {S("bd4l6u9r12d9l6bd2c{R}l8u13r16d13l8")};
  a['W'] = a['_'] = {C(0, 0, 6, K)};
  a['a'] = {C(0, 0, 10, K, K), S("c1bgb")};
  a['c'] = {C(0, 0, 11, 1, 1), S("c4bbd4l9e9f9l9")};
  // The rim has to stay 4: DrawFigure repaints the inside with 4 as both colour and border, and a
  // rim of another colour would let that fill escape.
  a['/'] = {C(0, 0, 4, 4, 15)};

  // The white mark follows the red fill, which would otherwise cover it, being bounded by red
  // alone.
  a['!'] = {S("c{R}bu6m+7,+11l14m+7,-11bd3p{R},{R}c{W}d3bd2d")};
  a['"'] = {S(kCloud), S("c{K}p{K},{K}")};
  a['$'] = {S(kDollarSign), S(kDollar)};
  a['%'] = {S("c{K}bm-7,+5u5e3d3e3d3e3d3ru7r2d12l12"), S("c{Y}bm-4,+1e2r2e2")};
  a['\''] = {S(kSmallPlane), S("c{R}bm-5,-4f8bl8e8")};
  a['('] = {S(kCloud)};
  a['*'] = {S("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2")};
  a['+'] = {S("c{K}bm-5,+6u7e5f5d7l10bm+5,-12u3bm-1,+1r2")};
  a[','] = {C(-3, -1, 2, K), C(3, -1, 2, K), C(0, 3, 2, K), S("c{K}bd5d2")};
  a['-'] = {S(kHouse), S("c{K}bm+8,+5u11bm-3,0r6")};
  a['.'] = {S(kQuestion)};
  // Stops at 8 because '0' and '9' have figures of their own. For these digits the glyph index
  // equals the digit.
  for (int d = 1; d <= 8; ++d) a['0' + d] = {C(0, 0, 6, K), G(d, K)};
  a['9'] = {S("c{W}ld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2")};
  a[':'] = {C(-4, -2, 2, K), C(2, -3, 2, K), C(-1, 3, 2, K), C(5, 2, 2, K)};
  a[';'] = {C(0, -3, 4, K, K), S("c{K}d6bl3r6")};
  // The final "u6" retraces the top of the pole, from (-4,0) to (-4,-6), in red. Without it the
  // pennant's red border would be open along the pole and the fill would leak out.
  a['<'] = {S("c{K}bm-4,+6u12c{R}m+9,+3m-9,+3u6bm+2,+3p{R},{R}")};
  a['='] = {S("c{K}bm-5,-5r10d10l10u10bm+0,+3r10bm-10,+4r10bm-7,-7d10bm+4,-10d10")};
  a['?'] = {S(kQuestion)};
  a['@'] = {C(0, 0, 3, K, K), S(kStorm)};
  a['B'] = {S("c{K}bm-2,-2nl3nr3nu3nd3nh2ne2ng2nf2"), S("c{K}bm-8,+4r7bm-5,+2r10")};
  a['C'] = {S("c{K}bu5d10bm-5,-3f3r4e3bm-8,-5r6"), C(0, -7, 2, K)};
  a['D'] = {S("c{K}bm-5,-4dbm+4,-1dbm+4,-1dbm-6,+4dbm+4,-1dbm-6,+4dbm+4,-1dbm+4,-1d")};
  a['E'] = {S("c{K}bm-4,+6e2h2e2h2e2h2bm+4,+12e2h2e2h2e2h2bm+4,+12e2h2e2h2e2h2")};
  a['F'] = {S(kCloud), S("c{K}bm-4,+3gbm+4,-1gbm+4,-1g"), S("c{W}bm-6,+6r12")};
  a['G'] = {S(kCloud), S("c{K}bm-3,+4nlnrnundbm+6,0nlnrnund")};
  a['H'] = {S("c{K}bm-7,-3r5br2r7bm-14,+3r7br2r5bm-14,+3r5br2r7")};
  a['I'] = {S(kCloud), S("c{K}bm-4,+3g2bm+5,-2g2bm+5,-2g2")};
  a['J'] = {S("c{Y}bm+2,-7g4r4g6bm+7,-10g4r4g6nu2nr2")};
  a['K'] = {S("c{K}bm-3,-3r6d9l6u9bm+4,0u5bm-3,+7r4bm-4,+2r4")};
  a['L'] = {S("c{K}bm-4,+6r8m-2,-9l4m-2,+9bm+2,-9u2r4d2"), S("c{Y}bm+3,-4r4bm-14,0r4")};
  a['M'] = {C(0, -3, 4, R, R), S("c{R}bm-3,-1m+3,+6m+3,-6")};
  a['N'] = {S("c{R}bm-3,+3u4e3f3d4l6bm+3,-7u2bm-2,+5p{R},{R}"), S("c{K}bm-7,+4efefefefefefef")};
  a['O'] = {S("c{K}bu7f2d8f2dl2ul4dl2ue2u8e2"), S("c{R}bd6d2")};
  a['P'] = {S("c{W}bm-2,+4u8r3fd2gl3")};
  a['Q'] = {S(kQuake), S("c{K}bm-8,+4r16")};
  a['R'] = {S("c{W}bm-4,-4d3r2u3bm-1,0d8bm+6,-8d8bm+1,-8d3")};
  a['S'] = {S("c{K}bm-2,-2r4d4l4u4bm-6,0r4d4l4u4bm+12,0r4d4l4u4bm+0,+2l2bm-4,0l2bm+4,-2u3")};
  a['T'] = {S(kCloud), S("c{Y}bm+1,+2g2r2g2")};
  a['U'] = {C(0, 0, 3, Y, Y),
            S("c{Y}bu4u2bd10d2bm-5,-6l2bm+12,0r2bm-3,-3ebm-9,+1hbm+1,+7gbm+9,-1f")};
  a['V'] = {S("c{K}bm-3,-4r6f4g4l6h4e4"), C(0, 0, 1, K, K)};
  a['X'] = {S("c{W}bm-4,+4u8r3fd2gl3bm+3,0f4bm+1,-4g4")};
  a['Y'] = {S(kTower), C(0, -7, 1, R, R)};
  a['Z'] = {S("c{K}bm-7,-5r4bm+6,0r4d4bm+0,+2d4l4bm-6,0l4u4bm+0,-2u4")};
  a['['] = {S(kCloud), S("c{K}bm-3,+1d4r6u4")};
  a['\\'] = {S("c{K}bd6u12g3bm+3,-3f3"), C(0, 6, 1, K, K)};
  a[']'] = {S("c{K}bm-5,-5r10d11l10u11bm+5,+6p{R},{K}"), S("c{K}bm-2,-2r4")};
  a['`'] = {S(kCloud), S("c{K}bm-4,+3g2bm+5,-2g2bm+5,-2g2bm+5,-2g2")};
  a['b'] = {S("c{K}bm-8,-3r10ebm-11,+4r14ebm-15,+4r8e")};
  // The red hub goes last, over the point where the eight rays meet.
  a['d'] = {S("c{Y}nu5nd5nl6nr6ne4nf4ng4nh4"), C(0, 0, 2, R, R)};
  a['e'] = {S("c{K}bm-5,-4g2bm+6,-1g2bm-3,+5g2bm+6,-1g2"), C(-3, 4, 1, W, W), C(4, -3, 1, W, W)};
  a['f'] = {S(kCloud), S("c{K}bm-3,+1m+3,+5m+3,-5")};
  a['g'] = {S("c{K}bm-4,+6u12c{R}m+7,+2m-7,+2m+7,+2m-7,+2")};
  a['h'] = {S("c{K}bm-6,+5u7r12d7l12bm+4,0u3r3d3"), S("c{R}bm-6,-2e2r8f2")};
  a['j'] = {S("c{R}bm-5,+5r10m-3,-10l4m-3,+10bm+5,-3p{R},{R}"), S("c{W}bm-2,+1r4")};
  a['k'] = {S("c{K}bm-8,+2u4r3e3r7f2d5l15"), C(-5, 3, 2, K, K), C(4, 3, 2, K, K)};
  a['m'] = {S("c{K}bm-4,-5r8d6l8u6bm+4,+6d5")};
  a['o'] = {C(0, 0, 3, K)};
  // The sun is filled before the cloud is drawn, since its fill stops only at yellow and would
  // erase any cloud outline crossing the disc.
  a['p'] = {C(3, -3, 4, Y, Y), S(kCloud)};
  // The two hands and the rim wall off the upper right quarter, and the fill starts inside it at
  // (2,-2). A hand that fell short of the rim would let the fill into the rest of the dial.
  a['q'] = {C(0, 0, 6, K), S("c{K}nu5nr6bm+2,-2p{K},{K}")};
  a['r'] = {S("c{W}bm-3,-4r0bd2d3g2bm+2,-2f2bm-3,-4r2bm+5,-3r0bd2m-2,+4r4m-2,-4bm-1,+4dbm+2,-1d")};
  a['t'] = {S("c{K}bm-7,-5r14bm-12,+2r10bm-8,+2r7bm-5,+2r4bm-3,+2r2bm-1,+2r0")};
  a['w'] = {S(kWaves), S("c{K}bm-8,+6efefefefefefefef")};
  a['x'] = {S("c{R}bm-2,+6u12r4d12l4bm+0,-4e4bm-4,0e4"), C(0, -8, 1, R, R)};
  a['y'] = {C(0, 0, 6, K), C(0, 0, 3, K), S("c{Y}ne4nr6")};
  a['z'] = {S(kHouse), S("c{R}bm-1,-1r2bm-1,-1d2")};
  a['{'] = {S("c{K}bm-7,-4r14bm-14,+3r14bm-14,+3r14bm-14,+3r14")};
  a['|'] = {S("c{K}bm-6,+5u10bm+12,0d10bm-12,-7r12")};
  a['}'] = {S("c{K}bl4e4f4g4h4br4p{Y},{K}")};
  a['~'] = {S(kWaves)};
  return t;
}

// Built once, on the first lookup, and kept until the program ends, so the references handed out
// stay valid. Being a local static, it does not depend on the initialisation order of other files.
const Tables& All() {
  static const Tables t = Build();
  return t;
}

const Figure kNone;

}  // namespace

// The cast comes before the range test because char may be signed: a byte of 0xE9 becomes 233 and
// gets the empty figure, where a negative value would pass the test and index before the array.
// The space RemapSymbol puts in for a missing code finds an empty entry.
const Figure& PrimaryFigure(char code) {
  auto c = static_cast<unsigned char>(code);
  return c < 128 ? All().primary[c] : kNone;
}

// Guarded the same way. DrawFigure comes here for any table character other than '/', with or
// without an overlay.
const Figure& AlternateFigure(char code) {
  auto c = static_cast<unsigned char>(code);
  return c < 128 ? All().alternate[c] : kNone;
}

}  // namespace kite::map
