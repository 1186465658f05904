#pragma once
#include <string>

namespace kite::platform {
// The whole of a file's bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
// Replaces a file with new contents so that the old file stays whole until the new one is
// complete: written beside it, flushed to the disk, then renamed over it. Throws KiteError
// with the class of the failure and the system's words for it; the old file is untouched then.
void ReplaceFile(const std::string& path, const std::string& contents);
}  // namespace kite::platform
