// The one rule for text written to the TNC in converse mode: no control characters.
#include "tnc/converse_text.h"

namespace kite::tnc {

std::string ConverseText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (static_cast<unsigned char>(ch) >= 32 && ch != 127) out += ch;
  return out;
}

}  // namespace kite::tnc
