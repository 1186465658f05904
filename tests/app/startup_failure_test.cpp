// The whole program when its files fail it at start: a start-up that cannot go on says why on
// the standard error and ends with status 1, a configuration file that is there but holds
// nothing is no first run, and missing or damaged files are said once on the standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// Each search resumes one character after the last hit, so overlapping occurrences count too and
// an absent text gives 0. The station tests need the number itself: finding a message would not
// show that it was said only once.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Ran {
  int status;
  std::string err, screen, port_log;
};

// Every test gets its own fresh tree, but the cases inside one test share it, so each case has to
// put back or rewrite the files it changes.
class StartupFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    tree = testing::FreshTestDir("startfail");
    testing::CopyShippedTree(tree);
    testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
    // The packet comes after 8 seconds and the script lasts 38 seconds in all, which a 40-second
    // run covers and the default 10-second run does not.
    std::ofstream(tree / "replay.txt", std::ios::binary)
        << "~wait 8\nK1NEW>KITE:!3910.00N/07710.00W-new\n~wait 30\n";
  }
  void TearDown() override { fs::remove_all(tree); }

  // Starts the program on a simulated clock with a fixed date, waits for it to end and only then
  // reads what it wrote. The three output files have the same paths on every call, so the returned
  // texts are the only lasting copy of a run.
  Ran Run(double seconds = 10) const {
    fs::path err = tree / "stderr.txt", screen = tree / "screen.txt", log = tree / "port.txt";
    pid_t pid = testing::StartProgram(
        {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
         "file:" + (tree / "replay.txt").string(), "--clock", "2024-03-15T12:00:00", "--exit-after",
         std::to_string(seconds), "--dump-screen", screen.string(), "--port-log", log.string()},
        testing::EnvironmentWith({}), "", err.string());
    // A program that could not be started gives -2, which matches neither of the expected statuses
    // 0 and 1, so the status check of the calling test reports it.
    int status = pid > 0 ? testing::WaitExit(pid, 60) : -2;
    return {status, ReadFile(err), ReadFile(screen), ReadFile(log)};
  }

  fs::path tree;
};

TEST_F(StartupFailure, AConfigurationThatCannotBeUsedEndsTheStartWithItsReason) {
  struct Case {
    const char* name;
    std::string bytes;  // empty with `directory`: a directory in the file's place
    bool directory;
    std::vector<std::string> said;
  };
  std::mt19937 rng(29);
  std::string binary(3000, '\0');
  for (char& c : binary) c = static_cast<char>(rng() % 256);
  const std::string advice =
      ". Restore it from a copy, or remove it to answer the first-run questions";
  const Case cases[] = {
      {"empty", "", false, {"kite: \\CFIG860.KIT is empty" + advice + "\n"}},
      {"a_directory", "", true, {"kite: \\CFIG860.KIT is a directory" + advice + "\n"}},
      {"binary",
       binary,
       false,
       {"kite: \\CFIG860.KIT line 4 unreadable: defaults from there on",
        "kite: Can't run without MAPLIST."}},
  };
  // A recognisable backup of another station, K9OLD. A start that fails must leave it byte for
  // byte as it was, and must not set it aside as BACKUP.OLD either.
  const std::string backup = "c, 39 , 77 , 64 \r\np,K9OLD     @151100z4000.00N/07500.00W-old\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes a file or a directory alike. The directory left by the second case would otherwise
    // keep the third from opening a file of that name for writing.
    fs::remove_all(tree / "CFIG860.KIT");
    if (c.directory)
      fs::create_directory(tree / "CFIG860.KIT");
    else
      std::ofstream(tree / "CFIG860.KIT", std::ios::binary) << c.bytes;
    // Written again for each case, so that a backup changed by one case cannot make the next one
    // fail as well.
    std::ofstream(tree / "BAKS" / "BACKUP.BK", std::ios::binary | std::ios::trunc) << backup;
    Ran r = Run();
    EXPECT_EQ(r.status, 1) << r.err;
    // The binary case has two messages and both must appear: the unreadable line alone does not
    // end the start, the missing map list named after it does.
    for (const auto& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << r.err;
    EXPECT_EQ(r.screen.find("CALLSIGN"), std::string::npos) << "no first-run question";
    EXPECT_EQ(r.port_log.find("MYCALL"), std::string::npos) << "the TNC is left alone";
    EXPECT_EQ(ReadFile(tree / "BAKS" / "BACKUP.BK"), backup);
    EXPECT_FALSE(fs::exists(tree / "BAKS" / "BACKUP.OLD"));
  }
}

// A missing or damaged file is said on the standard error once, however often the station
// meets it, and the station goes on.
TEST_F(StartupFailure, MissingOrDamagedFilesAreSaidOnceAndTheStationGoesOn) {
  struct Case {
    const char* name;
    std::string file;   // in the tree; removed when `bytes` is empty
    std::string bytes;  // what is written in its place
    std::string said;
  };
  const Case cases[] = {
      {"no_glyph_file", "SYSTEM/CHARS.SYS", "",
       "kite: SYSTEM\\CHARS.SYS: file not found, overlay characters are not drawn\n"},
      {"damaged_glyph_file", "SYSTEM/CHARS.SYS", "m-2,-3r4\r\nq9q9\r\n",
       "kite: SYSTEM\\CHARS.SYS: line 2 unreadable, its overlay character is left blank\n"},
      {"no_tnc_command_file", "SYSTEM/INITTAPR.TNC", "",
       "kite: SYSTEM\\INITTAPR.TNC: file not found, its commands are not sent\n"},
      {"control_character_in_a_tnc_command", "SYSTEM/INITTAPR.TNC",
       "ECHO OFF\r\nBTEXT \x03 gone\r\nMONITOR ON\r\n",
       "kite: SYSTEM\\INITTAPR.TNC: line 2 unreadable (a control character), not sent to the "
       "TNC\n"},
      {"no_map_list", "MAPLISTS/MAPLIST.USA", "",
       "kite: MAPLISTS\\MAPLIST.USA: file not found, MAPLIST.USA is tried instead\n"},
      {"map_list_without_maps", "MAPLISTS/MAPLIST.USA", "39,Lat\r\n-77,Lon\r\n64,Range\r\n",
       "kite: MAPLISTS\\MAPLIST.USA: names no maps (no \"* BEGIN *\" line or nothing after it)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path f = tree / c.file;
    // Read before the damage is done and written back at the end of the case. Several cases use
    // the same file, and a fault left in place would show up in the runs that follow.
    std::string kept = ReadFile(f);
    if (c.bytes.empty())
      fs::remove(f);
    else
      std::ofstream(f, std::ios::binary | std::ios::trunc) << c.bytes;
    Ran r = Run(40);
    EXPECT_EQ(r.status, 0) << r.err;
    // The expected text ends with its newline, so the count also checks that nothing follows the
    // message on its line.
    EXPECT_EQ(Count(r.err, c.said), 1) << r.err;
    // Seeing the callsign command on the port shows that the start went on past the bad file as
    // far as the TNC, even in the case where the command file itself is missing.
    EXPECT_NE(r.port_log.find("MYCALL N0CALL"), std::string::npos) << "the TNC was initialised";
    // Matters most for the control character case: the bad line must be dropped whole, not sent
    // with the character taken out.
    EXPECT_EQ(r.port_log.find("BTEXT"), std::string::npos) << r.port_log;
    std::ofstream(f, std::ios::binary | std::ios::trunc) << kept;
  }
}

}  // namespace
}  // namespace kite
