// The place labels of the map in memory: the label range rule with the detail range, minor
// labels, embedded symbols and the coloured long lines.
#include <cmath>

#include "map/map_draw.h"
#include "map/projection.h"
#include "map/symbols.h"
#include "map/view.h"
#include "station/basic.h"

namespace kite::map {
using namespace station;

namespace {
// One hexadecimal digit: "A" is 10 and "F" is 15. Other characters, among them "0" and lower-case
// letters, give 7.
int ColourOf(char c) {
  if (c >= 'A' && c <= 'F') return 10 + (c - 'A');
  if (c >= '1' && c <= '9') return c - '0';
  return 7;
}
}  // namespace

void dolabels(World& w, float x, float y, const std::string& label, int row_offset, int colour) {
  w.error.ErrorContext = "in dolabels";
  std::string text = label;
  // Both forms carry a two-character symbol and a colour digit. "$a5Town" becomes symbol "/a",
  // colour 5 and text "Town"; "#/a5Town" gives the same, with the first symbol character written
  // out.
  if (!text.empty() && (text[0] == '$' || text[0] == '#')) {
    std::string symbol;
    char colour_char;
    if (text[0] == '$') {
      text[0] = '/';
      symbol = Left(text, 2);
      colour_char = Ch(text, 3);
      text = Mid(text, 4);
    } else {
      symbol = Mid(text, 2, 2);
      colour_char = Ch(text, 4);
      text = Mid(text, 5);
    }
    if (symbol.size() == 2) DrawSymbol(w, symbol, 0, 0, x, y, ColourOf(colour_char), 0, "");
  }
  int len = static_cast<int>(text.size());
  // In a text this long the 10th character can override the colour: "W" gives 10, "R" gives 14,
  // and a character outside the list keeps the caller's colour.
  if (len > 36) {
    static const std::string kKinds = "WTASR";
    int k = Instr(kKinds, std::string(1, Ch(text, 10)));
    if (Ch(text, 10) != '\0' && k > 0) colour = 9 + k;
  }
  // The text ends at x, in the text grid: row offset -(given offset), column offset -(length).
  int ro = -row_offset, co = -len;
  int h = w.screen().cell_height();
  int rows = w.display.TextRows;
  if (!(y + 1 >= h - 8.0f * ro) || y + 1 > static_cast<float>(h) * (rows - 3)) return;
  // The whole text must fit on the left: 5 characters need x of at least 48, which puts them in
  // column 1. On the right the text may run over, as long as its start is on the screen.
  if (x < 8.0f * (1 - co) || x > 640.0f - 8.0f * co) return;
  int row = static_cast<int>(std::floor(ro + (y + 1) / h));
  int col = static_cast<int>(std::floor(co + x / 8));
  // Cuts what runs over the right edge: 5 characters at x = 664 start in column 78 and have room
  // for 3.
  int room = static_cast<int>(std::floor((648 - x) / 8 - co));
  std::string shown = Left(RTrim(text), room);
  if (row < 1 || col < 1 || shown.empty()) return;
  w.screen().PrintAt(row, col, Left(shown, 81 - col), colour);
}

int PlaceLabelColour(const World& w) {
  const auto& m = w.maps;
  // A colour of 0 is returned before the map's own colour is looked at, so labels that are turned
  // off stay off.
  if (m.LabelColor == 0 || m.LabelColorChosen || m.CurrentSlot < 0) return m.LabelColor;
  int given = m.Slot[m.CurrentSlot].LabelColour;
  return given != 0 ? given : m.LabelColor;
}

void ChooseLabelColour(World& w, int colour) {
  // Limited to 0 to 7, so 12 becomes 7.
  w.maps.LabelColor = colour < 0 ? 0 : colour > 7 ? 7 : colour;
  w.maps.LabelColorChosen = true;
}

void ResetLabelColour(World& w) {
  w.maps.LabelColor = 1;
  w.maps.LabelColorChosen = false;
}

void PlotLabels(World& w) {
  w.error.ErrorContext = "PlotLabels>";
  auto& m = w.maps;
  auto& v = w.map;
  if (m.CurrentSlot < 0 || m.LabelColor == 0) return;
  const MapSlot& slot = m.Slot[m.CurrentSlot];
  // Multiplying a label's range by this and comparing with the view range amounts to testing the
  // label's range against DetailRange. With a detail range of 32, a label of range 64 shows at any
  // zoom until the detail range changes.
  float f = v.ViewRange / v.DetailRange;
  for (int i = 1; i <= slot.LabelCount; ++i) {
    const MapLabel& lab = slot.Labels[i];
    float x = Xval(w, lab.Lon), y = Yval(w, lab.Lat);
    if (std::fabs(x) >= 20000 || std::fabs(y) >= 20000) continue;
    if (v.PerspectiveView) {
      ApplyPerspective(w, x, y);
      if (y < 238 * w.display.AspectY) continue;
    }
    std::string text = lab.Text.Trimmed();
    float shown = lab.Range * f;
    int colour = PlaceLabelColour(w);
    // An underscore in third place marks a minor label: the three leading characters are dropped,
    // and its halved range needs a detail range half as large.
    if (Ch(text, 3) == '_') {
      colour = 6;
      shown /= 2;
      text = Mid(text, 4);
    }
    if (v.ViewRange <= shown) dolabels(w, x, y, text, 0, colour);
  }
}

}  // namespace kite::map
