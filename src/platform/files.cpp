// Whole files read at once.
#include "platform/files.h"

#include <fstream>
#include <sstream>

namespace kite::platform {

bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace kite::platform
