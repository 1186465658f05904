// The help menu and its screens: in a World on a temporary tree for what each entry leaves, and
// in the real program, whose key-script dumps show the menu and the help screens as the
// operator sees them.
#include "ui/menus/help_menu.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "persist/temp_tree.h"
#include "station/basic.h"
#include "support/process.h"
#include "support/recording_keys.h"
#include "support/station_tree.h"
#include "ui/text_viewer.h"

namespace kite::ui {
using namespace station;
namespace {

constexpr const char* kHelpPrompt = " HELPs:  Digi, Files, Help, Maps, NEWuser, Symbols ? _";

struct Help : ::testing::Test {
  testing::TempTree tree;
  World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  Help() { w.DataDir = tree.root(); }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
};

TEST_F(Help, MapsRaisesTheRangeForTheCoverageView) {
  struct Case {
    float range, expected;
  } cases[] = {{64, 512}, {511, 512}, {512, 512}, {2048, 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    w.map.ViewRange = c.range;
    w.display.DisplayMode = " MP";
    testing::UseKeys(w, "m");
    HelpMenu(w);
    EXPECT_EQ(w.display.DisplayMode, "CD");
    EXPECT_EQ(w.map.ViewRange, c.expected);
  }
}

TEST_F(Help, EntriesShowTheirScreens) {
  struct Case {
    const char* name;
    const char* keys;
    const char* mode;   // DisplayMode afterwards
    const char* first;  // the start of row 1
  } cases[] = {
      {"Digi", "d", "VIA", "  DIGIPEATER PATHS"},
      {"NEWuser", "n", "OTHR", "  KITE STATION  -  A SUMMARY FOR THE NEW OPERATOR"},
      {"Help", "h", "HELP", "  KITE STATION  -  THE KEYS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::UseKeys(w, c.keys);
    HelpMenu(w);
    EXPECT_EQ(w.display.DisplayMode, c.mode);
    EXPECT_EQ(Row(1).rfind(c.first, 0), 0u) << Row(1);
  }
}

TEST_F(Help, MainHelpIsFramedAndTellsTheMemory) {
  MainHelp(w);
  // Row 1 from column 52: what the station holds and what the machine has free.
  std::string memory = RTrim(w.screen().RowText(1).substr(51));
  EXPECT_TRUE(std::regex_match(memory, std::regex(" Memory: [0-9]+K [0-9]+K"))) << memory;
  auto& scr = w.screen();
  int bottom = (w.display.PromptRow - 1) * scr.cell_height() - 1;
  EXPECT_EQ(scr.PixelAt(0, 100), 14);
  EXPECT_EQ(scr.PixelAt(639, 100), 14);
  EXPECT_EQ(scr.PixelAt(320, bottom), 14);
  EXPECT_EQ(scr.PixelAt(2, 100), 15);
  EXPECT_EQ(scr.PixelAt(637, 100), 15);
  // The frame runs unbroken over the figures.
  for (int x = 51 * 8; x < 80 * 8; ++x) ASSERT_EQ(scr.PixelAt(x, 0), 14) << x;
}

TEST_F(Help, TheReadmeChoiceListsTheTextsAndRemembersTheLastOne) {
  std::filesystem::remove_all(tree.path("README"));
  tree.Write("README/ALPHA.TXT", "alpha text\r\n");
  tree.Write("README/BETA.TXT", "beta text\r\n");
  tree.Write("SYSTEM/OWN.SYS", "own text\r\n");
  auto& keys = testing::UseKeys(w, "alpha<Enter>");
  ReadmeChoice(w);
  EXPECT_EQ(RTrim(keys.RowAt(0, 1)),
            "These TXT files are in the KITE\\README directory.  Select any to read using");
  EXPECT_EQ(RTrim(keys.RowAt(0, 2)), "PgDn or the DOWN arrow");
  EXPECT_EQ(RTrim(keys.RowAt(0, 4)), "ALPHA.TXT       BETA.TXT");
  EXPECT_EQ(RTrim(keys.RowAt(0, 41)), " Enter filename []_");
  EXPECT_EQ(Row(1), "alpha text");
  EXPECT_EQ(w.pages.LastReadme, "ALPHA");

  struct Case {
    const char* keys;
    const char* last;   // LastReadme afterwards
    const char* shown;  // row 1 afterwards
    const char* file;   // CurrentFileName
  } cases[] = {
      {"<Enter>", "ALPHA", "alpha text", "README\\ALPHA.TXT"},
      {"beta.txt<Enter>", "BETA.TXT", "beta text", "README\\BETA.TXT"},
      {"\\system\\own.sys<Enter>", "\\SYSTEM\\OWN.SYS", "own text", "\\SYSTEM\\OWN.SYS"},
      {"end<Enter>", "END", "These TXT files are in the KITE\\README directory.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    w.error.CurrentFileName.clear();
    testing::UseKeys(w, c.keys);
    ReadmeChoice(w);
    EXPECT_EQ(w.pages.LastReadme, c.last);
    EXPECT_EQ(Row(1).rfind(c.shown, 0), 0u) << Row(1);
    EXPECT_EQ(w.error.CurrentFileName, c.file);
  }
}

// The shipped help texts fit the screens they are shown on: the main help and the path help
// in one page above the prompt row (the path question stands two rows above it), the first
// line of the main help clear of the memory figures, and no line wider than the screen.
TEST(HelpTexts, TheShippedTextsFitTheirScreens) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(KITE_SOURCE_DIR) / "data";
  struct Case {
    const char* file;
    int most_lines;  // 0: any number
  } cases[] = {{"SYSTEM/KITEHLP.SYS", 41}, {"SYSTEM/UNPROTO2.SYS", 38}, {"SYSTEM/SUMMARY.SYS", 0},
               {"README/SETUP.TXT", 0},    {"README/KEYS.TXT", 0},      {"README/MENUS.TXT", 0},
               {"README/TNC.TXT", 0},      {"README/MAPS.TXT", 0},      {"README/FILES.TXT", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string text = testing::ReadFile(data / c.file);
    ASSERT_FALSE(text.empty());
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line); ++n) {
      ASSERT_FALSE(line.empty()) << "line " << n + 1 << " ends without CR LF";
      EXPECT_EQ(line.back(), '\r') << "line " << n + 1;
      EXPECT_LE(line.size(), 80u) << "line " << n + 1;
      if (n == 0 && std::string(c.file) == "SYSTEM/KITEHLP.SYS") {
        EXPECT_LE(line.size(), 51u);
      }
    }
    if (c.most_lines > 0) {
      EXPECT_LE(n, c.most_lines);
    }
  }
}

// The real program in a temporary tree, typing `keys` with dumps; returns the dump NAME.txt.
struct ProgramRun {
  testing::TempTree tree;
  int status = -1;
  std::string Dump(const std::string& name) const { return tree.Read(name + ".txt"); }
  static std::string Row(const std::string& dump, int row) {
    std::istringstream in(dump);
    std::string line;
    for (int r = 1; r <= row && std::getline(in, line); ++r) {
    }
    return RTrim(line);
  }
  void Run(const std::string& keys) {
    testing::WriteStationConfig(tree.root(), "N0CALL    @141000z3900.00N/07700.00W-");
    tree.Write("keys.txt", keys);
    tree.Write("quiet.txt", "~ a port that hears nothing\n");
    status = testing::Run({KITE_BINARY, "--headless", "--data", tree.root(), "--clock",
                           "2024-05-14T10:00:00", "--tnc", "file:" + tree.path("quiet.txt"),
                           "--keys", tree.path("keys.txt"), "--exit-after", "20", "--dump-screen",
                           tree.path("end.txt"), "--snapshot", tree.path("end.png")});
  }
};

TEST(HelpProgram, TheMenuAsksItsQuestionOnBothKeys) {
  for (const char* key : {"?", "<F1>"}) {
    SCOPED_TRACE(key);
    ProgramRun run;
    run.Run(std::string("<wait 2>") + key + "<dump menu><Esc>");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(ProgramRun::Row(run.Dump("menu"), 43).rfind(kHelpPrompt, 0), 0u)
        << ProgramRun::Row(run.Dump("menu"), 43);
    EXPECT_EQ(ProgramRun::Row(run.Dump("end"), 43).find("HELPs"), std::string::npos);
  }
}

// Line n (1-based) of a shipped text, without its line end.
std::string ShippedLine(const std::string& file, int n) {
  std::istringstream in(testing::ReadFile(std::string(KITE_SOURCE_DIR) + "/data/" + file));
  std::string line;
  for (int i = 1; i <= n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return RTrim(line);
}

TEST(HelpProgram, TheShippedScreensAreShown) {
  struct Case {
    const char* name;
    const char* keys;
    int row, col;
    std::string text;
  } cases[] = {
      {"MainHelp", "?h", 1, 1, ShippedLine("SYSTEM/KITEHLP.SYS", 1)},
      {"MainHelpMemory", "?h", 1, 52, " Memory: "},
      {"NewUser", "?n", 1, 1, ShippedLine("SYSTEM/SUMMARY.SYS", 1)},
      {"Digi", "?d", 1, 1, ShippedLine("SYSTEM/UNPROTO2.SYS", 1)},
      {"ReadmeList", "?f", 4, 1, "FILES.TXT       KEYS.TXT        MAPS.TXT        MENUS.TXT"},
      {"ReadmeText", "?fsetup<Enter>", 1, 1, ShippedLine("README/SETUP.TXT", 1)},
      // A README page is 40 lines: the next one scrolls lines 39 to 80 into view.
      {"ReadmeNextPage", "?fmenus<Enter><wait 1><PgDn>", 1, 1, ShippedLine("README/MENUS.TXT", 39)},
      {"ViewerKeys", "?fmenus<Enter>", 43, 1,
       " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.text.empty());
    ProgramRun run;
    run.Run(std::string("<wait 2>") + c.keys + "<wait 1><dump shown>");
    ASSERT_EQ(run.status, 0);
    std::string row = ProgramRun::Row(run.Dump("shown"), c.row);
    EXPECT_EQ(Mid(row, c.col, static_cast<int>(c.text.size())), c.text) << row;
  }
}

}  // namespace
}  // namespace kite::ui
