#pragma once
// The installation tree the station runs in (SYSTEM MAPS MAPLISTS README BAKS HSTS LOGS POS),
// and how the DOS-style names the station uses become Linux paths inside it.
//
// A name is split at "\" (or "/"); a leading "\" or "\KITE\" means the tree's root, and every
// other name is relative to the root (the station's working directory). Each part is looked up
// without regard to case among what exists ("system\Symbols.145" finds SYSTEM/SYMBOLS.145);
// a part that does not exist yet keeps its spelling, without the trailing blanks a DOS name
// ignores ("CFIG860.HF " is the file CFIG860.HF). A drive prefix "D:" resolves through the
// drive table SYSTEM/DRIVES; a drive it does not name is a path that cannot be found.
#include <string>
#include <vector>

#include "platform/files.h"
#include "station/world.h"

namespace kite::persist {

// The directories of a tree, as shipped.
extern const std::vector<std::string> kTreeDirectories;

// A name the station itself or the operator gives (opening what the operator typed is the
// job, so ".." and other drives are allowed). Throws KiteError 76 for an unmapped drive and 64
// for an empty or malformed name.
std::string TreePath(const station::World& w, const std::string& dos_name);

// A name that came from a file or a packet: it must stay inside `directory` (a tree name such
// as "MAPS"); a drive, a leading "\", a ".." part or an empty name throws KiteError 64.
std::string ConfinedPath(const station::World& w, const std::string& directory,
                         const std::string& name);

// The names in a directory of the tree (a tree name such as "README"), sorted; only those
// ending in `suffix` (any case) when it is not empty. The tree's placeholder files are left out.
std::vector<std::string> TreeDirectoryNames(const station::World& w, const std::string& directory,
                                            const std::string& suffix = "");

// True when `dir` holds an installation tree (its SYSTEM and MAPLISTS directories, in any case).
bool HoldsTree(const std::string& dir);

// Where the tree is: the --data directory when given, else the current directory when it holds
// a tree, else the per-user data directory ($XDG_DATA_HOME/kite or ~/.local/share/kite), made
// from the shipped tree when it does not hold one yet.
struct DataDirInputs {
  std::string option;         // --data, empty when not given
  std::string cwd = ".";      // the current directory
  std::string xdg_data_home;  // $XDG_DATA_HOME, may be empty
  std::string home;           // $HOME, may be empty
  std::string shipped;        // the tree that came with the program; may be empty or missing
};
std::string FindDataDir(const DataDirInputs& in);
// The same from the process environment and the build's shipped tree.
std::string FindDataDir(const std::string& option);

// The shipped tree of this build or installation (empty when none is found).
std::string ShippedTree();

// Copies the shipped tree into `dest`, creating what is missing and never replacing a file
// that is already there; the tree directories exist afterwards even without a shipped tree.
void SeedTree(const std::string& shipped, const std::string& dest);

// The durable replacement of a file (platform::ReplaceFile) serves the tree as well.
using platform::ReplaceFile;

}  // namespace kite::persist
