// The installation tree: finding it, creating it on first run, and DOS-style names as paths.
#include "persist/install_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persist/temp_tree.h"
#include "platform/kite_error.h"

namespace kite::persist {
namespace {

namespace fs = std::filesystem;
using testing::TempTree;

platform::LocalTime Noon() { return {2024, 3, 5, 12, 0, 0}; }

struct TreeTest : ::testing::Test {
  TempTree tree;
  station::World w{platform::HeadlessDevices(Noon())};
  TreeTest() { w.DataDir = tree.root(); }
  // Runs f and returns the number of the KiteError it throws, or 0 if it returns normally. Any
  // other exception passes through and fails the test.
  int ClassOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const KiteError& e) {
      return e.number();
    }
    return 0;
  }
};

// The other tests build on this: a fresh temporary tree already has all the directories of an
// installation.
TEST_F(TreeTest, ShippedDirectoriesAreThere) {
  for (const auto& d : kTreeDirectories) EXPECT_TRUE(fs::is_directory(tree.path(d))) << d;
  EXPECT_TRUE(HoldsTree(tree.root()));
}

// The three files are written first because matching without regard to case works only against
// names that exist. In maps/new.map the directory is found and becomes MAPS, while the new file
// keeps its small letters.
TEST_F(TreeTest, DosNamesResolveInsideTheTree) {
  tree.Write("SYSTEM/CHARS.SYS", "x");
  tree.Write("SYSTEM/SYMBOLS.145", "x");
  tree.Write("HSTS/TRAFFIC.HST", "x");
  struct Case {
    const char* name;
    const char* want;
  } cases[] = {
      {"SYSTEM\\CHARS.SYS", "SYSTEM/CHARS.SYS"},
      {"system\\Symbols.145", "SYSTEM/SYMBOLS.145"},  // any case finds what exists
      {"hsts\\traffic.hst", "HSTS/TRAFFIC.HST"},
      {"\\CFIG860.KIT", "CFIG860.KIT"},  // the root of the drive is the tree's root
      {"\\KITE\\BAKS\\MINE.BK", "BAKS/MINE.BK"},
      {"\\kite\\baks\\MINE.BK", "BAKS/MINE.BK"},
      {"\\CFIG860.HF ", "CFIG860.HF"},    // the blanks that pad a DOS name are not part of it
      {"MAPS\\NEW.MAP", "MAPS/NEW.MAP"},  // a new file keeps its spelling
      {"maps/new.map", "MAPS/new.map"},
      {"BACKUP.BK", "BACKUP.BK"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TreePath(w, c.name), (fs::path(tree.root()) / c.want).string()) << c.name;
}

TEST_F(TreeTest, OperatorNamesMayLeaveTheTree) {
  // Both sides are normalised because the resolved path may still contain "..". The weak form is
  // needed as OUTSIDE.TXT need not exist.
  EXPECT_EQ(fs::weakly_canonical(TreePath(w, "..\\OUTSIDE.TXT")),
            fs::weakly_canonical(fs::path(tree.root()).parent_path() / "OUTSIDE.TXT"));
}

TEST_F(TreeTest, DrivesNeedTheDriveTable) {
  // Without a table even F: is unknown. The table written next must take effect in the same world,
  // so this failure may not be remembered.
  EXPECT_EQ(ClassOf([&] { TreePath(w, "F:\\KITE\\BACKUP.BK"); }), errclass::kPathNotFound);
  TempTree share;
  // The table allows a comment line starting with "*", drive letters in either case and blanks
  // after the colon.
  tree.Write("SYSTEM/DRIVES",
             "* network drive of the second PC\r\nf: " + share.root() + "\r\nG: POS\r\n");
  EXPECT_EQ(TreePath(w, "F:\\KITE\\BACKUP.BK"),
            (fs::path(share.root()) / "KITE" / "BACKUP.BK").string());
  // A name without a backslash after the colon is also taken from the drive's root, as there is no
  // current directory per drive.
  EXPECT_EQ(TreePath(w, "F:BAKS\\X.BK"), (fs::path(share.root()) / "BAKS" / "X.BK").string());
  EXPECT_EQ(TreePath(w, "g:\\A.TXT"), (fs::path(tree.root()) / "POS" / "A.TXT").string())
      << "a relative drive directory is taken from the tree";
  EXPECT_EQ(ClassOf([&] { TreePath(w, "H:\\X"); }), errclass::kPathNotFound);
}

TEST_F(TreeTest, BadNames) {
  EXPECT_EQ(ClassOf([&] { TreePath(w, ""); }), errclass::kBadFileName);
  EXPECT_EQ(ClassOf([&] { TreePath(w, "   "); }), errclass::kBadFileName);
  EXPECT_EQ(ClassOf([&] { TreePath(w, "\\"); }), errclass::kBadFileName);
  // The length is given so that the zero byte becomes part of the name; a plain literal would end
  // at A.
  EXPECT_EQ(ClassOf([&] { TreePath(w, std::string("A\0B", 3)); }), errclass::kBadFileName);
}

// ConfinedPath is stricter than TreePath: it allows subdirectories, even ones not there yet, but
// refuses a name that climbs out, starts at the root or has a colon. a\..\..\x goes down one level
// and up two, so it ends above MAPS. A drive letter gives kBadFileName here, not kPathNotFound.
TEST_F(TreeTest, NamesFromFilesStayInTheirDirectory) {
  tree.Write("MAPS/USA.MAP", "x");
  EXPECT_EQ(ConfinedPath(w, "MAPS", "usa.map"), tree.path("MAPS/USA.MAP"));
  EXPECT_EQ(ConfinedPath(w, "MAPS", "east\\md.map"), tree.path("MAPS/east/md.map"));
  const char* escapes[] = {"..\\CFIG860.KIT",
                           "a\\..\\..\\x",
                           "../../etc/passwd",
                           "\\CFIG860.KIT",
                           "/etc/passwd",
                           "C:\\X.MAP",
                           "C:X",
                           "",
                           "..",
                           "a:b"};
  for (const char* name : escapes)
    EXPECT_EQ(ClassOf([&] { ConfinedPath(w, "MAPS", name); }), errclass::kBadFileName) << name;
}

TEST(DataDir, ChoosesOptionThenCurrentThenUserDirectory) {
  TempTree cwd_tree, shipped, home;
  shipped.Write("SYSTEM/HELP.TXT", "shipped help");
  std::string plain = home.path("plain");
  fs::create_directories(plain);

  DataDirInputs in;
  // The option wins even though the current directory holds a tree, and it is returned as given.
  in.option = "/somewhere";
  in.cwd = cwd_tree.root();
  EXPECT_EQ(FindDataDir(in), "/somewhere");

  in.option.clear();
  EXPECT_EQ(FindDataDir(in), cwd_tree.root()) << "the current directory holds a tree";

  // This directory exists but holds no tree, so the search goes on to the user directory, which is
  // created and filled from the shipped files.
  in.cwd = plain;
  in.home = home.root();
  in.shipped = shipped.root();
  std::string user = home.path(".local/share/kite");
  EXPECT_EQ(FindDataDir(in), user);
  EXPECT_TRUE(HoldsTree(user));
  EXPECT_EQ(home.Read(".local/share/kite/SYSTEM/HELP.TXT"), "shipped help");
  for (const auto& d : kTreeDirectories) EXPECT_TRUE(fs::is_directory(user + "/" + d)) << d;

  // A second start keeps what the operator changed.
  home.Write(".local/share/kite/SYSTEM/HELP.TXT", "mine");
  EXPECT_EQ(FindDataDir(in), user);
  EXPECT_EQ(home.Read(".local/share/kite/SYSTEM/HELP.TXT"), "mine");

  // An absolute XDG directory goes before .local/share under home, and kite is added to it.
  in.xdg_data_home = home.path("xdg");
  EXPECT_EQ(FindDataDir(in), home.path("xdg/kite"));
  in.xdg_data_home = "relative/xdg";  // not absolute: ignored
  EXPECT_EQ(FindDataDir(in), user);
}

TEST_F(TreeTest, ReplaceFileKeepsTheOldFileWhenWritingFails) {
  std::string target = tree.path("CFIG860.KIT");
  ReplaceFile(target, "first\r\n");
  EXPECT_EQ(tree.Read("CFIG860.KIT"), "first\r\n");
  ReplaceFile(target, "second\r\n");
  EXPECT_EQ(tree.Read("CFIG860.KIT"), "second\r\n");
  // The temporary file beside the target must be gone after a successful replacement.
  EXPECT_FALSE(tree.Exists("CFIG860.KIT.new"));
  // The new file cannot be made: the old one is untouched.
  fs::create_directories(target + ".new/blocker");
  // A directory with something in it now occupies the temporary name, so the write fails before
  // the target is touched.
  EXPECT_THROW(ReplaceFile(target, "third\r\n"), KiteError);
  EXPECT_EQ(tree.Read("CFIG860.KIT"), "second\r\n");
}

}  // namespace
}  // namespace kite::persist
