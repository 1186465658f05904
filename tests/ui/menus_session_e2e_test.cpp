// A whole operator session through the menus, in the real program with a key script: the first
// run, the set-up through SETUP and INPUT MY, SAVE, a restart on the saved configuration with
// every menu opened once (each question's screen dumped while it is asked), and the quit with
// the backup saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace kite::ui {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return testing::ReadAll(p.string()); }

// Row `row` (1-based) of a text dump.
std::string DumpRow(const std::string& dump, int row) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r)
    if (r == row) return line;
  return {};
}

struct Session {
  fs::path dir = testing::FreshTestDir("menus-session");
  fs::path tree = dir / "tree";
  Session() {
    testing::CopyShippedTree(tree);
    std::ofstream(dir / "tnc.txt") << "~wait 900\n";
  }
  ~Session() { fs::remove_all(dir); }
  int Run(const std::string& keys, double exit_after) {
    std::ofstream(dir / "keys.txt") << keys;
    std::vector<std::string> argv = {KITE_BINARY,     "--headless",
                                     "--data",        tree.string(),
                                     "--clock",       "2026-01-01T12:00:00",
                                     "--tnc",         "file:" + (dir / "tnc.txt").string(),
                                     "--keys",        (dir / "keys.txt").string(),
                                     "--exit-after",  std::to_string(exit_after),
                                     "--dump-screen", (dir / "dumps" / "end.txt").string()};
    fs::create_directories(dir / "dumps");
    return testing::WaitExit(testing::StartProgram(argv, testing::EnvironmentWith({"TZ=UTC0"}), {},
                                                   (dir / "err.txt").string()),
                             120);
  }
  std::string Dump(const std::string& name) { return Read(dir / "dumps" / (name + ".txt")); }
};

TEST(MenusSession, FirstRunSetUpSaveRestartEveryMenuAndQuit) {
  Session s;
  // The first run: call, ports and zone with their offered answers, and a position.
  std::string first =
      "KX1NEW<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
      "4221.37N<Enter>07103.75W<Enter><wait 3>";
  // SETUP Config asks the call and the position again, Ports the TNC port, Rates the rates,
  // OTHER the zone; INPUT MY Posit moves the station; SAVE writes the configuration.
  std::string setup =
      "<Alt-S>CKX1ABC<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
      "4221.37N<Enter>07103.75W<Enter><wait 3>"
      "<Alt-S>P<Enter>2<Enter>1200<Enter><Enter><Enter><Enter><wait 3>"
      "<Alt-S>R20<Enter>600<Enter>"
      "<Alt-S>OZ-5<Enter>"
      "IMP4230.00N<Enter>07110.00W<Enter>"
      "<Alt-S>S<dump save><Enter><wait 2>";
  ASSERT_EQ(s.Run(first + setup + "FQ<Enter><wait 2>", 60), 0) << Read(s.dir / "err.txt");
  ASSERT_TRUE(fs::exists(s.tree / "CFIG860.KIT"));
  EXPECT_EQ(DumpRow(s.Dump("save"), 41)
                .rfind(" Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) [KIT]", 0),
            0u);
  std::string config = Read(s.tree / "CFIG860.KIT");
  EXPECT_NE(config.find("KX1ABC"), std::string::npos) << config;
  EXPECT_NE(config.find("4230.00N"), std::string::npos) << config;
  EXPECT_NE(config.find("COM2:"), std::string::npos) << config;

  // The restart runs on the saved configuration: no first-run question, and every menu built
  // here opened once, its question dumped while it waits.
  struct Opened {
    const char* keys;    // up to the question
    const char* name;    // the dump
    const char* prompt;  // the start of the prompt row
  } menus[] = {
      {"<Alt-S>", "setup", " SETUP:  Config, DF>, Formats>, GPS>"},
      {"<Alt-S>D", "dfsetup", " DF SETUP:   DFSP,  J-dfJr,  MAGvar ? _"},
      {"<Alt-S>F", "formats", " FORMATS:  3rdParty, Compressed"},
      {"<Alt-S>G", "gps", " GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints ? _"},
      {"<Alt-S>GM", "gpsmodes", " GPS MODES:   BothGGA/RMC, ESP"},
      {"<Alt-S>M", "modes", " MODES:  Autospace, altNet, Master"},
      {"<Alt-S>O", "other", " OTHER: AGL, Beeps, DST"},
      {"C", "controls", " CONTROLS:  Bands>, Cw, DR, Filters>"},
      {"CB", "bands", " BANDS:  2PORT,  HF,  VHF ? _"},
      {"CF", "filters", " FILTERS:  Fade-gray, HFgate"},
      {"O", "operations", " OPERATIONS:  ALARMSclear, COMM, Find, ReplayTrks, Unproto ? _"},
      {"I", "input", " INPUT:  AddOBJ, DF, EL-angle, MYdata>"},
      {"IM", "inputmy", " INPUT MY:  BLTNgroups, I/O,  MSGgroups"},
      {"FP", "print", " PRINT:  All(BMOT), Blns, Msgs"},
  };
  std::string keys = "<wait 3><Tab>";
  for (const Opened& m : menus) keys += std::string(m.keys) + "<dump " + m.name + "><Enter>";
  keys += "FQ<Enter><wait 2>";
  fs::remove(s.tree / "BAKS" / "BACKUP.BK");
  ASSERT_EQ(s.Run(keys, 60), 0) << Read(s.dir / "err.txt");
  for (const Opened& m : menus) {
    SCOPED_TRACE(m.name);
    std::string dump = s.Dump(m.name);
    EXPECT_EQ(DumpRow(dump, 43).rfind(m.prompt, 0), 0u) << DumpRow(dump, 43);
    // The settings lines show the saved set-up while the question is open: the zone, the
    // rates, the TNC and transmission on.
    EXPECT_EQ(DumpRow(dump, 41).rfind("     | TNC | 1200-5  | 20 |   |filtrs| 20/600|", 0), 0u)
        << DumpRow(dump, 41);
    EXPECT_EQ(DumpRow(dump, 42).rfind(" XMT | log |UP|", 0), 0u) << DumpRow(dump, 42);
  }
  EXPECT_EQ(Read(s.dir / "dumps" / "end.txt").find("CALLSIGN"), std::string::npos);
  std::string backup = Read(s.tree / "BAKS" / "BACKUP.BK");
  EXPECT_NE(backup.find("l,KX1ABC "), std::string::npos) << backup;
}

}  // namespace
}  // namespace kite::ui
