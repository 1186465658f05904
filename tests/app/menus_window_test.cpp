// The operator's session in a real window under a private X server, typed with xdotool: the
// first run answered at the keys, every menu opened and left with Esc, SETUP SAVE, FILE Quit
// with the backup saved, and a second start on the saved configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "support/process.h"

namespace kite::app {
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

class MenusWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::DesktopToolsInstalled()) GTEST_SKIP() << "Xvfb and xdotool are not installed";
    ASSERT_TRUE(desktop_.Start()) << "Xvfb did not start";
    dir_ = testing::FreshTestDir("menus-window");
    tree_ = dir_ / "tree";
    testing::CopyShippedTree(tree_);
    std::ofstream(dir_ / "quiet.txt") << "~wait 900\n";
  }
  void TearDown() override {
    if (pid_ > 0) testing::WaitExit(pid_, 0);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  // Starts the station in a window; false when the window did not come.
  bool Start(const std::string& dump, double exit_after) {
    pid_ = testing::StartProgram(
        {KITE_BINARY, "--data", tree_.string(), "--tnc", "file:" + (dir_ / "quiet.txt").string(),
         "--exit-after", std::to_string(exit_after), "--dump-screen", (dir_ / dump).string()},
        desktop_.Env(), (dir_ / "out.txt").string(), (dir_ / "err.txt").string());
    id_ = 0;
    testing::WaitFor([&] { return (id_ = desktop_.FindWindow("Kite Station")) != 0; }, 20);
    if (id_ == 0) return false;
    desktop_.Xdotool({"windowfocus", "--sync", std::to_string(id_)});
    // The station takes the keyboard's state when it gets the focus; typing starts after that.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
  }
  void Type(const std::string& text) {
    desktop_.Xdotool({"type", "--delay", "30", text});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  void Key(const std::string& key) {
    desktop_.Xdotool({"key", "--delay", "30", key});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // A text row (the prompt row unless told) as the window shows it: PrintScreen pressed until a
  // capture holds `prompt` there (the question may open a moment after its key); that row, or
  // the last one seen.
  std::string PromptShown(const std::string& prompt, int at_row = 43) {
    std::string row;
    testing::WaitFor(
        [&] {
          Key("Print");
          return testing::WaitFor(
              [&] {
                std::error_code ec;
                for (const auto& f : fs::directory_iterator(tree_ / "SCREENS", ec)) {
                  if (f.path().extension() != ".TXT" || seen_.count(f.path().string())) continue;
                  seen_.insert(f.path().string());
                  row = DumpRow(Read(f.path()), at_row);
                  if (row.rfind(prompt, 0) == 0) return true;
                }
                return false;
              },
              0.5);
        },
        5);
    return row;
  }

  testing::Desktop desktop_;
  fs::path dir_, tree_;
  pid_t pid_ = -1;
  unsigned long id_ = 0;
  std::set<std::string> seen_;  // the captures already read
};

TEST_F(MenusWindow, FirstRunEveryMenuSaveQuitAndAStartOnTheSavedConfiguration) {
  ASSERT_TRUE(Start("first.txt", 50)) << Read(dir_ / "err.txt");
  // The first run: the call, the ports, zone and rates with their offered answers, the
  // second serial port for the TNC typed in, and the position.
  Type("KX1WIN");
  Key("Return");
  for (int i = 0; i < 9; ++i) Key("Return");
  Type("4221.37N");
  Key("Return");
  Type("07103.75W");
  Key("Return");
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the TNC is set up

  struct Opened {
    std::vector<std::string> keys;  // xdotool key names up to the question
    const char* prompt;             // the start of its prompt row, "" where not looked at
  } menus[] = {
      {{"alt+s"}, " SETUP:  Config, DF>, Formats>, GPS>"},
      {{"alt+s", "d"}, " DF SETUP:   DFSP,  J-dfJr,  MAGvar ? _"},
      {{"alt+s", "f"}, ""},
      {{"alt+s", "g"}, ""},
      {{"alt+s", "g", "m"}, " GPS MODES:   BothGGA/RMC, ESP"},
      {{"alt+s", "m"}, ""},
      {{"alt+s", "o"}, ""},
      {{"c"}, " CONTROLS:  Bands>, Cw, DR, Filters>"},
      {{"i"}, ""},
      {{"o"}, ""},
      {{"w"}, " WX:  Alarms>, Calls>, Displays>, Enter, Log, Metric, Query, Zones"},
      {{"l"}, ""},
      {{"m"}, " MAPS:  Config, Features, Lock, Mrkrs, Overlays, Plots, Show"},
      {{"x"}, ""},
      {{"question"}, " HELPs:  Digi, Files, Help, Maps, NEWuser, Symbols"},
  };
  for (const Opened& m : menus) {
    std::string name;
    for (const std::string& k : m.keys) {
      Key(k);
      name += k + " ";
    }
    if (*m.prompt) {
      EXPECT_EQ(PromptShown(m.prompt).rfind(m.prompt, 0), 0u) << name;
    }
    Key("Escape");
  }
  // SETUP SAVE under the offered extension, then FILE Quit saving the backup under its offered
  // name.
  Key("alt+s");
  Key("s");
  const std::string save = " Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) [KIT]";
  EXPECT_EQ(PromptShown(save, 41).rfind(save, 0), 0u);  // asked above the settings lines
  Key("Return");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Type("fq");
  Key("Return");
  EXPECT_EQ(testing::WaitExit(pid_, 20), 0) << Read(dir_ / "err.txt");
  pid_ = -1;
  ASSERT_TRUE(fs::exists(tree_ / "BAKS" / "BACKUP.BK"));
  EXPECT_NE(Read(tree_ / "BAKS" / "BACKUP.BK").find("l,KX1WIN "), std::string::npos);
  std::string config = Read(tree_ / "CFIG860.KIT");
  EXPECT_EQ(config.rfind("KX1WIN", 0), 0u) << config;
  EXPECT_NE(config.find("z4221.37"), std::string::npos) << config;

  // The second start asks nothing and runs as the call answered in the first.
  ASSERT_TRUE(Start("second.txt", 6)) << Read(dir_ / "err.txt");
  EXPECT_EQ(testing::WaitExit(pid_, 30), 0) << Read(dir_ / "err.txt");
  pid_ = -1;
  std::string second = Read(dir_ / "second.txt");
  EXPECT_EQ(second.find("CALLSIGN"), std::string::npos) << second;
  EXPECT_NE(second.find("KX1WIN"), std::string::npos) << second;
}

}  // namespace
}  // namespace kite::app
