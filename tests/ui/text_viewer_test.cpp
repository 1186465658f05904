// The text viewer on files of a temporary tree, driven by keystroke scripts on the simulated
// clock: its pages, its keys, its idle time-out and a file that is not there.
#include "ui/text_viewer.h"

#include <gtest/gtest.h>

#include "persist/temp_tree.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "support/recording_keys.h"

namespace kite::ui {
using namespace station;
namespace {

// "line 1" .. "line n", CR LF ended as the station's text files are.
std::string Numbered(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

struct Viewer : ::testing::Test {
  testing::TempTree tree;
  World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  Viewer() { w.DataDir = tree.root(); }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  // Shows a file after typing `keys`; returns the seconds of program time the viewer took.
  double Show(const std::string& keys, const std::string& name, int mode) {
    testing::UseKeys(w, keys);
    double start = w.clock().Elapsed();
    ShowTextFile(w, name, mode);
    return w.clock().Elapsed() - start;
  }
};

struct PagingCase {
  const char* name;
  const char* keys;
  int mode;
  double seconds;      // how long the viewer stayed
  const char* top;     // row 1 when it ended
  const char* bottom;  // row 42, the last row above the prompt row
};
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

struct ViewerPaging : Viewer, ::testing::WithParamInterface<PagingCase> {};

// 43 text rows: a help screen's page is 41 lines, a README page 40; once the 42 rows above the
// prompt row are full, every further line scrolls the screen up one row.
TEST_P(ViewerPaging, ShowsWhatTheKeysAskFor) {
  const PagingCase& c = GetParam();
  tree.Write("SYSTEM/LONG.SYS", Numbered(200));
  tree.Write("README/LONG.TXT", Numbered(200));
  EXPECT_NEAR(Show(c.keys, c.mode == kViewSystem ? "LONG.SYS" : "LONG", c.mode), c.seconds, 0.01);
  EXPECT_EQ(Row(1), c.top);
  EXPECT_EQ(Row(42), c.bottom);
  EXPECT_EQ(Row(43), "") << "the prompt row is cleared at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ViewerPaging,
    ::testing::Values(
        PagingCase{"IdleEndsTheFirstPage", "<wait 200>x", kViewSystem, 80, "line 1", ""},
        PagingCase{"AnyKeyRestartsTheIdleTime", "<wait 50>x<wait 200>y", kViewSystem, 130, "line 1",
                   ""},
        PagingCase{"QEnds", "<wait 3>q<wait 200>x", kViewSystem, 3, "line 1", ""},
        PagingCase{"PgDnShowsTheNextPage", "<wait 1><PgDn><wait 200>x", kViewSystem, 81, "line 41",
                   "line 82"},
        PagingCase{"EnterShowsTheNextPage", "<wait 1><Enter><wait 200>x", kViewSystem, 81,
                   "line 41", "line 82"},
        PagingCase{"SpaceShowsTheNextPage", "<wait 1> <wait 200>x", kViewSystem, 81, "line 41",
                   "line 82"},
        PagingCase{"DownShowsOneLineMore", "<wait 1><Down><wait 200>x", kViewSystem, 81, "line 1",
                   "line 42"},
        PagingCase{"DownTwiceScrollsOneRow", "<wait 1><Down><wait 1><Down><wait 200>x", kViewSystem,
                   82, "line 2", "line 43"},
        PagingCase{"AKeyTypedAheadStartsThePageAgain", "<PgDn><wait 200>x", kViewSystem, 80,
                   "line 1", "line 42"},
        PagingCase{"AReadmePageIsOneLineShorter", "<wait 200>x", kViewReadme, 80, "line 1", ""},
        PagingCase{"AReadmeNextPage", "<wait 1><PgDn><wait 200>x", kViewReadme, 81, "line 39",
                   "line 80"},
        PagingCase{"AnEndedScriptEndsTheViewer", "", kViewSystem, 0, "line 1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Viewer, AFileShorterThanAPageReturnsAtOnceAndStaysOnTheScreen) {
  tree.Write("SYSTEM/SHORT.SYS", "first\r\n\tindented\r\nlast\r\n");
  EXPECT_EQ(Show("<wait 200>x", "SHORT.SYS", kViewSystem), 0);
  EXPECT_EQ(Row(1), "first");
  EXPECT_EQ(Row(2), "        indented");
  EXPECT_EQ(Row(3), "last");
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(43), "");
}

TEST_F(Viewer, ShowsItsKeysOnThePromptRowWhileItWaits) {
  tree.Write("SYSTEM/LONG.SYS", Numbered(60));
  auto& keys = testing::UseKeys(w, "<wait 1>q");
  ShowTextFile(w, "LONG.SYS", kViewSystem);
  EXPECT_EQ(RTrim(keys.RowAt(0, 43)),
            " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.");
  EXPECT_EQ(RTrim(keys.RowAt(0, 41)), "line 41");
  EXPECT_EQ(RTrim(keys.RowAt(0, 42)), "");
}

TEST_F(Viewer, ALineWiderThanTheScreenGoesOnOnTheNextRow) {
  tree.Write("README/WIDE.TXT", std::string(80, 'a') + "bcd\r\nnext\r\n");
  Show("", "WIDE", kViewReadme);
  EXPECT_EQ(Row(1), std::string(80, 'a'));
  EXPECT_EQ(Row(2), "bcd");
  EXPECT_EQ(Row(3), "next");
}

TEST_F(Viewer, NamesAreCompletedAndLookedUpInTheirDirectory) {
  struct Case {
    const char* name;
    int mode;
    const char* file;   // CurrentFileName
    const char* shown;  // the first row: the file's only line
  } cases[] = {
      {"guide", kViewReadme, "README\\guide.TXT", "readme guide"},
      {"notes.doc", kViewReadme, "README\\notes.doc", "readme notes"},
      {"a.b", kViewReadme, "README\\a.b", "readme a.b"},
      {"KITEHLP.sys", kViewSystem, "SYSTEM\\KITEHLP.sys", "system help"},
      {"\\SYSTEM\\KITEHLP.SYS", kViewAsGiven, "\\SYSTEM\\KITEHLP.SYS", "system help"},
      {"\\KITE\\README\\GUIDE", kViewAsGiven, "\\KITE\\README\\GUIDE.TXT", "readme guide"},
  };
  tree.Write("README/GUIDE.TXT", "readme guide\r\n");
  tree.Write("README/NOTES.DOC", "readme notes\r\n");
  tree.Write("README/A.B", "readme a.b\r\n");
  tree.Write("SYSTEM/KITEHLP.SYS", "system help\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show("", c.name, c.mode);
    EXPECT_EQ(w.error.CurrentFileName, c.file);
    EXPECT_EQ(Row(1), c.shown);
  }
}

TEST_F(Viewer, AMissingFileSaysSoAndReturnsAtOnce) {
  EXPECT_LT(Show("<wait 200>x", "NOPE", kViewReadme), 1);
  // The error handler's short notice stands at the top right, beside the viewer's first line.
  EXPECT_EQ(Row(1).substr(0, 19), "Loading NOPE.TXT...");
  EXPECT_EQ(Row(1).substr(60, 15), "README\\NOPE.TXT");
  EXPECT_EQ(Row(3), "The file README\\NOPE.TXT is not in the station's tree: nothing to show.");
  EXPECT_EQ(w.error.LastError, errclass::kFileNotFound);
}

}  // namespace
}  // namespace kite::ui
