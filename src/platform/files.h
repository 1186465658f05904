#pragma once
#include <string>

namespace kite::platform {
// The whole of a file's bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
}  // namespace kite::platform
