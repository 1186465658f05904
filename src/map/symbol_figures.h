#pragma once
// The figures of the two symbol tables, as parts drawn in order from the symbol centre: stroke
// strings of the figure language and circles. Stroke strings name their pens as "{K}" (the
// outline, the symbol colour), "{R}", "{W}" and "{Y}" (the red, white and yellow accents); the
// drawing routine puts the colour numbers in before handing them to the figure language.
#include <vector>

namespace kite::map {

// A colour of a part: a palette index 0..15, or one of the symbol's pens.
inline constexpr int kPenOutline = -1, kPenRed = -2, kPenWhite = -3, kPenYellow = -4;
inline constexpr int kNoFill = -100;

struct FigurePart {
  enum Kind { kStrokes, kCircle, kGlyph } kind = kStrokes;
  const char* strokes = "";  // kStrokes
  // kCircle: centre offset (dy in figure pixels, scaled like vertical moves), radius, outline
  // colour and the colour filling its inside (kNoFill for none). kGlyph: overlay glyph `radius`
  // drawn in `colour`.
  int dx = 0, dy = 0, radius = 0, colour = kPenOutline, fill = kNoFill;
};
using Figure = std::vector<FigurePart>;

// The figure of a code ("!" to "~") in the primary or the alternate table; an empty figure for
// any other code.
const Figure& PrimaryFigure(char code);
const Figure& AlternateFigure(char code);

}  // namespace kite::map
