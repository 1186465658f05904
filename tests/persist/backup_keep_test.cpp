// The whole program and the backup it replaces: a run that did not reload BACKUP.BK whole keeps
// the old file as BACKUP.OLD, a backup read only in part says which line it could not read, and
// a save that fails says so, keeps the previous file and ends the program with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The backup of a station that has heard three others.
const std::string kOldBackup =
    "c, 39 , 77 , 64 \r\n"
    "l,N0CALL    151200\r\n"
    "d,*K9OLD>KITE:\r\nd,*K9TWO>KITE:\r\nd,*K9SUN>KITE:\r\n"
    "p,K9OLD     @151100z4000.00N/07500.00W-old\r\n"
    "p,K9TWO     @151100z4010.00N/07510.00W-two\r\n"
    "p,K9SUN     @151100z4020.00N/07520.00W-sun\r\n"
    "n,N0CALL   \r\nn,K9OLD    !\r\nn,K9TWO    !\r\nn,K9SUN    !\r\n"
    "x,\r\nx,\r\nx,\r\nx,\r\nx,\r\nx,\r\nx,\r\nx,\r\nx,\r\nx,\r\n";

struct Ran {
  int status;
  std::string err, screen;
};

// A station tree with the configuration and old backup given; `wrap` runs the program under
// another (a shell that sets a limit first).
class BackupKeep : public ::testing::Test {
 protected:
  void SetUp() override {
    tree = testing::FreshTestDir("keep");
    testing::CopyShippedTree(tree);
    testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
    replay = tree / "replay.txt";
    std::ofstream(replay, std::ios::binary) << "~wait 8\nK1NEW>KITE:!3910.00N/07710.00W-new\n";
  }
  void TearDown() override { fs::remove_all(tree); }

  fs::path Backup() const { return tree / "BAKS" / "BACKUP.BK"; }
  fs::path Old() const { return tree / "BAKS" / "BACKUP.OLD"; }
  void WriteBackup(const std::string& bytes) const {
    std::ofstream(Backup(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Line `n` (1-based) of the configuration replaced.
  void DamageConfigLine(int n, const std::string& text) const {
    std::string cfg = ReadFile(tree / "CFIG860.KIT");
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) at = cfg.find("\r\n", at) + 2;
    cfg.replace(at, cfg.find("\r\n", at) - at, text);
    std::ofstream(tree / "CFIG860.KIT", std::ios::binary | std::ios::trunc) << cfg;
  }

  Ran Run(const std::vector<std::string>& switches, std::vector<std::string> wrap = {}) const {
    fs::path err = tree / "stderr.txt", screen = tree / "screen.txt";
    std::vector<std::string> argv = wrap;
    argv.insert(argv.end(), {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
                             "file:" + replay.string(), "--clock", "2024-03-15T12:00:00",
                             "--exit-after", "20", "--dump-screen", screen.string()});
    argv.insert(argv.end(), switches.begin(), switches.end());
    fs::remove(screen);
    pid_t pid = testing::StartProgram(argv, testing::EnvironmentWith({}), "", err.string());
    int status = pid > 0 ? testing::WaitExit(pid, 60) : -2;
    return {status, ReadFile(err), ReadFile(screen)};
  }

  fs::path tree, replay;
};

TEST_F(BackupKeep, AWholeReloadKeepsNoOldFile) {
  WriteBackup(kOldBackup);
  Ran r = Run({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(Old()));
  std::string now = ReadFile(Backup());
  EXPECT_NE(now.find("p,K9SUN"), std::string::npos);
  EXPECT_NE(now.find("p,K1NEW"), std::string::npos);
  EXPECT_EQ(r.err.find("BACKUP"), std::string::npos) << r.err;
}

// A station without a backup yet that quits through FILE Quit saves twice (the quit dialogue,
// then the ending): the second save replaces the run's own file and keeps no BACKUP.OLD.
TEST_F(BackupKeep, ASecondSaveOfTheRunKeepsNoOldFile) {
  fs::remove(Backup());
  fs::path keys = tree / "keys.txt";
  std::ofstream(keys, std::ios::binary) << "<wait 10>FQ<wait 1><Enter><wait 3>";
  Ran r = Run({"--keys", keys.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(Backup()));
  EXPECT_FALSE(fs::exists(Old()));
  EXPECT_EQ(r.err.find("BACKUP.OLD"), std::string::npos) << r.err;
}

// A run that did not reload the backup: its first save keeps the file it replaces.
TEST_F(BackupKeep, ARunThatDidNotReloadTheBackupKeepsItAsBackupOld) {
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    int config_line;  // damaged configuration line, 0 for none
  };
  const Case cases[] = {
      {"slash_N", {"/N"}, 0},
      {"unreadable_view_line", {}, 7},
      {"configuration_cut_at_its_ports", {}, 5},
  };
  const std::string said = "BACKUP.BK was not reloaded: the old one is kept as BAKS\\BACKUP.OLD";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
    if (c.config_line != 0) DamageConfigLine(c.config_line, "\x01\x02,binary");
    fs::remove(Old());
    WriteBackup(kOldBackup);
    Ran r = Run(c.switches);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Old()), kOldBackup);
    std::string now = ReadFile(Backup());
    EXPECT_EQ(now.find("K9OLD"), std::string::npos) << "the run's own tables were saved";
    EXPECT_NE(now.find("\r\nx,"), std::string::npos) << now;
    EXPECT_NE(r.err.find("kite: " + said + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.screen.find(said), std::string::npos) << r.screen;
  }
  // One generation: the next such run keeps the file the last run saved, once.
  std::string last = ReadFile(Backup());
  Ran again = Run({"/N"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(ReadFile(Old()), last);
}

// A damaged backup is loaded in part, says what it could not read, and is kept as it was.
TEST_F(BackupKeep, ABackupReadInPartSaysSoAndIsKeptAsBackupOld) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;
  };
  std::string lines_cut = kOldBackup.substr(0, kOldBackup.find("p,K9SUN") + 20);
  std::string binary_line = kOldBackup;
  binary_line.insert(binary_line.find("p,K9TWO"), std::string("\x7f\x00\x93\xff\r\n", 6));
  const Case cases[] = {
      {"cut_inside_a_record", lines_cut, "BACKUP.BK: 7 of 8 lines loaded, line 8 unreadable"},
      {"cut_at_a_line_end", kOldBackup.substr(0, kOldBackup.find("n,")),
       "BACKUP.BK: 8 of 8 lines loaded, the file ends after line 8"},
      {"binary_line", binary_line, "BACKUP.BK: 22 of 23 lines loaded, line 7 unreadable"},
  };
  const std::string said =
      "BACKUP.BK was reloaded in part: the old one is kept as BAKS\\BACKUP.OLD";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Old());
    WriteBackup(c.bytes);
    Ran r = Run({});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("kite: " + c.problem + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("kite: " + said + "\n"), std::string::npos) << r.err;
    EXPECT_NE(r.screen.find(said), std::string::npos) << r.screen;
    EXPECT_EQ(ReadFile(Old()), c.bytes);
    std::string now = ReadFile(Backup());
    EXPECT_NE(now.find("p,K9OLD"), std::string::npos) << "what could be read is kept";
    if (std::string(c.name) == "cut_inside_a_record") {
      EXPECT_EQ(now.find("p,K9SUN     @"), std::string::npos) << "no station from a cut record";
    }
  }
}

// Every failed save is said, the previous file stays whole, and the program ends with status 1.
TEST_F(BackupKeep, AFailedSaveIsReportedKeepsThePreviousFileAndFails) {
  struct Case {
    const char* name;
    std::string in_the_way;  // a directory made in the tree
    bool size_limit;         // the run may write no file of more than 1 KB (a full disk)
    std::string why;
  };
  const Case cases[] = {
      {"replacement_is_a_directory", "BAKS/BACKUP.BK.new", false, "Is a directory"},
      {"backup_is_a_directory", "BAKS/BACKUP.BK", false, "Is a directory"},
      {"disk_full", "", true, "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Backup());
    WriteBackup(kOldBackup);
    if (!c.in_the_way.empty()) {
      fs::remove_all(tree / c.in_the_way);
      fs::create_directory(tree / c.in_the_way);
    }
    std::vector<std::string> wrap;
    if (c.size_limit) wrap = {"sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\""};
    Ran r = Run({}, wrap);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(
        r.err.find("kite: BAKS\\BACKUP.BK not saved: " + c.why + "; the previous file is kept\n"),
        std::string::npos)
        << r.err;
    if (!c.size_limit) {  // the screen file itself is over the limit
      EXPECT_NE(r.screen.find("BAKS\\BACKUP.BK NOT SAVED: " + c.why), std::string::npos)
          << r.screen;
    }
    if (c.in_the_way != "BAKS/BACKUP.BK") {
      EXPECT_EQ(ReadFile(Backup()), kOldBackup);
    }
    if (!c.in_the_way.empty()) fs::remove_all(tree / c.in_the_way);
  }
}

}  // namespace
}  // namespace kite
