#pragma once
// The symbol set: the two-character identifier, overlays, remaps, accent colours, rotation by
// course, the figure drawing routine and the files of overlay glyphs and symbol names.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::map {
// Draws one symbol figure centred at screen point (x, y). `symbol` is the two-character
// identifier (table, code); `course` rotates heading-dependent figures (for an area figure it is
// the y of the second corner and `x1` its x); `colour` is the symbol colour (for an area figure it
// also carries the shape); `width` is the corridor width of area lines; `label` is the station
// name ("obj" from the chart or for an object).
void DrawSymbol(station::World& w, std::string_view symbol, float course, float x1, float x,
                float y, int colour, int width, std::string_view label);
// Captures the small pointer image used for the cursor, then reads the overlay glyphs.
void CapturePointer(station::World& w);

// Overlay value of a table character: "A".."Z" 11..36, "1".."9" 1..9, "0" 10, "\" 0, anything
// else -1 (no overlay).
int OverlayValue(char table);

// The codes whose alternate figure takes an overlay glyph.
inline constexpr const char* kOverlayCodes = "/#&0>A^acinsuv_W)";
bool IsOverlayCode(char code);
// A table character that may stand in front of an overlay-capable code.
bool IsOverlayCharacter(char c);

// The symbol after the remaps of the primary table, and an extra figure drawn first ("/z").
struct Remapped {
  char table = '/', code = ' ';
  bool shelter_box = false;
};
Remapped RemapSymbol(std::string_view symbol);

// The three accent pens and the outline pen of a symbol colour.
struct Accents {
  int outline, red, white, yellow;
};
Accents AccentsOf(int colour);

// The turn in degrees put in front of a heading-dependent figure: INT(-course), 0 outside
// -360..0.
int RotationOf(float course);
// True when the figure of this table and code turns with the course.
bool TurnsWithCourse(char table, char code);

// Reads "SYSTEM\CHARS.SYS", one glyph a line; a missing file raises file-not-found.
void LoadOverlayGlyphs(station::World& w);
// Reads "system\Symbols.145" (at most 145 entries) on first use; a missing file raises
// file-not-found with the marker "Cant find new file SYSTEM\SYMBOLS.145".
void LoadSymbolNames(station::World& w);

inline constexpr int kMaxSymbolNames = 145;
}  // namespace kite::map
