// The message window, the messages page and the bulletin page drawn from the message tables:
// the window's rows and frames, the oldest-message removal, the redraw after a table change,
// the bulletin separators and the new-bulletin reminder; the goldens are the whole screen as
// the snapshot writes it, decoded again.
#include "ui/message_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map/png_golden.h"
#include "station/basic.h"
#include "station/time_stamps.h"
#include "support/recording_keys.h"
#include "ui/key_dispatch.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;
namespace {

using testing::UseKeys;

// Fills the message tables of a headless world, calls the drawing functions and reads back text
// rows, pixels and flags from its screen. The counts of outgoing and received lines fix the
// window's top row, and drawing adds READ to the display mode, which KillOldestMessage and
// RefreshMessageWindow then go by. SetUp leaves 43 rows of 8 pixels, so the top edge of row r lies
// at y = (r - 1) * 8. TwentyFiveRows has to come before any drawing in a test that needs the
// taller cells. Tests that loop over cases with their own state build a new world for each case.
struct MessageWindowTest : ::testing::Test {
  World w{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  void SetUp() override {
    RebuildTimeStamps(w);
    w.screen().SetMode(9);
    w.stations.record[0] = "N0CALL    @141000z3900.00N/07700.00W-";
    w.display.DisplayMode = " MP";
  }
  // 25 rows with 14-pixel cells, as F7 leaves the screen.
  void TwentyFiveRows() {
    w.screen().SetTextRows(25);
    w.display.PromptRow = w.display.TextRows = 25;
    // Read after SetTextRows, since the height follows the row count: 350 pixels over 25 rows give
    // 14, the factor in the 25-row frame checks.
    w.display.CellHeight = w.screen().cell_height();
  }
  // Appends to what is held, so repeated calls add up; the count is raised first, which puts the
  // first line in slot 1.
  void Outgoing(const std::vector<std::string>& lines) {
    for (const auto& l : lines) w.msg.TxMsgTable[++w.msg.TxMsgCount] = l;
  }
  void Received(const std::vector<std::string>& lines) {
    for (const auto& l : lines) w.msg.RxMsgTable[++w.msg.RxMsgCount] = l;
  }
  void Bulletins(const std::vector<std::string>& lines) {
    for (const auto& l : lines) w.msg.BulletinTable[++w.msg.BulletinCount] = l;
  }
  // Trailing blanks are cut, so a blank row compares equal to an empty string.
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  int prompt() const { return w.display.PromptRow; }
  void Type(const std::string& script) {
    UseKeys(w, script);
    // The limit keeps a script that is never used up from hanging the test. A pass that handles no
    // key sleeps 0.05 s, so at most 50 s of clock time go by here.
    for (int pass = 0; pass < 1000 && !KeysExhausted(w); ++pass)
      if (!DispatchKey(w)) w.clock().Sleep(0.05);
  }
  std::vector<platform::RecordingSpeaker::Note>& Notes() {
    // The cast is unchecked and relies on the headless devices supplying a RecordingSpeaker.
    return static_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes;
  }
  // The colour of the pixels of a horizontal frame edge at y, sampled across the screen.
  bool EdgeAt(int y, int colour) {
    // Six sample points, not the whole line: a true result means all six match, a false one that
    // at least one differs. The points 1, 100, 320 and 638 lie inside the frame's sides, so the
    // sides alone cannot pass for an edge.
    for (int x : {0, 1, 100, 320, 638, 639})
      if (w.screen().PixelAt(x, y) != colour) return false;
    return true;
  }
};

// The window's top row for the lines held and the text rows of the screen.
TEST_F(MessageWindowTest, TopRowFollowsTheLinesHeld) {
  struct Case {
    const char* name;
    int rows, outgoing, received, top;
  };
  // The top is the row count less two less the lines held, and not below 1: 25 - 2 - 8 = 15, 43 -
  // 2 - 39 = 2, and 25 - 2 - 39 is negative, so 1.
  const Case cases[] = {
      {"five out, three in, 25 rows", 25, 5, 3, 15}, {"nothing held, 43 rows", 43, 0, 0, 41},
      {"one outgoing, 43 rows", 43, 1, 0, 40},       {"thirty-nine lines, 43 rows", 43, 20, 19, 2},
      {"more than 25 rows hold", 25, 20, 19, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World fresh{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
    fresh.display.PromptRow = c.rows;
    // Only the counts are set and the table slots stay unfilled, so the top row has to come from
    // the counts.
    fresh.msg.TxMsgCount = c.outgoing;
    fresh.msg.RxMsgCount = c.received;
    EXPECT_EQ(MessageWindowTop(fresh), c.top);
  }
}

TEST_F(MessageWindowTest, LinesAreShownWithoutTheirNumbers) {
  struct Case {
    const char* line;
    const char* shown;
  };
  // A number at the end goes with or without its closing brace ({12} and {7). Braces inside the
  // text stay, and the very short lines ab{12 and {1} come back unchanged, as does an empty line.
  const Case cases[] = {
      {"To N0BBB    :QSL on the net tonight{12}", "To N0BBB    :QSL on the net tonight"},
      {"N0BBB    :see you there{12}", "N0BBB    :see you there"},
      {"N0BBB    :a number of one{7", "N0BBB    :a number of one"},
      {"To REPLY    :away from the station", "To REPLY    :away from the station"},
      {"N0BBB    :the {braces} stay", "N0BBB    :the {braces} stay"},
      {"ab{12", "ab{12"},
      {"{1}", "{1}"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(WithoutNumber(c.line), c.shown);
  }
}

TEST_F(MessageWindowTest, DrawsOutgoingThenReceivedLinesInTwoFrames) {
  Outgoing({"To N0BBB    :QSL on the net tonight{10}", "To N0CCC    :*ACK* meet at noon{11}"});
  Received({"N0BBB    :see you there{12}", "N0DDD    :" + std::string(80, 'x') + "{3}"});
  w.msg.NewMsgFlag = true;
  int top = DrawMessageWindow(w);
  // Four lines on 43 rows: 43 - 2 - 4 = 37.
  EXPECT_EQ(top, 37);
  EXPECT_EQ(Row(37), "To N0BBB    :QSL on the net tonight");
  EXPECT_EQ(Row(38), "To N0CCC    :*ACK* meet at noon");
  EXPECT_EQ(Row(39), "Fm N0BBB    :see you there");
  // Fm and its blank take 3 columns, the call and colon 10, which leaves 67 of the 80 x
  // characters. RowText is used untrimmed to compare the full width.
  EXPECT_EQ(w.screen().RowText(40), "Fm N0DDD    :" + std::string(67, 'x')) << "cut to 80";
  EXPECT_EQ(Row(41), "");
  EXPECT_EQ(w.screen().ColourAt(37, 1), 14);
  EXPECT_EQ(w.screen().ColourAt(39, 1), 15);
  EXPECT_EQ(w.display.DisplayMode, " MPREAD");
  EXPECT_TRUE(MessageWindowShown(w));
  EXPECT_EQ(std::string(w.error.ErrorContext), "READ");
  EXPECT_FALSE(w.msg.NewMsgFlag);
  EXPECT_TRUE(w.msg.MessageWindowUp);
  // The whole block from the top of row 37 to the top of row 41, the outgoing lines to the
  // top of row 39; the sides at the screen's edges.
  DrawMessageWindow(w);
  // A second draw must not add READ to the mode again.
  EXPECT_EQ(w.display.DisplayMode, " MPREAD") << "drawn again over itself";
  // The edges belong to rows 37, 39 and 41, so y is 288, 304 and 320. At 296, between the two
  // outgoing rows, there is no line.
  EXPECT_TRUE(EdgeAt(36 * 8, 13));
  EXPECT_TRUE(EdgeAt(38 * 8, 13));
  EXPECT_TRUE(EdgeAt(40 * 8, 13));
  EXPECT_FALSE(EdgeAt(37 * 8, 13));
  for (int y = 36 * 8; y <= 40 * 8; ++y) {
    EXPECT_EQ(w.screen().PixelAt(0, y), 13) << y;
    EXPECT_EQ(w.screen().PixelAt(639, y), 13) << y;
  }
}

TEST_F(MessageWindowTest, OnTwentyFiveRowsTheLinesThatFindNoRowAreLeftOut) {
  TwentyFiveRows();
  for (int i = 0; i < 12; ++i)
    Outgoing({"To N0B" + ZeroPad(i, 2) + "   :line{" + Str(10 + i) + "}"});
  for (int i = 0; i < 12; ++i) Received({"N0R" + ZeroPad(i, 2) + "    :line{" + Str(i) + "}"});
  EXPECT_EQ(DrawMessageWindow(w), 1);
  EXPECT_EQ(Row(1), "To N0B00   :line");
  // 24 lines are held but only rows 1 to 22 are used: twelve outgoing, then received 00 to 09. The
  // last two received lines, 10 and 11, are not drawn.
  EXPECT_EQ(Row(22), "Fm N0R09    :line");
  EXPECT_EQ(Row(23), "") << "the notice and prompt rows stay free";
  EXPECT_EQ(Row(24), "");
  EXPECT_TRUE(EdgeAt(22 * 14, 13)) << "the frame ends where the rows end";
}

TEST_F(MessageWindowTest, KillOldestMessage) {
  struct Case {
    const char* name;
    const char* mode;
    int received;
    int left;  // received messages after K
  };
  // A message is removed only when the mode contains READ and something was received; in the other
  // cases the call just draws the window.
  const Case cases[] = {
      {"window shown", " MPREAD", 3, 2},
      {"window not shown", " MP", 3, 3},
      {"nothing received", "READ", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World v{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
    v.screen().SetMode(9);
    v.msg.TxMsgTable[++v.msg.TxMsgCount] = "To N0BBB    :out{10}";
    for (int i = 1; i <= c.received; ++i) {
      // Str puts a blank before a non-negative number, so substr(1) drops it to give N0R01, N0R02
      // and so on.
      v.msg.RxMsgTable[++v.msg.RxMsgCount] = "N0R0" + Str(i).substr(1) + "     :in{" + Str(i) + "}";
      // Each count equals its line's index, so after the removal slot 1 must hold 2 if the two
      // tables moved together.
      v.msg.RxMsgDupes[i] = static_cast<float>(i);
    }
    v.display.DisplayMode = c.mode;
    DrawMessageWindow(v);
    // The draw above has put READ into the mode, so the case's mode is set again; otherwise the
    // second case would count as shown.
    v.display.DisplayMode = c.mode;
    KillOldestMessage(v);
    EXPECT_EQ(v.msg.RxMsgCount, c.left);
    EXPECT_TRUE(MessageWindowShown(v)) << "drawn again in any case";
    // Worked out after the removal: in the first case four lines become three and the top goes
    // from 37 to 38, so top - 1 is the old top row.
    int top = MessageWindowTop(v);
    EXPECT_EQ(RTrim(v.screen().RowText(top)), "To N0BBB    :out");
    if (c.left < c.received) {
      EXPECT_EQ(RTrim(v.screen().RowText(top + 1)), "Fm N0R02     :in");
      EXPECT_EQ(v.msg.RxMsgDupes[1], 2) << "the duplicate counts move with their lines";
      EXPECT_EQ(RTrim(v.screen().RowText(top - 1)), "") << "the old top row is blank";
    }
  }
}

TEST_F(MessageWindowTest, TheOutgoingFrameMovesWithTheWindow) {
  Outgoing({"To N0BBB    :one{10}", "To N0BBB    :two{11}"});
  Received({"N0BBB    :hello{1}", "N0CCC    :there{2}"});
  EXPECT_EQ(DrawMessageWindow(w), 37);
  EXPECT_TRUE(EdgeAt(38 * 8, 13));
  KillOldestMessage(w);
  EXPECT_EQ(Row(39), "To N0BBB    :two");
  // y = 304 was the lower edge of the outgoing lines and now falls between their two rows. x = 600
  // is right of the text and inside the frame's sides, so only a leftover edge could colour it.
  EXPECT_EQ(w.screen().PixelAt(600, 38 * 8), 0) << "the old frame is gone with its row";
  EXPECT_TRUE(EdgeAt(37 * 8, 13));
  EXPECT_TRUE(EdgeAt(39 * 8, 13));
  EXPECT_TRUE(EdgeAt(40 * 8, 13));
}

TEST_F(MessageWindowTest, TheKeysOpenThePagesAndKillOnlyOnTheReadingPage) {
  Outgoing({"To N0BBB    :QSL{10}"});
  Received({"N0BBB    :first{1}", "N0CCC    :second{2}"});
  Type("K");
  EXPECT_EQ(w.msg.RxMsgCount, 2) << "K does nothing on the map";
  Type("R");
  EXPECT_EQ(w.display.DisplayMode, "READ");
  // The flag uses -1 for true and 0 for false.
  w.settings.Locked = -1;
  Type("K");
  EXPECT_EQ(w.msg.RxMsgCount, 2) << "nor while the station is locked";
  w.settings.Locked = 0;
  Type("k");
  EXPECT_EQ(w.msg.RxMsgCount, 1);
  EXPECT_EQ(w.display.DisplayMode, "READ") << "the page's mode stays what it is";
  // Two lines are left, one outgoing and one received, so the window covers rows 39 and 40, and 40
  // is the prompt row 43 less 3.
  EXPECT_EQ(Row(prompt() - 3), "Fm N0CCC    :second");
  Type("B");
  EXPECT_EQ(w.display.DisplayMode, "BLTN");
  w.settings.BulletinGroups = "WX";
  // Alt-E empties the group list and draws the page again, which brings back the general header.
  Type("<Alt-E>");
  EXPECT_EQ(w.settings.BulletinGroups, "");
  EXPECT_EQ(Row(2).substr(2), " BULLETINS OF GENERAL INTEREST");
}

TEST_F(MessageWindowTest, MessagesPageShowsItsHelpAndTheWindow) {
  w.settings.MsgGroups = "ALL, CQ, QST, DOS";
  Outgoing({"To N0BBB    :QSL on the net tonight{10}"});
  Received({"N0BBB    :see you there{12}"});
  ShowMessagesPage(w);
  EXPECT_EQ(w.display.DisplayMode, "READ");
  EXPECT_EQ(Row(2), "   MESSAGES TO/FROM YOU and MSGgroups ALL, CQ, QST, DOS");
  const char* help[] = {
      "KITE has one page for FROM/TO messages.  More msgs will be rejected.   Use S to",
      "send, E to erase your lines or K to kill old msgs.  Use F2 to REPLY to last msg",
      "To copy a msg, enter a single digit line#.  Send shorterm Bulletins to BLN# and",
      "longterm announcements to BLNA, or to groups as BLN#GRP.  Msgs are saved on the",
      "LIST-LOG page & LOGS directory if LOG is on.  Messgs to LOG & MSG are saved but",
      "not sent. If 1st msg is to REPLY, KITE AutoAnswers incoming msgs.  W shows WHEN",
      "is next xmission",
  };
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Row(4 + i), help[i]);
  EXPECT_EQ(Row(11), "");
  EXPECT_EQ(Row(38), "");
  // Two lines held put the top at 43 - 2 - 2 = 39, well below the help text in rows 4 to 10.
  EXPECT_EQ(Row(39), "To N0BBB    :QSL on the net tonight");
  EXPECT_EQ(Row(40), "Fm N0BBB    :see you there");
  EXPECT_TRUE(kite::testing::MatchesGoldenPng(w.screen(), "messages_page"));
}

TEST_F(MessageWindowTest, WindowOnTwentyFiveRowsMatchesItsGolden) {
  TwentyFiveRows();
  for (int i = 0; i < 5; ++i)
    Outgoing({"To N0B" + ZeroPad(i, 2) + "   :outgoing line{" + Str(10 + i) + "}"});
  for (int i = 0; i < 3; ++i)
    Received({"N0R" + ZeroPad(i, 2) + "    :received line{" + Str(i) + "}"});
  w.screen().FillBox(0, 0, 639, 349, 1);  // something under the window
  EXPECT_EQ(DrawMessageWindow(w), 15);
  EXPECT_EQ(Row(15), "To N0B00   :outgoing line");
  EXPECT_EQ(Row(20), "Fm N0R00    :received line");
  EXPECT_EQ(Row(22), "Fm N0R02    :received line");
  const std::string snap = (std::filesystem::temp_directory_path() / "kite_window_25.png").string();
  ASSERT_TRUE(w.screen().WritePng(snap));
  kite::testing::RgbImage png = kite::testing::ReadPngRgb(snap);
  // Removed before the assertion, which would leave the test and the file behind if the picture
  // could not be decoded.
  std::filesystem::remove(snap);
  ASSERT_TRUE(png.ok);
  auto colour = [&](int x, int y) {
    // Three bytes a pixel, row after row, so the offset is (y * width + x) * 3.
    std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 3;
    std::uint32_t c = (png.rgb[i] << 16) | (png.rgb[i + 1] << 8) | png.rgb[i + 2];
    for (int k = 0; k < 16; ++k)
      if (platform::kPalette[k] == c) return k;
    // -1 is no palette index, so a pixel whose colour is not exactly one of the sixteen fails the
    // comparison.
    return -1;
  };
  // Frames at the top of row 15, below the five outgoing rows and below the whole block.
  for (int y : {14 * 14, 19 * 14, 22 * 14})
    for (int x : {0, 320, 639}) EXPECT_EQ(colour(x, y), 13) << x << "," << y;
  // Row 14 starts at y = 182 and the window at 196, so the fill of colour 1 must still show here.
  EXPECT_EQ(colour(320, 13 * 14), 1) << "the map above the window stays";
  EXPECT_TRUE(kite::testing::MatchesGoldenPng(w.screen(), "message_window_25"));
}

TEST_F(MessageWindowTest, BulletinPageHeaderAndReminderNotice) {
  struct Case {
    const char* groups;
    const char* header;
  };
  for (const Case& c : {Case{"", "   BULLETINS OF GENERAL INTEREST"},
                        Case{"WX,NWS", "  BULLETINS ONLY TO WX,NWS"}}) {
    SCOPED_TRACE(c.groups);
    w.settings.BulletinGroups = c.groups;
    // Set again for each case, because showing the page clears it.
    w.msg.NewBulletinFlag = true;
    ShowBulletinPage(w);
    EXPECT_EQ(w.display.DisplayMode, "BLTN");
    EXPECT_EQ(Row(2), c.header);
    EXPECT_FALSE(w.msg.NewBulletinFlag);
    EXPECT_EQ(Row(prompt() - 1),
              "To exclude all BLTN groups except selected ones, use INPUT-MY-BLNgrps");
    // The notice is on row 42, whose top edge is y = 41 * 8 = 328.
    EXPECT_EQ(w.screen().PixelAt(320, (prompt() - 2) * 8), 6) << "framed in colour 6";
  }
}

// A blank line between senders: always on 43 rows; on 25 rows only while the separators put
// last time and the bulletins held fit 22 rows.
TEST_F(MessageWindowTest, BulletinSeparators) {
  struct Case {
    const char* name;
    int rows, senders, per_sender, separators_before;
    bool separated;
    int separators_after;
  };
  // On 25 rows the old separators plus the bulletins decide: 0 + 23 and 3 + 20 are over 22, so no
  // blank rows are put in and the old count stays; 0 + 22 and 2 + 20 fit, and the new count is the
  // number of senders. On 43 rows 30 + 40 makes no difference.
  const Case cases[] = {
      {"43 rows, 40 bulletins", 43, 8, 5, 30, true, 8},
      {"25 rows, 23 bulletins", 25, 23, 1, 0, false, 0},
      {"25 rows, 22 bulletins", 25, 11, 2, 0, true, 11},
      {"25 rows, too many last time", 25, 4, 5, 3, false, 3},
      {"25 rows, room last time", 25, 4, 5, 2, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World v{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
    v.screen().SetMode(9);
    if (c.rows == 25) {
      v.screen().SetTextRows(25);
      v.display.PromptRow = v.display.TextRows = 25;
      v.display.CellHeight = v.screen().cell_height();
    }
    for (int s = 0; s < c.senders; ++s)
      for (int b = 0; b < c.per_sender; ++b)
        v.msg.BulletinTable[++v.msg.BulletinCount] =
            "N" + ZeroPad(s, 2) + "CC> BLN" + Str(b).substr(1) + " :bulletin text";
    v.pages.BulletinSeparators = c.separators_before;
    ShowBulletinPage(v);
    EXPECT_EQ(v.pages.BulletinSeparators, c.separators_after);
    EXPECT_EQ(RTrim(v.screen().RowText(4)).empty(), c.separated) << "a blank first";
    if (c.separated && c.per_sender > 1 && c.rows == 25) {
      // The second separator follows the first sender's bulletins: with two each, row 4 is blank,
      // 5 and 6 hold text and 7 is blank.
      EXPECT_EQ(RTrim(v.screen().RowText(4 + 1 + c.per_sender)), "");
    }
  }
}

TEST_F(MessageWindowTest, BulletinPageMatchesItsGolden) {
  // Three senders in four lines: the two N0AAA bulletins share one separator, so the blank rows
  // are 4, 7 and 9.
  Bulletins({"N0AAA> BLN1 :Club meeting Friday at the fire hall",
             "N0AAA> BLN2 :Bring a dish to share", "N0BBB>AWX   :Gusts to 40 mph this evening",
             "N0CCCXY>BLN1:Net moves to the repeater tonight"});
  w.msg.NewBulletinFlag = true;
  ShowBulletinPage(w);
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "N0AAA> BLN1 :Club meeting Friday at the fire hall");
  EXPECT_EQ(Row(6), "N0AAA> BLN2 :Bring a dish to share");
  EXPECT_EQ(Row(7), "");
  EXPECT_EQ(Row(8), "N0BBB>AWX   :Gusts to 40 mph this evening");
  EXPECT_EQ(Row(9), "");
  EXPECT_EQ(Row(10), "N0CCCXY>BLN1:Net moves to the repeater tonight");
  EXPECT_TRUE(kite::testing::MatchesGoldenPng(w.screen(), "bulletin_page"));
}

TEST_F(MessageWindowTest, RedrawAfterATableChange) {
  struct Case {
    const char* name;
    const char* mode;
    bool stale, new_message, quiet;
    bool drawn;
  };
  // Drawing needs a stale table, no quiet mode, and either the window on show or a new message.
  const Case cases[] = {
      {"a change while the window is shown", " MPREAD", true, false, false, true},
      {"a new message over the map", " MP", true, true, false, true},
      {"a new message over a page", "POS", true, true, false, true},
      {"an acknowledgement off the window", " MP", true, false, false, false},
      {"a new message while dozing", "DOZ", true, true, true, false},
      {"no change", " MPREAD", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World v{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
    v.screen().SetMode(9);
    v.msg.RxMsgTable[++v.msg.RxMsgCount] = "N0BBB    :hello{1}";
    v.display.DisplayMode = c.mode;
    v.display.Quiet = c.quiet ? -1 : 0;
    v.msg.MessageWindowStale = c.stale;
    v.msg.NewMsgFlag = c.new_message;
    RefreshMessageWindow(v);
    // The stale mark is cleared even when nothing is drawn, so a skipped change is not drawn later
    // on its own account.
    EXPECT_FALSE(v.msg.MessageWindowStale);
    // One received line puts the window at row 40. The comparison itself is compared with drawn,
    // so both drawing and not drawing are checked.
    EXPECT_EQ(RTrim(v.screen().RowText(40)) == "Fm N0BBB    :hello", c.drawn);
  }
}

TEST_F(MessageWindowTest, AWindowThatShrankLeavesItsOldRowsBlank) {
  Outgoing({"To N0BBB    :one{10}", "To N0BBB    :two{11}"});
  Received({"N0BBB    :hello{1}"});
  DrawMessageWindow(w);
  EXPECT_EQ(Row(38), "To N0BBB    :one");
  // An outgoing line erased: the tables change and the loop's pass draws the window again.
  w.msg.TxMsgTable[1] = w.msg.TxMsgTable[2];
  w.msg.TxMsgCount = 1;
  // Without this mark RefreshMessageWindow would leave the screen alone, though the table has
  // changed.
  w.msg.MessageWindowStale = true;
  RefreshMessageWindow(w);
  EXPECT_EQ(Row(38), "");
  EXPECT_EQ(Row(39), "To N0BBB    :two");
  // Three lines started at row 38 and two start at row 39, so the top edge moves from y = 296 to
  // 304.
  EXPECT_FALSE(EdgeAt(37 * 8, 13)) << "the old top frame went with its row";
  EXPECT_TRUE(EdgeAt(38 * 8, 13));
}

TEST_F(MessageWindowTest, TheLoopRecallsAnUnreadBulletinWithoutSound) {
  w.msg.NewBulletinFlag = true;
  BulletinReminderPass(w);
  EXPECT_EQ(Row(1).substr(11), "NEW BULLETIN! CK B-PAGE");
  EXPECT_TRUE(Notes().empty()) << "only a command's reminder is sounded";
  // The row is wiped after each notice, so text found there later can only come from a new one.
  w.screen().ClearRow(1);
  w.clock().Sleep(5);
  BulletinReminderPass(w);
  EXPECT_EQ(Row(1), "") << "not again within 10 s";
  // 5 + 6 = 11 s since the first notice, just past the 10 s interval.
  w.clock().Sleep(6);
  BulletinReminderPass(w);
  EXPECT_EQ(Row(1).substr(11), "NEW BULLETIN! CK B-PAGE");
  ShowBulletinPage(w);
  w.screen().ClearRow(1);
  // Long enough for another reminder to be due, so the blank row below shows that the cleared
  // flag, not the interval, held it back.
  w.clock().Sleep(11);
  BulletinReminderPass(w);
  EXPECT_EQ(Row(1), "") << "the page was looked at";
}

}  // namespace
}  // namespace kite::ui
