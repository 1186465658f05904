#pragma once
// The figure language the symbols and glyphs are written in (BASIC's DRAW):
//   u d l r n     move n pixels up, down, left, right (n omitted: 1)
//   e f g h n     move n pixels diagonally up-right, down-right, down-left, up-left
//   m x,y         move to the point x,y; with a sign before x (m+3,-2) move by that much
//   b             prefix: the next move does not draw
//   n             prefix: the next move draws and the pen returns to where it started
//   c k           pen colour k
//   ta a          turn all following moves by a degrees, counter-clockwise positive
//   p f,b         flood fill from the pen up to border colour b with colour f
// Letters may be upper or lower case; blanks and semicolons are ignored. Moves are turned by
// the pen's angle and their vertical part scaled by the pen's aspect; absolute points are
// screen points. The pen (place, colour, turn) carries over from one call to the next.
#include <string_view>

#include "platform/screen.h"

namespace kite::platform {

// Draws with an explicit pen; the screen's last point referenced follows it, its colour and
// turn stay as they are. Throws KiteError (illegal function call) on a command it does
// not know; what was drawn before it stays drawn.
void Draw(Screen& screen, FigurePen& pen, std::string_view commands);

// Draws with the screen's own pen, the last point any primitive referenced.
void Draw(Screen& screen, std::string_view commands);

}  // namespace kite::platform
