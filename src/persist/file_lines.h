#pragma once
// Reading the station's text files a line at a time, whatever the bytes: a line is cut to a
// bound, so a file without line ends holds no more than that in memory.
#include <istream>
#include <string>

namespace kite::persist {

// No line of the station's files is longer than this; the rest of a longer one is dropped.
inline constexpr std::size_t kMaxFileLine = 512;

enum class LineRead { kEnd, kLine, kDamaged };

// The next line of the file without its CR LF, cut to kMaxFileLine. A line is damaged when it
// was longer, holds a NUL byte, or is the last of a file cut before its line end.
LineRead ReadFileLine(std::istream& in, std::string& line);

}  // namespace kite::persist
