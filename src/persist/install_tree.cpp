// The installation tree: where the station runs, and the DOS-style names it uses made Linux paths
// inside it.
#include "persist/install_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/kite_error.h"
#include "station/basic.h"

namespace kite::persist {

namespace fs = std::filesystem;

// SeedTree creates each of these under the destination, while HoldsTree asks for just two of them,
// so a tree lacking the others still counts as one.
const std::vector<std::string> kTreeDirectories = {"SYSTEM", "MAPS", "MAPLISTS", "README",
                                                   "BAKS",   "HSTS", "LOGS",     "POS"};

namespace {

// The entry of `dir` spelled like `part` in any case; `part` itself when none exists.
std::string FindPart(const fs::path& dir, const std::string& part) {
  return platform::CaselessEntry(dir.string(), part);
}

// Splits at "\" and "/"; empty parts and "." are dropped.
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string cur;
  // Ends the part being gathered. The blanks come off before the emptiness test, so a part of
  // blanks alone vanishes too. ".." is kept, because Resolve steps up on it and ConfinedPath
  // refuses it.
  auto flush = [&] {
    // DOS ignores the blanks that pad a name or its extension.
    std::string p = station::RTrim(cur);
    if (!p.empty() && p != ".") parts.push_back(p);
    cur.clear();
  };
  for (char c : name) {
    if (c == '\\' || c == '/')
      flush();
    else
      cur += c;
  }
  // The last part has no separator behind it: "MAPS\A.MAP" stores MAPS at the backslash and A.MAP
  // here.
  flush();
  return parts;
}

bool HasDrive(const std::string& name) {
  // The cast matters because isalpha is undefined for a negative char, which a byte above 127 can
  // be.
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

bool Rooted(const std::string& name) {
  return !name.empty() && (name[0] == '\\' || name[0] == '/');
}

[[noreturn]] void Fail(int number, const std::string& what) { throw KiteError(number, what); }

// The directory the drive table SYSTEM/DRIVES gives a drive letter: lines "F: /mnt/share";
// a relative directory is taken from the tree's root; lines starting "*" or ";" are notes.
std::string DriveDirectory(const station::World& w, char letter) {
  fs::path root = w.DataDir;
  fs::path table = root / FindPart(root, "SYSTEM");
  table /= FindPart(table, "DRIVES");
  // A table that cannot be opened gives no lines, so the call ends in the same path-not-found
  // error as a letter the table does not list.
  std::ifstream f(table);
  std::string line;
  char want = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  while (std::getline(f, line)) {
    // getline takes off only the line feed; the carriage return of a DOS text line is removed here
    // so that it cannot end up in the directory name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = station::LTrim(line);
    // The length test comes first because t[1] is read in the same condition. A bare "F:" passes
    // it and is dropped below for its empty directory, so a later line for F can still answer.
    if (t.size() < 2 || t[0] == '*' || t[0] == ';' || t[1] != ':') continue;
    if (std::toupper(static_cast<unsigned char>(t[0])) != want) continue;
    std::string dir = station::Trim(t.substr(2));
    if (dir.empty()) continue;
    fs::path p = dir;
    if (p.is_relative()) p = root / p;
    return p.string();
  }
  Fail(errclass::kPathNotFound, std::string("no directory for drive ") + want + ":");
}

// Each part is looked up in the directory reached so far, so the real spelling of one level is
// settled before the next is searched. ".." is appended as it stands and left to the file system
// to follow.
std::string Resolve(const fs::path& base, const std::vector<std::string>& parts) {
  fs::path p = base;
  for (const std::string& part : parts) {
    if (part == "..")
      p /= "..";
    else
      p /= FindPart(p, part);
  }
  return p.string();
}

}  // namespace

std::string TreePath(const station::World& w, const std::string& dos_name) {
  // A zero byte is refused because the system's file calls would end the path there and open
  // another name than the one given.
  if (station::Trim(dos_name).empty() || dos_name.find('\0') != std::string::npos)
    Fail(errclass::kBadFileName, "empty file name");
  fs::path base = w.DataDir;
  std::string rest = dos_name;
  bool drive = HasDrive(rest);
  if (drive) {
    // The drive's directory replaces the tree's root as the base. What follows the colon is
    // relative to it even with a leading backslash: "F:\LOGS\A" leaves "\LOGS\A", whose empty
    // first part is dropped.
    base = DriveDirectory(w, rest[0]);
    rest = rest.substr(2);
  }
  std::vector<std::string> parts = Parts(rest);
  // "\KITE\" is where the station lived on its own drive: the tree's root here.
  if (!drive && Rooted(rest) && parts.size() > 1 && station::UCase(parts[0]) == "KITE")
    parts.erase(parts.begin());
  // A name such as "\" has no parts left, and resolving it would hand back the base directory
  // itself as if it were a file.
  if (parts.empty()) Fail(errclass::kBadFileName, "no file in " + dos_name);
  return Resolve(base, parts);
}

std::string ConfinedPath(const station::World& w, const std::string& directory,
                         const std::string& name) {
  // These tests need the name as it came: once it is joined behind the directory below, a drive or
  // leading backslash would no longer stand at the front to be recognised.
  if (HasDrive(name) || Rooted(name) || name.find(':') != std::string::npos)
    Fail(errclass::kBadFileName, "outside its directory: " + name);
  std::vector<std::string> parts = Parts(name);
  if (parts.empty()) Fail(errclass::kBadFileName, "empty file name");
  // The split parts are compared, not the raw text, so ".. " with a padding blank is caught as
  // well, while dots inside a longer part, as in "A..B", pass.
  for (const std::string& p : parts)
    if (p == "..") Fail(errclass::kBadFileName, "outside its directory: " + name);
  return TreePath(w, directory + "\\" + name);
}

std::vector<std::string> TreeDirectoryNames(const station::World& w, const std::string& directory,
                                            const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  // A dummy last part is resolved with the directory and then cut off, which leaves the directory
  // in its spelling on disk.
  fs::path path = fs::path(TreePath(w, directory + "\\x")).parent_path();
  const std::string want = station::UCase(suffix);
  // With the error code form nothing is thrown here: a missing directory gives an empty list, and
  // an error midway ends the list with the names read so far.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (n == ".keep") continue;
    // The length is compared first because the unsigned subtraction would wrap for a name shorter
    // than the suffix. For ".bk", "backup.bk" is cut at 9 - 3 = 6 and its tail matches as ".BK".
    if (!want.empty() &&
        (n.size() < want.size() || station::UCase(n.substr(n.size() - want.size())) != want))
      continue;
    names.push_back(n);
  }
  // The file system returns entries in no fixed order. The sort is by byte value, so capitals come
  // before small letters.
  std::sort(names.begin(), names.end());
  return names;
}

bool HoldsTree(const std::string& dir) {
  std::error_code ec;
  for (const char* d : {"SYSTEM", "MAPLISTS"})
    if (!fs::is_directory(fs::path(dir) / FindPart(dir, d), ec)) return false;
  return true;
}

void SeedTree(const std::string& shipped, const std::string& dest) {
  std::error_code ec;
  fs::create_directories(dest, ec);
  // Only a destination that cannot be made is reported; FindDataDir catches this error and falls
  // back to the current directory.
  if (ec) Fail(ClassOfErrno(ec.value()), "cannot make " + dest);
  if (!shipped.empty() && fs::is_directory(shipped, ec)) {
    for (fs::recursive_directory_iterator it(shipped, ec), end; !ec && it != end;
         it.increment(ec)) {
      fs::path rel = fs::relative(it->path(), shipped, ec);
      if (ec) break;
      fs::path to = fs::path(dest) / rel;
      if (it->is_directory(ec)) {
        // The walk yields a directory before its contents, so the target directory is there when
        // its files are copied.
        fs::create_directories(to, ec);
      } else if (rel.filename() != ".keep" && !fs::exists(to, ec)) {
        fs::copy_file(it->path(), to, fs::copy_options::skip_existing, ec);
      }
      // A file that could not be copied must not end the walk, whose loop condition tests this
      // same code.
      ec.clear();
    }
  }
  for (const std::string& d : kTreeDirectories) {
    // The lookup lets an existing "Maps" serve as MAPS instead of a second directory being made
    // beside it.
    fs::path p = fs::path(dest) / FindPart(dest, d);
    fs::create_directories(p, ec);
  }
}

std::string ShippedTree() {
  std::error_code ec;
  // An installed program finds its tree beside it; a build finds the source's data/.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two steps up from the executable: /usr/bin/kite looks in /usr/share/kite.
    fs::path installed = exe.parent_path().parent_path() / "share" / "kite";
    if (HoldsTree(installed.string())) return installed.string();
  }
#ifdef KITE_SHIPPED_DATA
  if (HoldsTree(KITE_SHIPPED_DATA)) return KITE_SHIPPED_DATA;
#endif
  return {};
}

std::string FindDataDir(const DataDirInputs& in) {
  // A directory given by option is taken as it is, neither tested for a tree nor seeded.
  if (!in.option.empty()) return in.option;
  if (HoldsTree(in.cwd)) return in.cwd;
  fs::path user;
  // A relative XDG_DATA_HOME is passed over, as if unset, and HOME is tried next.
  if (!in.xdg_data_home.empty() && fs::path(in.xdg_data_home).is_absolute())
    user = fs::path(in.xdg_data_home) / "kite";
  else if (!in.home.empty())
    user = fs::path(in.home) / ".local" / "share" / "kite";
  else
    return in.cwd;
  if (!HoldsTree(user.string())) {
    try {
      SeedTree(in.shipped, user.string());
    } catch (const KiteError&) {
      return in.cwd;  // nowhere to make it: run where we are
    }
  }
  return user.string();
}

std::string FindDataDir(const std::string& option) {
  DataDirInputs in;
  in.option = option;
  if (const char* x = std::getenv("XDG_DATA_HOME")) in.xdg_data_home = x;
  if (const char* h = std::getenv("HOME")) in.home = h;
  // The shipped tree is searched for only when it may be needed, since a given option returns
  // before any seeding.
  if (option.empty()) in.shipped = ShippedTree();
  return FindDataDir(in);
}

}  // namespace kite::persist
