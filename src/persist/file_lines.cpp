// Reading the station's text files a line at a time, with every line bounded.
#include "persist/file_lines.h"

namespace kite::persist {

LineRead ReadFileLine(std::istream& in, std::string& line) {
  line.clear();
  bool any = false, ended = false, damaged = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    any = true;
    if (c == '\n') {
      ended = true;
      break;
    }
    if (c == 0) damaged = true;
    if (line.size() < kMaxFileLine)
      line += static_cast<char>(c);
    else
      damaged = true;
  }
  if (!any) return LineRead::kEnd;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return damaged || !ended ? LineRead::kDamaged : LineRead::kLine;
}

}  // namespace kite::persist
