#pragma once
// A fresh installation tree in a temporary directory, made from the shipped one, removed at
// the end of the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "persist/install_tree.h"
#include "platform/files.h"

namespace kite::testing {

// The whole of a file, empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::string text;
  platform::ReadWholeFile(p.string(), text);
  return text;
}

class TempTree {
 public:
  TempTree() {
    std::string templ = (std::filesystem::temp_directory_path() / "kite-tree-XXXXXX").string();
    char* made = ::mkdtemp(templ.data());
    root_ = made ? made : templ;
    persist::SeedTree(std::string(KITE_SOURCE_DIR) + "/data", root_);
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const { return root_ + "/" + rel; }
  void Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path(rel)).parent_path());
    std::ofstream f(path(rel), std::ios::binary);
    f << bytes;
  }
  std::string Read(const std::string& rel) const { return ReadFile(path(rel)); }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(path(rel)); }

 private:
  std::string root_;
};

}  // namespace kite::testing
