// The prompt-row questions and the key wait.
#include "ui/prompts.h"

#include <gtest/gtest.h>

#include "station/basic.h"
#include "support/recording_keys.h"
#include "ui/notices.h"

namespace kite::ui {
using namespace station;
namespace {

using testing::UseKeys;

platform::LocalTime Noon() { return {2024, 3, 5, 12, 0, 0}; }

// Each test builds its own World on headless devices, so settings left changed by one test do not
// reach the next. prompt() reads PromptRow at the time of the call and follows a test that moves
// it. Row() trims trailing blanks, so a cleared row compares equal to "".
struct PromptsTest : ::testing::Test {
  World w{platform::HeadlessDevices(Noon())};
  int prompt() const { return w.display.PromptRow; }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  // The cast is unchecked and holds only while HeadlessDevices supplies a RecordingSpeaker. The
  // result refers to the speaker's own list, so clearing it really empties the record.
  std::vector<platform::RecordingSpeaker::Note>& Notes() {
    return static_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes;
  }
};

TEST_F(PromptsTest, KeyQuestionShowsItselfAndAnswersInCapitals) {
  auto& keys = UseKeys(w, "y");
  EXPECT_EQ(AskKey(w, "Daylight Savings (y/N)"), "Y");
  // The expected text is filled out to all 80 columns, so anything left standing to the right of
  // the 27-character question would fail as well.
  EXPECT_EQ(keys.RowAt(0, prompt()), Left(" Daylight Savings (y/N) ? _" + Space(80), 80));
  EXPECT_EQ(Row(prompt()), "") << "the row is cleared after the answer";
  EXPECT_EQ(w.error.LastAnswer, "Y");
}

// Keys that keep the picture shown when the first of them is taken.
class PictureKeys : public platform::ScriptKeyboard {
 public:
  // Holds a reference to the world's screen, so the world must outlive this keyboard. The clock
  // goes to the base class, which plays the script against it.
  PictureKeys(World& w, const std::string& script)
      : ScriptKeyboard(w.clock(), script), screen_(w.screen()) {}
  std::string Poll() override {
    // The picture is copied before the key is handed back. The asker has not yet reacted to the
    // key, so the question is still on the screen.
    std::string k = ScriptKeyboard::Poll();
    if (!k.empty() && shown.pixels.empty()) shown = screen_.visible();
    return k;
  }
  // An empty pixel list means that no key has been taken yet. It is emptied explicitly because
  // Poll() and the test both rely on that.
  platform::Framebuffer shown{.pixels = {}};

 private:
  platform::Screen& screen_;
};

class KeyQuestionRows : public PromptsTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeyQuestionRows, ShowsItsUnderscoreOverTheFrame) {
  const int rows = GetParam();
  w.screen().SetMode(9);
  w.screen().SetTextRows(rows);
  w.display.PromptRow = rows;
  w.display.TextRows = rows;
  // The display fields are set by hand to agree with the screen. The cell height has to be read
  // after SetTextRows, since it depends on the number of rows.
  w.display.CellHeight = w.screen().cell_height();
  auto keys = std::make_unique<PictureKeys>(w, "y");
  // The reference is taken before the pointer is moved. The object stays where it is, now owned by
  // w.dev, so the picture can still be read after the question.
  PictureKeys& seen = *keys;
  w.dev.keyboard = std::move(keys);
  AskKey(w, "Daylight Savings (y/N)");
  // Stops here if no key was taken, because at() below would otherwise read from an empty picture.
  ASSERT_FALSE(seen.shown.pixels.empty());
  // " Daylight Savings (y/N) ? _": the "_" stands in column 27. Some pixel row of its cell is a
  // line of the text colour, all eight pixels wide.
  const int ch = w.display.CellHeight, x0 = 26 * 8;
  bool line = false;
  // The height of the underscore within its cell is left open, so one full pixel row in colour 15
  // is enough. Across, the cell covers x = 208 to 215.
  for (int y = (rows - 1) * ch; y < rows * ch && !line; ++y) {
    bool whole = true;
    for (int x = x0; x < x0 + 8; ++x) whole = whole && seen.shown.at(x, y) == 15;
    line = whole;
  }
  EXPECT_TRUE(line);
}

INSTANTIATE_TEST_SUITE_P(TextRows, KeyQuestionRows, ::testing::Values(43, 25),
                         [](const auto& info) { return std::to_string(info.param) + "Rows"; });

TEST_F(PromptsTest, KeyQuestionHStandsForHitAnyKey) {
  auto& keys = UseKeys(w, "<Enter>");
  // This is the same empty answer that an unanswered question gives after its time runs out, so a
  // caller cannot tell the two apart.
  EXPECT_EQ(AskKey(w, "H"), "") << "Enter gives an empty answer";
  EXPECT_TRUE(keys.Saw(prompt(), " Hit any key to continue... ? _"));
}

TEST_F(PromptsTest, UnansweredKeyQuestionReturnsEmptyAfterThirtySeconds) {
  // The x comes due at 45 seconds, well after the question gives up at 30.
  UseKeys(w, "<wait 45>x");
  double start = w.clock().Elapsed();
  EXPECT_EQ(AskKey(w, "Anything"), "");
  double waited = w.clock().Elapsed() - start;
  EXPECT_GE(waited, 30.0);
  // The small margin leaves room for the step between two looks at the keyboard.
  EXPECT_LT(waited, 30.2);
  // The key that came later is still there for whoever reads next.
  w.clock().Sleep(20);
  // 30 seconds of waiting and 20 of sleep make 50, which is past the 45 at which the x comes due.
  EXPECT_EQ(w.dev.keyboard->Poll(), "x");
}

TEST_F(PromptsTest, EndedScriptAnswersAtOnce) {
  UseKeys(w, "");
  double start = w.clock().Elapsed();
  EXPECT_EQ(AskKey(w, "H"), "");
  // Exact equality is meant here: the clock must not have moved at all, not even by one polling
  // step.
  EXPECT_EQ(w.clock().Elapsed(), start) << "no key can come: nothing to wait for";
}

TEST_F(PromptsTest, TextQuestionRules) {
  struct Case {
    const char* keys;
    const char* want;
  } cases[] = {
      {"<Enter>", "NOCALL"},      // empty gives the default
      {"n<Enter>", ""},           // "N" gives an empty text
      {"k1abc<Enter>", "K1ABC"},  // in capitals
      {"k1abx<Bksp>c<Enter>", "K1ABC"},
      {"junk<Esc>w3x<Enter>", "W3X"},  // Escape starts the line again
  };
  // An empty answer and "N" differ: the first yields the default and the second an empty string.
  // In the Backspace case the line goes from K1ABX to K1AB to K1ABC.
  for (const auto& c : cases) {
    UseKeys(w, c.keys);
    EXPECT_EQ(AskText(w, "Radio CALLSIGN", "NOCALL"), c.want) << c.keys;
  }
}

TEST_F(PromptsTest, TextQuestionStandsTwoRowsAboveThePromptRow) {
  auto& keys = UseKeys(w, "a<Enter>");
  // The last argument adds " or N?" after the offered default. The callsign question below is
  // asked without it and ends at the bracket.
  AskText(w, "Enter INIT file", "INITTAPR.TNC", true);
  EXPECT_EQ(keys.RowAt(0, prompt() - 2).substr(0, 40), " Enter INIT file [INITTAPR.TNC] or N? _ ");
  UseKeys(w, "<Enter>");
  AskText(w, "Radio CALLSIGN", "NOCALL");
  // Unlike AskKey, which clears its row, the question stays after the answer and just the
  // underscore goes.
  EXPECT_EQ(Row(prompt() - 2), " Radio CALLSIGN [NOCALL]");
}

TEST_F(PromptsTest, TextQuestionTakesEnterWhenTheScriptHasEnded) {
  // There is no Enter in this script. The first question takes its end as Enter and returns AB;
  // the second finds no keys at all and falls back to its default.
  UseKeys(w, "ab");
  EXPECT_EQ(AskText(w, "Q", "D"), "AB");
  EXPECT_EQ(AskText(w, "Q", "D"), "D");
}

TEST_F(PromptsTest, NumberQuestion) {
  // One script serves three questions in turn: Enter keeps 9600, 12.5 replaces -5 with its
  // fraction intact, and N keeps 7.
  auto& keys = UseKeys(w, "<Enter>12.5<Enter>n<Enter>");
  EXPECT_EQ(AskNumber(w, "TNC baudrate", 9600), 9600);
  EXPECT_EQ(keys.RowAt(0, prompt() - 2).substr(0, 22), " TNC baudrate [9600]_ ");
  EXPECT_EQ(AskNumber(w, "Time Zone (-5 if EST, -8 if PST etc)", -5), 12.5f);
  EXPECT_EQ(AskNumber(w, "Rate", 7), 7) << "N leaves the value";
}

TEST_F(PromptsTest, PromptRowText) {
  auto& scr = w.screen();
  // A row full of x shows which cells PromptText writes or clears and which it leaves alone.
  auto fill = [&] { scr.PrintAt(prompt(), 1, std::string(80, 'x'), 7); };

  fill();
  PromptText(w, "N0CALL>KITtfc:hello", 6);
  EXPECT_EQ(Row(prompt()), "     N0CALL>KITtfc:hello") << "from column 3 on the row is cleared";

  fill();
  PromptText(w, "ab", 1);
  // A text that starts at column 1 changes just its own cells: 2 letters and 78 x make up the 80.
  EXPECT_EQ(Row(prompt()), "ab" + std::string(78, 'x'));

  PromptText(w, std::string(100, 'L'), 6);
  // Starting at column 6 leaves 80 - 5 = 75 cells, so 25 of the 100 letters are dropped.
  EXPECT_EQ(Row(prompt()), "     " + std::string(75, 'L')) << "cut at column 80";

  w.settings.JunkFilter = -1;
  PromptText(w, std::string("bad\x07text"), 6);
  EXPECT_EQ(Row(prompt()), "     Embedded Ctrl-Chars.  Packet not displayed");
  w.settings.JunkFilter = 0;
  PromptText(w, std::string("ok\ttext"), 6);
  EXPECT_EQ(Row(prompt()).substr(0, 7), "     ok");

  // All cases share one world, so each must undo its own state. Otherwise a later case could pass
  // because an earlier block was still in force.
  struct Blocked {
    const char* why;
    std::function<void()> set, reset;
  } blocked[] = {
      {"VIEW page", [&] { w.display.DisplayMode = "VIEW"; },
       [&] { w.display.DisplayMode = " MP"; }},
      {"hooked", [&] { w.stations.HookedStation = 3; }, [&] { w.stations.HookedStation = -1; }},
      {"quiet", [&] { w.display.Quiet = -1; }, [&] { w.display.Quiet = 0; }},
  };
  for (auto& b : blocked) {
    fill();
    b.set();
    PromptText(w, "shown", 6);
    // The row must be untouched: a blocked text neither prints nor clears.
    EXPECT_EQ(Row(prompt()), std::string(80, 'x')) << b.why;
    b.reset();
  }
}

TEST_F(PromptsTest, AlertTones) {
  using Tones = std::vector<std::pair<double, double>>;
  auto played = [&](int code) {
    // Emptied first, so the result holds the tones of this one code.
    Notes().clear();
    AlertTone(w, code);
    Tones t;
    for (auto& n : Notes()) t.push_back({n.frequency, n.ticks});
    return t;
  };
  Tones eight = {{200, 3}, {700, 3}, {1500, 3}};
  Tones nine, ten, fourteen;
  for (int i = 0; i < 3; ++i)
    for (auto t : eight) nine.push_back(t);
  // Code 9 repeats the three tones of code 8 three times, giving 9 notes. Code 10 plays its pair
  // five times, giving 10.
  for (int i = 0; i < 5; ++i) {
    ten.push_back({800, 3});
    ten.push_back({1600, 3});
  }
  for (int i = 0; i < 8; ++i) {
    fourteen.push_back({2000, 1});
    // The entry of frequency 0 lasts 0.05 * 18.2 = 0.91 ticks. As that is a computed fraction,
    // durations are compared with a tolerance below.
    fourteen.push_back({0, 0.05 * 18.2});
  }
  struct Case {
    int code;
    Tones want;
  } cases[] = {
      {1, {{700, 1}}},
      {2, {{700, 1}}},
      {7, {{1000, 1}, {1500, 1}, {2250, 1}}},
      {8, eight},
      {9, nine},
      {10, ten},
      {11, {{1200, 4}, {2200, 5}, {700, 4}}},
      {12, {{800, 2}, {1900, 2}, {500, 2}}},
      {13, {{3000, 1}}},
      {14, fourteen},
      {3, {}},
      {0, {}},
  };
  for (const auto& c : cases) {
    Tones got = played(c.code);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(got.size(), c.want.size()) << "code " << c.code;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.want[i].first) << "code " << c.code << " tone " << i;
      EXPECT_NEAR(got[i].second, c.want[i].second, 1e-9) << "code " << c.code << " tone " << i;
    }
  }
  // Codes 1 and 2 sound alike until FewBeeps is on. Then code 1 shrinks to 0.3 ticks, and 2 and 8
  // fall silent.
  w.settings.FewBeeps = -1;
  EXPECT_EQ(played(1), (Tones{{700, 0.3}}));
  EXPECT_TRUE(played(2).empty());
  EXPECT_TRUE(played(8).empty());
  // Switched off again, so that the silence that follows comes from Quiet alone.
  w.settings.FewBeeps = 0;
  w.display.Quiet = -1;
  EXPECT_TRUE(played(1).empty());
}

TEST_F(PromptsTest, NoticeAreas) {
  struct Case {
    NoticeArea area;
    int row, col, width;
  } cases[] = {
      {NoticeArea::kTopRight, 1, 61, 20},       {NoticeArea::kTopLine, 1, 12, 43},
      {NoticeArea::kSecondRowRight, 2, 54, 27}, {NoticeArea::kUpperLeft, 4, 2, 12},
      {NoticeArea::kAbovePrompt, 42, 1, 80},    {NoticeArea::kPromptRow, 43, 1, 80},
  };
  auto& scr = w.screen();
  for (const auto& c : cases) {
    scr.Clear();
    std::string long_text(100, 'Q');
    Notice(w, c.area, long_text, 12);
    std::string row = scr.RowText(c.row);
    EXPECT_EQ(row.substr(c.col - 1, c.width), std::string(c.width, 'Q')) << c.row << "," << c.col;
    // Areas that end at column 80, such as 61 + 20 = 81, have no cell after them to look at. That
    // leaves the top line and the upper left.
    if (c.col + c.width <= 80) {
      EXPECT_EQ(row[c.col - 1 + c.width], ' ') << "cut at the width";
    }
    int ch = scr.cell_height();
    // Columns and rows count from 1 and pixels from 0. For the top right area the frame runs from
    // x = 60 * 8 = 480 to 80 * 8 - 1 = 639.
    EXPECT_EQ(scr.PixelAt((c.col - 1) * 8, (c.row - 1) * ch), 12) << "frame corner";
    EXPECT_EQ(scr.PixelAt((c.col - 1 + c.width) * 8 - 1, c.row * ch - 1), 12);

    scr.Clear();
    Notice(w, c.area, "ab", 10);
    EXPECT_EQ(scr.RowText(c.row).substr(c.col - 1, c.width), "ab" + Space(c.width - 2))
        << "padded to the width";
  }
  // The top line is framed only when a colour is given; a quiet station shows nothing.
  scr.Clear();
  Notice(w, NoticeArea::kTopLine, "   AUTO-TRACK MODE IS ON", -1);
  EXPECT_EQ(scr.RowText(1).substr(11, 24), "   AUTO-TRACK MODE IS ON");
  // The text begins with blanks, so a lit pixel at this corner could come from a frame but not
  // from a letter.
  EXPECT_EQ(scr.PixelAt(11 * 8, 0), 0);
  scr.Clear();
  w.display.Quiet = -1;
  Notice(w, NoticeArea::kTopRight, "hidden", 12);
  EXPECT_EQ(RTrim(scr.RowText(1)), "");
}

TEST_F(PromptsTest, TwentyFiveRowScreenMovesThePromptAreas) {
  // PromptRow alone is changed: PlaceOf works out these two rows from it on each call, the upper
  // one as 25 - 1 = 24.
  w.display.PromptRow = 25;
  EXPECT_EQ(PlaceOf(w, NoticeArea::kAbovePrompt).row, 24);
  EXPECT_EQ(PlaceOf(w, NoticeArea::kPromptRow).row, 25);
}

}  // namespace
}  // namespace kite::ui
