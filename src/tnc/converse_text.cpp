// The one rule for text written to the TNC in converse mode: no control characters.
#include "tnc/converse_text.h"

namespace kite::tnc {

bool IsLineControl(unsigned char ch) {
  return ch < 32 || ch == 127 || (ch >= 128 && ch <= 159) || ch == 255;
}

std::string ConverseText(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (IsLineControl(static_cast<unsigned char>(ch))) ch = ' ';
  return out;
}

}  // namespace kite::tnc
