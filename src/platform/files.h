#pragma once
// Files of the disk: read whole, replaced whole, split into lines, and found in any case.
#include <string>
#include <vector>

namespace kite::platform {
// The whole of a file's bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
// Replaces a file with new contents so that the old file stays whole until the new one is
// complete: written beside it, flushed to the disk, then renamed over it. Throws KiteError
// with the class of the failure and the system's words for it; the old file is untouched then.
void ReplaceFile(const std::string& path, const std::string& contents);
// The lines of a text, each ended by CR, LF or CR LF (a last line without an end counts too).
std::vector<std::string> SplitLines(const std::string& text);
// The name of the entry of directory `dir` spelled like `name` in any case of letters, as the
// DOS file system found it: `name` itself when it exists as given or nothing matches; among
// several matches the first in byte order.
std::string CaselessEntry(const std::string& dir, const std::string& name);
}  // namespace kite::platform
