#pragma once
// The PC character set: the Unicode character of each code and its glyphs in the two cell
// sizes of the text layer (8x8 for 43 rows, 8x14 for 25 rows). Glyph rows hold the leftmost
// pixel in the high bit.
#include <cstdint>

namespace kite::platform {

inline constexpr int kGlyphWidth = 8;

// The Unicode character a PC character-set code stands for (code 0 is the blank NUL).
char32_t Cp437ToUnicode(unsigned char code);

// The glyph rows of a code, `height` rows long: 8 or 14.
const std::uint8_t* GlyphRows(unsigned char code, int height);

// Generated from a console font (see tools/fontgen).
extern const std::uint8_t kFont8x8[256][8];
extern const std::uint8_t kFont8x14[256][14];

}  // namespace kite::platform
