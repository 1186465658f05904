// The text pages drawn from the tables: the searches of the path and heard pages, the traffic
// page's pause with 25 rows, the log's warning, and the refresh of a changed line.
#include "ui/pages.h"

#include <gtest/gtest.h>

#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "ui/page_frame.h"

namespace kite::ui {
using namespace station;
namespace {

struct PagesTest : ::testing::Test {
  // The clock stands at 10:00 on 14 May 2024, which is where the 141000z in the page headings
  // comes from.
  World w{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  void SetUp() override {
    RebuildTimeStamps(w);
    w.screen().SetMode(9);
    // Index 0 is the own station, so the three stations added next take 1, 2 and 3.
    w.stations.record[0] = "N0CALL    @141000z3900.00N/07700.00W-";
    Add("N0AAA", "*N0AAA>KITE,WIDE1-1:");
    Add("N0BBB", "HN0BBB>KITE,N0DIG*,WIDE2-1:");
    Add("N0CCC", "gN0CCC>KITE,N0GAT*:");
  }
  // Relies on AddStation leaving CurrentStation at the entry for the call; the record and the path
  // share that index.
  void Add(const std::string& call, const std::string& path) {
    AddStation(w, call);
    int k = w.stations.CurrentStation;
    w.stations.record[k] = Key9(call) + " !141000z3900.00N/07700.00W-";
    // The first character of a path is the mark shown in the page's first column, and the sender's
    // call follows it.
    w.stations.path[k] = path;
  }
  // Trailing blanks are cut so that a whole row can be compared, and an unused row equals "".
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  std::vector<platform::RecordingSpeaker::Note>& Notes() {
    return static_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes;
  }
};

// A search for a mark looks at the first column: "*" lists N0AAA alone although the path of N0BBB
// contains N0DIG*, and "G" finds the small g of N0CCC but not the G in N0DIG.
TEST_F(PagesTest, PathSearches) {
  struct Case {
    const char* search;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"",
       {"", "* N0AAA     >KITE,WIDE1-1:", "H N0BBB     >KITE,N0DIG*,WIDE2-1:",
        "g N0CCC     >KITE,N0GAT*:"}},
      {"N0DIG", {"H N0BBB     >KITE,N0DIG*,WIDE2-1:"}},
      {"H", {"H N0BBB     >KITE,N0DIG*,WIDE2-1:"}},
      {"*", {"* N0AAA     >KITE,WIDE1-1:"}},
      {"G", {"g N0CCC     >KITE,N0GAT*:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    w.pages.PathSearch = c.search;
    ShowPathPage(w);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(Row(6 + static_cast<int>(i)), c.rows[i]);
    // The row after the last expected one must be blank, which shows that no further station was
    // listed.
    EXPECT_EQ(Row(6 + static_cast<int>(c.rows.size())), "");
  }
}

TEST_F(PagesTest, PathLimitMarkerColourAndLabel) {
  struct Case {
    float limit;
    int colour;
    const char* label;
  };
  // The label starts at column 19 + limit and shortens to fit 80 columns. At 39 it starts at 58
  // and its 22 characters end at 79; at 45 it starts at 64, where the long form would end at 85;
  // at 55 it starts at 74 and just the number fits.
  for (const Case& c : {Case{39, 10, " <= CNTRL-FLTR-LMIT 39"}, Case{45, 12, " <CFL 45"},
                        Case{20, 12, " <= CNTRL-FLTR-LMIT 20"}, Case{55, 12, " 55"}}) {
    SCOPED_TRACE(c.limit);
    w.rx.PathLimit = c.limit;
    ShowPathPage(w);
    int col = 19 + static_cast<int>(c.limit);
    EXPECT_EQ(Row(3).substr(col - 1), c.label);
    // The label begins with a blank, so the colour is taken one column further on, where there is
    // ink.
    EXPECT_EQ(w.screen().ColourAt(3, col + 1), c.colour);
    EXPECT_EQ(w.screen().PixelAt((col - 1) * 8 + 4, 20 * 8), c.colour) << "the vertical marker";
  }
}

TEST_F(PagesTest, HeardSearchListsOnlyStationsHeardViaAGateway) {
  w.pages.PathSearch = "X";
  ShowHeardPage(w);
  EXPECT_EQ(Row(6).substr(0, 10), "QUERIES   ");
  EXPECT_EQ(Row(7).substr(0, 10), "N0CCC     ");
  EXPECT_EQ(Row(8), "");
}

TEST_F(PagesTest, TrafficWithTwentyFiveRowsPausesAfterNineteenLines) {
  w.screen().SetTextRows(25);
  // The screen and the display fields must agree on the layout: 25 rows of 14 pixels fill 350.
  w.display.PromptRow = w.display.TextRows = 25;
  w.display.CellHeight = 14;
  for (int i = 1; i <= 40; ++i) w.decode.TrafficTable[i] = "N0T" + ZeroPad(i, 2) + ">N0U:hi";
  w.decode.TrafficIndex = 10;  // entry 11 is the oldest
  double start = w.clock().Elapsed();
  ShowTrafficPage(w);
  // The pause is measured on the world's clock. The order is 11 to 40, then 1 to 10: 19 lines take
  // entries 11 to 29, entry 30 starts the next screenful, and the remaining 21 lines end with
  // entry 10 on row 21.
  EXPECT_NEAR(w.clock().Elapsed() - start, 5.0, 0.01);
  EXPECT_EQ(Row(1), "N0T30>N0U:hi") << "the 20th line heads the second screenful";
  EXPECT_EQ(Row(21), "N0T10>N0U:hi");
  EXPECT_EQ(Row(24), " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's");
}

TEST_F(PagesTest, LogOffIsSaidWithABeep) {
  w.settings.LoggingOn = 0;
  ShowLogPage(w);
  EXPECT_EQ(Row(4).substr(32), "[ LOG is off.  This will NOT be saved to disk ]");
  ASSERT_EQ(Notes().size(), 1u);
  EXPECT_EQ(Notes()[0].frequency, 700);
  // Cleared so that the check at the end sees just the notes of the second drawing.
  Notes().clear();
  w.settings.LoggingOn = -1;
  ShowLogPage(w);
  EXPECT_EQ(Row(4), "CALL/NAME RECVED @141000zSTATUS TEXT");
  EXPECT_TRUE(Notes().empty());
}

TEST_F(PagesTest, AChangedLineIsRefreshedOnItsPageOrShownAboveThePrompt) {
  ShowPositionsPage(w);
  w.stations.record[2] = "N0BBB     !141005z3901.00N/07701.00W-moved";
  // The refresh works on the current station. Index 2 is drawn on row 6 + 2 = 8 of the first page;
  // the heard page has no such line, so there the text goes above the prompt with its label.
  w.stations.CurrentStation = 2;
  LiveLineRefresh(w, " Pos");
  EXPECT_EQ(Row(8).substr(0, 42), "N0BBB     !141005z3901.00N/07701.00W-moved");
  ShowHeardPage(w);
  LiveLineRefresh(w, " Pos");
  EXPECT_EQ(Row(w.display.PromptRow - 1).substr(0, 47),
            " Pos:N0BBB     !141005z3901.00N/07701.00W-moved");
}

TEST_F(PagesTest, PagingRule) {
  for (int i = 0; i < 70; ++i) Add("N0P" + ZeroPad(i, 2), "");
  struct Case {
    // Neighbouring pages share a line: the first shows indexes 0 to 34 on rows 6 to 40, and the
    // second starts again at 34. A top beyond the last station, such as 80, wraps to the first
    // page, and a negative one to the last, which starts at 68.
    int top, first, last;
    const char* pg;
  };
  // 73 stations (index 0..73) on pages of 34 lines.
  for (const Case& c :
       {Case{0, 0, 34, "Pg 1of 3"}, Case{34, 34, 68, "Pg 2of 3"}, Case{68, 68, 73, "Pg 3of 3"},
        Case{80, 0, 34, "Pg 1of 3"}, Case{-34, 68, 73, "Pg 3of 3"}}) {
    SCOPED_TRACE(c.top);
    w.display.PageTop = c.top;
    ShowPositionsPage(w);
    // The page writes the corrected top back, so the next paging step starts from a valid index.
    EXPECT_EQ(w.display.PageTop, c.first);
    EXPECT_EQ(Row(5).substr(69, 8), c.pg);
    EXPECT_EQ(Row(6).substr(0, 9), w.stations.record[c.first].Cols(1, 9));
    EXPECT_EQ(Row(6 + c.last - c.first).substr(0, 9), w.stations.record[c.last].Cols(1, 9));
  }
}

}  // namespace
}  // namespace kite::ui
