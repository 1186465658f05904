// Every text page driven by a keystroke script in a headless run of the whole program, after a
// replay of a few stations: the rows of the screen's text dump as the operator sees them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/station_run.h"

namespace {

using PageRun = kite::testing::ScreenRun;

// Runs the station on the replay with the keys given and returns the screen it ended on. The
// station works direct, without a digipeater, so that no warning of a packet not digipeated
// takes the prompt row from the page.
PageRun RunPages(const std::string& keys) {
  // The setup belongs to this run alone, and each call runs the whole program again; two screens
  // to be compared therefore need two calls.
  kite::testing::StationRunSetup setup;
  setup.settings = [](kite::station::World& w) { w.settings.UnprotoPath = ""; };
  return kite::testing::RunStation(keys, setup);
}

// A row of the dump that must begin with a text.
struct RowStart {
  // Rows count from 1 as on the screen, so the dump is indexed with row - 1.
  int row;
  const char* text;
};

// Only the rows worth checking are listed. The colours may be left out, and the -1 they then hold
// skips the colour check.
struct PageCase {
  const char* name;
  const char* keys;  // after the replay has been heard
  std::vector<RowStart> rows;
  int outer = -1, inner = -1;  // title bar colours
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The last row of the text pages, expected on row 43, or on row 25 after F7.
const char* const kFooter =
    " DISPLAYS: B,D,H,L,P,V,F1-H     |   MENUS: Cntrls File Input Map Ops WX @Setup";
const char* const kHint = " Move cursor down and hit ENTER for more options.";

class PagesEndToEnd : public ::testing::TestWithParam<PageCase> {};

TEST_P(PagesEndToEnd, ShowsItsRows) {
  const PageCase& c = GetParam();
  // The wait comes before the page key so that the replayed stations are in the tables when the
  // page is drawn; without it the rows would lack them.
  PageRun run = RunPages(std::string("<wait 20>") + c.keys);
  // The assertions stop the test here, before a failed run or a short dump is indexed below.
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.rows.size(), 25u);
  for (const RowStart& r : c.rows) {
    ASSERT_LE(r.row, static_cast<int>(run.rows.size()));
    const std::string& got = run.rows[r.row - 1];
    // A row shorter than the text gives a shorter substring and so fails the comparison without
    // reading past its end. Text after the expected beginning is ignored.
    EXPECT_EQ(got.substr(0, std::string(r.text).size()), r.text) << "row " << r.row;
  }
  // The image is required even of the cases that name no colours.
  ASSERT_FALSE(run.rgb.empty());
  if (c.outer >= 0) {
    // The arguments are pixels, x then y. Both points lie in the top 8 pixels, which are text row
    // 1: the first in the corner, the second inside the bar. Positions, for example, has 11
    // outside and 3 inside.
    EXPECT_EQ(run.ColourAt(1, 1), c.outer);
    EXPECT_EQ(run.ColourAt(300, 6), c.inner);
  }
}

// The stamps 141000z follow from the run's clock, day 14 at 10:00. On the positions page the own
// station is on row 6, so two Downs reach N0AAA on row 7 and three reach N0BBB on row 8; Enter
// hooks the station and the next letter is a command for it. T marks column 10 and a second T
// after hooking again blanks it, while M changes the type in column 11 from ! to +. The closing P
// or MP then brings up the screen that is checked.
INSTANTIATE_TEST_SUITE_P(
    Pages, PagesEndToEnd,
    ::testing::Values(
        PageCase{
            "Positions",
            "P",
            {{2,
              "   POSITIONS  (80 yard Pos filter is on)           Use J cmd for symbol "
              "groups"},
             {4, "CALL/NAME @141000z  LAT      LONG    CSE SPD Comments"},
             {5,
              "--------- -------z--------T---------$--- --- "
              "-----------------------------------"},
             // The own hemisphere letter is small: someone is at the keyboard.
             {6, "N0CALL    @141000z3900.00n/07700.00W-                                       0"},
             {7, "N0AAA     !141000z3900.00N/07700.00W>Mobile on the way                      1"},
             {8, "N0BBB     =141000z3905.00N/07710.00W-Home station                           2"},
             {10, "LOCALNET  *141000z3902.00N/07702.00WnNet control"},
             {42, " Move cursor down and hit ENTER for more options.                Track Mem 2%"},
             {43, kFooter}},
            11,
            3},
        PageCase{"LowerCaseKey", "p", {{2, "   POSITIONS  (80 yard Pos filter is on)"}}, 11, 3},
        PageCase{"Status",
                 "LS",
                 {{2, "   STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)"},
                  {4, "CALL/NAME RECVED @141000zSTATUS TEXT"},
                  {5,
                   "--------- ------ ------------------------------------------------------------"
                   "---"},
                  {7, "N0BBB     141000 >Listening on the national calling frequency"},
                  {8, "N0DDD     141000 >Status only, QRZ %QRZ"},
                  {9, ""},
                  {42, kHint},
                  {43, kFooter}},
                 2,
                 2},
        PageCase{"Log",
                 "LL",
                 {{2, "   LOG of new STATUS, MSGS and BLTNS Chronologically"},
                  {4,
                   "CALL/NAME RECVED @141000zSTATUS [ LOG is off.  This will NOT be saved to "
                   "disk ]"},
                  {6, "N0BBB     141000 >Listening on the national calling frequency"},
                  {7, "N0DDD     141000 >Status only, QRZ %QRZ"},
                  {43, kFooter}},
                 2,
                 4},
        PageCase{
            "HeardPerHour",
            "H",
            {{2, "   HEARD @141000z (per hr for last 23 hrs)                  Use F1 for HELP"},
             {4, "Time(Hrs)  10 . . . . . . . . . . . . . . . . . . . . . ."},
             {5,
              "--------- -------------------------------------------------------------------"
              "---"},
             {6, "QUERIES    . . . . . . . . . . . . . . . . . . . . . . ."},
             {8, "N0AAA       1 . . . . . . . . . . . . . . . . . . . . . ."},
             {9, "N0BBB       2 . ."},
             {42, kHint},
             {43, kFooter}},
            4,
            4},
        PageCase{"DigipeaterPaths",
                 "D",
                 {{2, "   DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s"},
                  {3,
                   "                                                          <= CNTRL-FLTR-LMIT "
                   "39"},
                  {4,
                   "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated "
                   "here"},
                  {5,
                   "-------------------------------------------------------|--------------------"
                   "----"},
                  {6, ""},
                  {7, "* N0AAA     >KITE,WIDE1-1:"},
                  {43, kFooter}},
                 6,
                 6},
        PageCase{"View",
                 "VD",
                 {{36, " N0AAA>KITE,WIDE1-1:!3900.00N/07700.00W>Mobile on the way"},
                  {40, " N0WXS>KITE:!3910.00N/07720.00W_Weather here"},
                  {42, " *** LAST 12 packets in VIEW BUFFER:"}}},
        PageCase{"Traffic",
                 "T",
                 {{1, " 1"},
                  {39, " 39"},
                  {40, "TIME * TICK:05-14-2024 10:00"},
                  {42, " Hit F7 to see 43 lines.  Use MAPS-PLOTS-TRAFFIC command to plot QSO's"},
                  {43, kFooter}}},
        PageCase{"DxSpots", "LD", {{2, "   KITE Resources  or  DX spots"}, {43, kFooter}}, 5, 5},
        PageCase{"CursorStation",
                 "++",
                 {{40, " Cursr@*N0BBB    >KITE:                               Heard:  2 . . . . ."},
                  {42, " Bcn: >Listening on the national calling frequency"}}},
        PageCase{"HookedFromThePositionsLine",
                 "P<Down><Down><Down><Enter>MP",
                 {{40, " Hooked*N0BBB"},
                  {43, " HOOKED:  Cancel,  Delete,  Edit,  List-Log, Height,  Move,  Send, Weps"}}},
        PageCase{
            "TrackedTwiceIsBlank", "P<Down><Down><Enter>T<Enter>TP", {{7, "N0AAA     !141000z"}}},
        PageCase{"MovedBecomesAnOwnObject",
                 "P<Down><Down><Enter>MMP",
                 {{7, "N0AAA     +141000z3900.00N/07700.00W>Mobile on the way"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagesEndToEndRows, F7ShowsThePageIn25Rows) {
  // The dump has as many rows as the text mode, so its size shows whether F7 took effect.
  PageRun run = RunPages("<wait 20>P<F7>");
  ASSERT_EQ(run.rows.size(), 25u);
  // Index 1 is row 2. The two blanks at the end of the 42 characters belong to the gap before the
  // symbol hint on the right.
  EXPECT_EQ(run.rows[1].substr(0, 42), "   POSITIONS  (80 yard Pos filter is on)  ");
  EXPECT_EQ(run.rows[24], kFooter);
  // A second F7 leads back to 43 rows. It takes a run of its own because a run returns just its
  // final screen.
  PageRun back = RunPages("<wait 20>P<F7><F7>");
  EXPECT_EQ(back.rows.size(), 43u);
}

TEST(PagesEndToEndColours, PositionsLinesAreColouredByTypeAndMarker) {
  // The two Downs and Enter hook N0AAA on row 7 and T tracks it, so this row can differ in colour
  // from the untracked ones below.
  PageRun run = RunPages("<wait 20>P<Down><Down><Enter>T");
  ASSERT_FALSE(run.rgb.empty());
  // The range starts at column 2 because the selection marker lies in the first cell of this row
  // and would add its own colour. Comparing with a set of one colour requires that no other ink is
  // mixed in.
  EXPECT_EQ(run.InkOf(7, 2, 8), std::set<int>{11}) << "a tracked station";
  EXPECT_EQ(run.InkOf(8, 1, 9), std::set<int>{15}) << "a position with messaging";
  EXPECT_EQ(run.InkOf(10, 1, 9), std::set<int>{13}) << "an object";
  EXPECT_EQ(run.InkOf(11, 1, 9), std::set<int>{7}) << "a station of another type";
  // Text rows are 8 pixels high, so y = 39 * 8 = 312 is the top edge of row 40.
  EXPECT_EQ(run.ColourAt(0, 39 * 8), 10) << "framed in the cursor colour";
  // Without Enter nothing is hooked, so the hint and the footer keep the bottom rows, and the
  // marker rests on row 7.
  PageRun plain = RunPages("<wait 20>P<Down><Down>");
  ASSERT_FALSE(plain.rgb.empty());
  EXPECT_EQ(plain.ColourAt(0, 42 * 8), 12) << "the footer frame";
  EXPECT_EQ(plain.ColourAt(0, 41 * 8), 11) << "the hint framed in the page colour";
  // The selection marker, a small circle at the left edge of the line under it.
  EXPECT_EQ(plain.ColourAt(5, 52), 14);
  // Row 7 covers y 48 to 55. The points at x 1 and x 5 on y 52 are two places on the circle, so a
  // mark at one spot alone would not pass.
  EXPECT_EQ(plain.ColourAt(1, 52), 14);
}

}  // namespace
