// The command keys driven as the operator drives them: keys from a script into the dispatcher,
// the results read from the tables, the screen's text rows and what reached the TNC.
#include "ui/key_dispatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/main_loop.h"
#include "map/projection.h"
#include "platform/serial.h"
#include "receive/dispatch.h"
#include "station/basic.h"
#include "station/log.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "support/recording_keys.h"
#include "transmit/morse.h"
#include "ui/cursor_station.h"
#include "ui/page_frame.h"
#include "ui/pages.h"
#include "ui/prompts.h"

namespace kite::ui {
using namespace station;
namespace {

using testing::UseKeys;

// Station indexes in these tests count from SetUp: 0 is the own station, then N0AAA is 1, N0BBB 2
// and N0CCC 3. On a page of the table, index 0 stands on row 6, so station 1 is on row 7.
struct DispatchTest : ::testing::Test {
  World w{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};

  void SetUp() override {
    RebuildTimeStamps(w);
    w.dev.tnc->Open(9600);
    w.screen().SetMode(9);
    w.map.CenterLat = 39;
    w.map.CenterLon = 77;
    w.map.ViewRange = 64;
    // Needs the centre and range set above; the cursor steps and the off-screen test depend on the
    // scale it leaves.
    map::ScaleSetup(w);
    w.display.DisplayMode = " MP";
    // Without a recent key time, the first typed key could count as one after a long pause and
    // restart the fast position reports.
    w.keys.LastKeyTime = w.Now();
    w.stations.record[0] = "N0CALL    @141000z3900.00N/07700.00W-";
    Add("N0AAA     !140900z3901.00N/07701.00W>Mobile on the way");
    Add("N0BBB     =140800z3905.00N/07710.00W-Home station");
    Add("N0CCC     !141000z3902.00N/07702.00W_Weather");
  }
  // AddStation makes the entry from the nine-character call and leaves its index in
  // CurrentStation; the whole record is then written over it. The call must fill columns 1 to 9,
  // with blanks if it is shorter.
  int Add(const std::string& record) {
    AddStation(w, Left(record, 9));
    int k = w.stations.CurrentStation;
    w.stations.record[k] = record;
    return k;
  }
  // Types a script and dispatches its keys, one a pass, until it is typed to its end.
  void Type(const std::string& script) {
    UseKeys(w, script);
    // The sleep on an idle pass moves the world's clock, which is what ends waits and timed
    // questions in a script. The limit of passes keeps a stuck dialogue from hanging the test.
    for (int pass = 0; pass < 100000 && !KeysExhausted(w); ++pass)
      if (!DispatchKey(w)) w.clock().Sleep(0.05);
  }
  std::string Row(int r) { return RTrim(w.screen().RowText(r)); }
  int prompt() const { return w.display.PromptRow; }
  std::string Written() { return static_cast<platform::NullPort&>(*w.dev.tnc).written(); }
  // Gives a reference to the speaker's own list, so a count taken earlier can be compared with the
  // list as it grows.
  std::vector<platform::RecordingSpeaker::Note>& Notes() {
    return static_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes;
  }
};

TEST_F(DispatchTest, ALowerCaseKeyIsItsCapital) {
  Type("p");
  EXPECT_EQ(w.keys.LastKey, "P");
  EXPECT_EQ(w.display.DisplayMode, "POS");
  EXPECT_EQ(Row(2).substr(0, 42), "   POSITIONS  (80 yard Pos filter is on)  ");
}

TEST_F(DispatchTest, AQueuedKeyComesBeforeTheKeyboard) {
  w.keys.QueuedKey = "H";
  UseKeys(w, "P");
  // One call handles one key: the queued H opens its page and is cleared, and P stays in the
  // script for the second call.
  ASSERT_TRUE(DispatchKey(w));
  EXPECT_EQ(w.display.DisplayMode, "POH");
  EXPECT_EQ(w.keys.QueuedKey, "");
  ASSERT_TRUE(DispatchKey(w));
  EXPECT_EQ(w.display.DisplayMode, "POS") << "the typed key waited for the next pass";
}

TEST_F(DispatchTest, WhileHookedOnlyTheHookedKeysWork) {
  w.stations.HookedStation = 2;
  Type("P");
  EXPECT_EQ(w.display.DisplayMode, " MP") << "P does not open the positions page while hooked";
  Type("C");
  EXPECT_EQ(w.stations.HookedStation, -1);
  // The three rows above the prompt show the cursor station; the title says " Cursr@" again where
  // a hooked station has " Hooked".
  EXPECT_EQ(Row(prompt() - 3).substr(0, 17), " Cursr@ N0BBB    ") << "shown unhooked";
  Type("P");
  EXPECT_EQ(w.display.DisplayMode, "POS");
}

TEST_F(DispatchTest, TheOwnStationCannotTakeHookedKeys) {
  w.stations.HookedStation = 0;
  Type("P");
  EXPECT_EQ(w.display.DisplayMode, "POS") << "index 0 counts as not hooked";
}

TEST_F(DispatchTest, SixMovesTheCursorAndSevenSelectsAView) {
  float lon = w.map.CursorLon, range = w.map.ViewRange;
  Type("6");
  // Kept before the 7, because a preset view moves the cursor to the new centre.
  float stepped = w.map.CursorLon;
  EXPECT_FLOAT_EQ(w.map.ViewRange, range) << "6 is a cursor step, not a view";
  Type("7");
  // Longitude counts positive to the west, so a step east makes it smaller.
  EXPECT_LT(stepped, lon) << "one step east";
  EXPECT_FLOAT_EQ(w.map.ViewRange, 16) << "the empty preset slot 7";
}

// Every digit: the even ones step the cursor 20 pixels' worth of degrees, the odd ones select
// their preset view around the own station.
struct DigitCase {
  const char* name;
  const char* key;
  // Longitude is positive to the west: 4 steps west by +1 and 6 steps east by -1. Both fields at 0
  // mark a key that selects a view, and the test branches on that.
  float dlat, dlon;  // cursor steps, in keyboard steps
  float range;       // the view range afterwards
};

void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }

class DigitKeys : public DispatchTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(DigitKeys, StepTheCursorOrSelectAView) {
  const DigitCase& c = GetParam();
  // The view starts half a degree off the own station, so a preset that centres on it can be told
  // from a cursor step, which leaves the centre at 39.5.
  w.map.CenterLat = w.map.CursorLat = 39.5f;
  w.map.CenterLon = w.map.CursorLon = 77.5f;
  w.own.OwnLat = 39, w.own.OwnLon = 77;  // as the configuration leaves them
  // Worked out before the key is typed, because a preset changes the range and with it the scale.
  float step = 20 / (w.map.PixelsPerDegree * w.display.AspectY);
  Type(c.key);
  EXPECT_FLOAT_EQ(w.map.ViewRange, c.range);
  if (c.dlat != 0 || c.dlon != 0) {
    EXPECT_FLOAT_EQ(w.map.CursorLat, 39.5f + c.dlat * step);
    EXPECT_FLOAT_EQ(w.map.CursorLon, 77.5f + c.dlon * step);
    EXPECT_FLOAT_EQ(w.map.CenterLat, 39.5f) << "the view stays";
  } else {
    EXPECT_FLOAT_EQ(w.map.CenterLat, 39) << "centred on the own station";
    EXPECT_FLOAT_EQ(w.map.CenterLon, 77);
    EXPECT_FLOAT_EQ(w.map.CursorLat, 39) << "the cursor on the new centre";
    EXPECT_EQ(w.display.DisplayMode, " MP");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DigitKeys,
    ::testing::Values(DigitCase{"One", "1", 0, 0, 8192}, DigitCase{"Two", "2", -1, 0, 64},
                      DigitCase{"Three", "3", 0, 0, 1024}, DigitCase{"Four", "4", 0, 1, 64},
                      DigitCase{"Five", "5", 0, 0, 128}, DigitCase{"Six", "6", 0, -1, 64},
                      DigitCase{"Seven", "7", 0, 0, 16}, DigitCase{"Eight", "8", 1, 0, 64},
                      DigitCase{"Nine", "9", 0, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The selected-stations page lists by the map's symbol-group test.
struct GroupCase {
  const char* name;
  const char* groups;
  // Five characters of a call and a blank for each line, so N0CALL appears as "N0CAL ".
  const char* listed;  // the calls on the page, in order
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class SelectedGroups : public DispatchTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(SelectedGroups, ListTheStationsTheMapWouldShow) {
  const GroupCase& c = GetParam();
  // The leading 'h' marks the station as heard on HF; it is what puts N0BBB, and no other station,
  // under "DoH".
  w.stations.path[2] = "hN0BBB>KITE:";
  w.pages.JustGroups = c.groups;
  ShowSelectedPage(w);
  std::string listed;
  // Lines start on row 6; the three rows above the prompt belong to the cursor station, and the
  // first empty row ends the list.
  for (int row = 6; row < prompt() - 3 && !Row(row).empty(); ++row)
    listed += Row(row).substr(0, 5) + " ";
  EXPECT_EQ(listed, c.listed);
}

// "/-" is a single symbol, the table character of column 27 with the code of column 37; the own
// station and N0BBB carry it.
INSTANTIATE_TEST_SUITE_P(Groups, SelectedGroups,
                         ::testing::Values(GroupCase{"All", "DoA", "N0CAL N0AAA N0BBB N0CCC "},
                                           GroupCase{"Weather", "DoW", "N0CCC "},
                                           GroupCase{"Mobiles", "DoM", "N0AAA "},
                                           GroupCase{"HeardOnHf", "DoH", "N0BBB "},
                                           GroupCase{"OneSymbol", "/-", "N0CAL N0BBB "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, F7SwitchesBetween43And25Rows) {
  Type("P<F7>");
  EXPECT_EQ(w.display.PromptRow, 25);
  EXPECT_EQ(w.screen().text_rows(), 25);
  // With the prompt on row 25 a page has 16 lines, and the shown page is drawn again for the new
  // size.
  EXPECT_EQ(w.pages.PageLines, 16);
  EXPECT_EQ(w.display.DisplayMode, "POS") << "the page is shown again";
  EXPECT_EQ(Row(25).substr(0, 11), " DISPLAYS: ");
  Type("<F7>");
  EXPECT_EQ(w.display.PromptRow, 43);
  EXPECT_EQ(w.display.CellHeight, 8);
  EXPECT_EQ(Row(43).substr(0, 11), " DISPLAYS: ");
}

TEST_F(DispatchTest, NextAndPreviousStationWrapAndShowTheCursorStation) {
  w.status.line[1] = "N0AAA     141000 >On the road";
  w.status.StatusCount = 1;
  // An hour's count is kept as one character, a blank plus the count: 32 + 3 here, shown as "3"
  // after "Heard:". Hours without a count show as dots.
  w.stations.hourly[1] = HourlyLine(std::string(1, static_cast<char>(32 + 3)));
  // The first character of the path is a mark and not part of the call; the top row shows it just
  // before the call.
  w.stations.path[1] = "*N0AAA>KITE,WIDE1-1:";
  Type("+");
  EXPECT_EQ(w.map.CycleIndex, 1);
  EXPECT_EQ(Row(prompt() - 3),
            " Cursr@*N0AAA    >KITE,WIDE1-1:                       Heard:  3 . . . . .");
  EXPECT_EQ(Row(prompt() - 2), " Pos: !140900z3901.00N/07701.00W>Mobile on the way");
  EXPECT_EQ(Row(prompt() - 1), " Bcn: >On the road");
  EXPECT_FLOAT_EQ(w.map.CursorLat, 39 + 1 / 60.0f) << "the cursor goes to the station";
  // From 1 the three steps go to 0, to 3 and to 2, so the own station is part of the round.
  Type("---");
  EXPECT_EQ(w.map.CycleIndex, 2) << "from 1 back past 0 to the last";
  Type("+");
  EXPECT_EQ(w.map.CycleIndex, 3);
  EXPECT_EQ(w.screen().ColourAt(prompt() - 3, 2), 15);
}

TEST_F(DispatchTest, AStationOffTheMapIsNoted) {
  // 45 N 90 W is far outside a view of range 64 around 39 N 77 W.
  w.stations.record[1] = "N0AAA     !140900z4500.00N/09000.00W>Far away";
  Type("+");
  EXPECT_EQ(Row(prompt()),
            " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP");
}

TEST_F(DispatchTest, MovingAHeardStationMakesItAnOwnObject) {
  w.stations.HookedStation = 2;
  w.map.CursorLat = 39.5f;
  w.map.CursorLon = 77.25f;
  Type("M");
  const auto& r = w.stations.record[2];
  EXPECT_EQ(r.At(11), '+');
  // Columns 19 to 36 hold the position: 39.5 degrees is written 3930.00N and 77.25 is 07715.00W.
  EXPECT_EQ(r.Cols(19, 18), "3930.00N/07715.00W");
  EXPECT_EQ(w.stations.interval[2], 5);
  EXPECT_FLOAT_EQ(w.stations.nextTime[2], w.Now()) << "transmitted at once";
  EXPECT_EQ(w.stations.HookedStation, -1);
}

TEST_F(DispatchTest, HookedDeleteKillsTheStation) {
  w.stations.HookedStation = 2;
  Type("D");
  // The entry is removed and the later ones move down: N0CCC goes from index 3 to 2, so indexes
  // kept across a delete point to another station.
  EXPECT_EQ(w.stations.StationCount, 2);
  EXPECT_EQ(w.stations.record[2].Cols(1, 9), "N0CCC    ");
}

TEST_F(DispatchTest, HookedDeleteOfAnOwnObjectAsksToKillItForEveryone) {
  w.stations.record[2].SetAt(11, '+');
  w.stations.HookedStation = 2;
  auto& keys = UseKeys(w, "DY");
  // The loop is written out here because Type does not hand back the keys object, which is needed
  // to ask what the screen showed at the question.
  for (int pass = 0; pass < 1000 && !KeysExhausted(w); ++pass) DispatchKey(w);
  EXPECT_TRUE(keys.Saw(prompt(), " KILL from everyone elses screen too (Y/N) [N] ? _"));
  EXPECT_EQ(w.stations.StationCount, 3) << "the entry stays to send the kill";
  // '_' in column 11 marks the object as killed. The entry must outlast the command, since the
  // kill is sent from it.
  EXPECT_EQ(w.stations.record[2].At(11), '_');
}

TEST_F(DispatchTest, HookedListShowsOnlyTheStationsLogLines) {
  LogAppend(w, "N0BBB     141000 >first");
  LogAppend(w, "N0AAA     141000 >other");
  LogAppend(w, "N0BBB     141001 >second");
  w.stations.HookedStation = 2;
  Type("L");
  EXPECT_EQ(w.display.DisplayMode, "ALL");
  // The log page narrows to the hooked call, so N0AAA's line between the two is left out and no
  // gap stays.
  EXPECT_EQ(Row(2).substr(21, 27), "ONLY FROM THE STATION N0BBB");
  EXPECT_EQ(Row(6), "N0BBB     141000 >first");
  EXPECT_EQ(Row(7), "N0BBB     141001 >second");
  EXPECT_EQ(Row(8), "");
  EXPECT_EQ(w.stations.HookedStation, -1) << "off the map nothing stays hooked";
}

// The positions-line menu on the line under the marker (two Downs: station 1).
struct LineMenuCase {
  const char* name;
  const char* keys;
  int station;
  // The marker letter is a switch: the same letter again blanks it.
  const char* marker;  // column 10 afterwards
};

void PrintTo(const LineMenuCase& c, std::ostream* os) { *os << c.name; }

class PositionsLineMenuTest : public DispatchTest,
                              public ::testing::WithParamInterface<LineMenuCase> {};

TEST_P(PositionsLineMenuTest, TogglesTheMarker) {
  const auto& c = GetParam();
  Type(c.keys);
  EXPECT_EQ(std::string(1, w.stations.record[c.station].At(10)), c.marker);
  EXPECT_EQ(w.stations.AlarmStation, -1);
  EXPECT_EQ(Row(prompt()), "") << "the prompt row is cleared afterwards";
}

// The marker begins above the first line, so the first Down marks index 0 and the second marks
// station 1. In the last case the two Rights repeat the Down, three steps in all, which reaches
// station 2. After a choice the line stays marked, so "<Enter>T" works on it again.
INSTANTIATE_TEST_SUITE_P(
    Keys, PositionsLineMenuTest,
    ::testing::Values(
        LineMenuCase{"TrackOnce", "P<Down><Down><Enter>T", 1, "T"},
        LineMenuCase{"TrackTwiceLeavesItBlank", "P<Down><Down><Enter>T<Enter>T", 1, " "},
        LineMenuCase{"AlarmOnTheSecondLine", "P<Down><Down><Down><Enter>A", 2, "A"},
        LineMenuCase{"RightFollowsTheLastDirection", "P<Down><Right><Right><Enter>R", 2, "R"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, TheKeyQuestionOfTheLineMenuTimesOut) {
  double start = w.clock().Elapsed();
  // The question waits 30 s. The T typed after 31 is then read by the dispatcher, where it opens
  // the traffic page.
  Type("P<Down><Down><Enter><wait 31>T");
  EXPECT_GE(w.clock().Elapsed() - start, 30.0);
  EXPECT_EQ(w.display.DisplayMode, "TRAF") << "the late T is a command of its own";
  EXPECT_EQ(w.stations.record[1].At(10), ' ');
}

TEST_F(DispatchTest, PurgeDeletesTheLineAndAllOlderOnes) {
  Type("P<Down><Down><Down><Enter>PY");
  EXPECT_EQ(w.stations.StationCount, 1);
  // "Older" goes by place in the table and not by the time stamp: station 1, heard at 0900, is
  // deleted along with the marked station 2, heard at 0800. Only the entry after the marked line
  // is left.
  EXPECT_EQ(w.stations.record[1].Cols(1, 9), "N0CCC    ");
  EXPECT_EQ(w.display.DisplayMode, "POS");
  EXPECT_EQ(Row(7).substr(0, 9), "N0CCC    ");
}

// Any test of the deletion needs this counterpart: with N all three stations must still be there.
TEST_F(DispatchTest, PurgeNeedsItsYes) {
  Type("P<Down><Down><Down><Enter>PN");
  EXPECT_EQ(w.stations.StationCount, 3);
}

TEST_F(DispatchTest, LineMenuDeleteAndUplink) {
  Type("P<Down><Down><Enter>U");
  EXPECT_EQ(w.stations.record[1].At(11), '+');
  EXPECT_EQ(w.stations.interval[1], 8);
  // No Down is needed, because the page is drawn again with the marker still on station 1.
  Type("<Enter>U");
  EXPECT_EQ(w.stations.record[1].At(11), '*') << "an uplinked station goes back to an object";
  Type("<Enter>D");
  EXPECT_EQ(w.stations.StationCount, 2);
  // Station 1 is gone and N0BBB has moved down to its index, so it now stands on the same row.
  EXPECT_EQ(Row(7).substr(0, 9), "N0BBB    ") << "the page is shown again";
}

// Move only hooks: it changes to the map and leaves the station for the hooked keys, whose menu
// replaces the usual one on the prompt row.
TEST_F(DispatchTest, LineMenuMoveHooksTheStationOnTheMap) {
  Type("P<Down><Down><Down><Enter>M");
  EXPECT_EQ(w.display.DisplayMode, " MP");
  EXPECT_EQ(w.stations.HookedStation, 2);
  EXPECT_EQ(Row(prompt()),
            " HOOKED:  Cancel,  Delete,  Edit,  List-Log, Height,  Move,  Send, Weps");
  EXPECT_EQ(Row(prompt() - 3).substr(0, 13), " Hooked N0BBB");
  EXPECT_EQ(w.screen().ColourAt(prompt() - 3, 2), 15);
}

TEST_F(DispatchTest, StatusLineMenuDeletesTheLine) {
  AddStatus(w, "N0AAA");
  // The text starts in column 18, after the call and the time AddStatus has filled in.
  w.status.line[1].Put(18, ">one");
  AddStatus(w, "N0ZZZ");
  w.status.line[2].Put(18, ">two");
  Type("LS");
  EXPECT_EQ(w.display.DisplayMode, "LSL");
  EXPECT_EQ(Row(7).substr(17), ">one");
  Type("<Down><Down><Enter>D");
  EXPECT_EQ(w.status.StatusCount, 1);
  EXPECT_EQ(Row(7).substr(17), ">two");
}

TEST_F(DispatchTest, StatusLineMenuCreatesAPositForAnUnknownCall) {
  AddStatus(w, "N0ZZZ");
  Type("LS<Down><Down><Enter>C");
  EXPECT_EQ(w.stations.StationCount, 4);
  EXPECT_EQ(w.stations.record[4].Cols(1, 9), "N0ZZZ    ");
  // The new entry takes the next free index, 4, and is hooked at once on the map, where the
  // operator can give it a place.
  EXPECT_EQ(w.stations.HookedStation, 4);
  EXPECT_EQ(w.display.DisplayMode, " MP");
}

TEST_F(DispatchTest, MarkerPagesPastTheBottomAndTop) {
  // Forty more make 44 entries with the own station. A page holds 34 lines, so the second page
  // starts at index 34 and has ten.
  for (int i = 0; i < 40; ++i) Add("N0X" + ZeroPad(i, 2) + "     !141000z3900.00N/07700.00W-");
  Type("P");
  EXPECT_EQ(Row(5).substr(69, 8), "Pg 1of 2");
  std::string downs;
  // More Downs than a page has lines, so the marker has to cross the bottom and turn the page.
  for (int i = 0; i < 36; ++i) downs += "<Down>";
  Type(downs);
  EXPECT_EQ(w.display.PageTop, 34);
  EXPECT_EQ(Row(5).substr(69, 8), "Pg 2of 2");
  EXPECT_EQ(Row(6).substr(0, 9), w.stations.record[34].Cols(1, 9));
  Type("<Up>");
  EXPECT_EQ(w.display.PageTop, 0) << "above the first line: the page before";
  Type("<PgUp>");
  EXPECT_EQ(w.display.PageTop, 34) << "before the first page: the last";
  Type("<PgDn>");
  EXPECT_EQ(w.display.PageTop, 0) << "past the last page: the first";
}

TEST_F(DispatchTest, NoLineIsMarkedRightAfterAPageIsDrawn) {
  Type("P<Enter>");
  EXPECT_EQ(Row(prompt()).rfind(" Alarm,", 0), std::string::npos);
  // -2 stands for no marked line, distinct from the valid index 0 of the own station; Enter
  // therefore opens no line menu.
  EXPECT_EQ(MarkedIndex(w, 0), -2);
}

TEST_F(DispatchTest, SortIsReachedFromTheFileMenu) {
  // Station 1 heard at 0900, 2 at 0800, 3 at 1000: the sort puts them latest last.
  Type("FO<Enter>");
  // In order of time: 0800 for N0BBB, 0900 for N0AAA and 1000 for N0CCC. The own station at index
  // 0 is not moved by the sort.
  EXPECT_EQ(w.stations.record[1].Cols(1, 9), "N0BBB    ");
  EXPECT_EQ(w.stations.record[2].Cols(1, 9), "N0AAA    ");
  EXPECT_EQ(w.stations.record[3].Cols(1, 9), "N0CCC    ");
}

TEST_F(DispatchTest, SetupSaveWritesTheConfiguration) {
  auto dir =
      std::filesystem::temp_directory_path() / ("kite-setup-save-" + std::to_string(getpid()));
  // The process number keeps parallel runs apart, but it can come back, so remains of an earlier
  // run are removed first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  w.DataDir = dir.string();
  Type("<Alt-S>S<Enter><Enter><Enter>");
  bool written = false;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    written = written || e.path().filename().string().rfind("CFIG860", 0) == 0;
  // EXPECT and not ASSERT, so that the directory is still removed after a failure.
  EXPECT_TRUE(written);
  std::filesystem::remove_all(dir);
}

TEST_F(DispatchTest, SetupGpsTimesyncWaitsForTheNextGpsTime) {
  Type("<Alt-S>GT");
  // The menu entry sets just a flag. The clock is left for the receiver of GPS times, and
  // housekeeping repeats the notice as long as the flag stands.
  EXPECT_NE(w.localGps.TimeSyncPending, 0);
  // Every housekeeping tick says so until a GPS time comes.
  app::Housekeeping(w);
  EXPECT_NE(Row(1).find("WAITING FOR NEXT GPS TIME..."), std::string::npos) << Row(1);
  // Another entry leaves the sync alone.
  w.localGps.TimeSyncPending = 0;
  Type("<Alt-S>GD");
  EXPECT_EQ(w.localGps.TimeSyncPending, 0);
}

TEST_F(DispatchTest, XmtCqChangesThePathAndKeepsToTheRate) {
  w.settings.UnprotoPath = " VIA WIDE2-2";
  Type("XC");
  EXPECT_NE(Written().find("UN KITtfc VIA WIDE2-2\r"), std::string::npos) << Written();
  EXPECT_NE(Written().find("Ping! CQ"), std::string::npos);
  // TncPath remembers the path last given to the TNC; after the send it matches UnprotoPath.
  EXPECT_EQ(w.tnc.TncPath, " VIA WIDE2-2");
  Type("X");
  EXPECT_EQ(Row(prompt()).rfind(" Transmitting too rapidly.", 0), 0u) << Row(prompt());
  // Nine seconds are enough for the rate limit to let the next transmit command through.
  w.clock().Sleep(9);
  Type("XZ");
  // The first XZ opens the menu and sends nothing. If it had started the limit again, this second
  // one would be refused.
  Type("XZ");
  EXPECT_EQ(Row(prompt()).rfind(" Transmitting too rapidly.", 0), std::string::npos)
      << "a key that sent nothing does not hold the next back";
}

TEST_F(DispatchTest, UnprotoKeyEntersAPath) {
  // The path is typed once the question shows (a TNC that answers nothing is awaited first).
  Type("U<wait 10>WIDE3-3<Enter>");
  EXPECT_NE(Written().find("UN KITtfc VIA WIDE3-3\r"), std::string::npos) << Written();
}

TEST_F(DispatchTest, AltCClearsTheHeardDirectMarks) {
  w.stations.path[1] = "*N0AAA>KITE:";
  w.stations.path[2] = "HN0BBB>KITE,N0DIG*:";
  // '*' is the mark that is cleared, to a blank so that the path keeps its columns; 'H' is another
  // mark and stays. The page opened afterwards shows the cleared state.
  Type("<Alt-C>");
  EXPECT_EQ(w.stations.path[1].At(1), ' ');
  EXPECT_EQ(w.stations.path[2].At(1), 'H');
  EXPECT_EQ(w.display.DisplayMode, "POD");
  EXPECT_EQ(Row(7), "  N0AAA     >KITE:");
}

TEST_F(DispatchTest, AKeyAfterHalfAnHourRestartsFastPositionReports) {
  w.tx.PositPeriod = 1200;
  w.tx.NextPositTime = w.Now() + 900;
  // 1801 s is one second over the half hour, so this key counts as the operator's return.
  w.keys.LastKeyTime = w.Now() - 1801;
  Type("Z");
  // The period drops from 1200 to 60 and the next report is due now instead of in 900 s.
  // LastKeyTime moves as well, so the second Z comes no time after a key and leaves the period
  // alone.
  EXPECT_FLOAT_EQ(w.tx.PositPeriod, 60);
  EXPECT_FLOAT_EQ(w.tx.NextPositTime, w.Now());
  EXPECT_FLOAT_EQ(w.keys.LastKeyTime, w.Now());
  w.tx.PositPeriod = 1200;
  Type("Z");
  EXPECT_FLOAT_EQ(w.tx.PositPeriod, 1200) << "a key soon after another changes nothing";
}

TEST_F(DispatchTest, NoticesAfterEveryCommand) {
  w.pages.PossiblyConnected = true;
  Type("<Ctrl-N>30<Enter>");
  // Above 0 means that NETCON is on. The same key is a switch: the second Ctrl-N sets it back to 0
  // without asking for a period.
  EXPECT_EQ(w.pages.NetconIndex, 1);
  EXPECT_FLOAT_EQ(w.pages.NetconPeriod, 30);
  EXPECT_EQ(Row(prompt() - 1),
            " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  EXPECT_EQ(Row(1).substr(11, 29), "YOU MAY BE STILL CONNECTED...");
  Type("<Ctrl-N>");
  EXPECT_EQ(w.pages.NetconIndex, 0);
}

TEST_F(DispatchTest, TheNewBulletinReminderComesAtMostEveryTenSeconds) {
  w.msg.NewBulletinFlag = true;
  Type("Z");
  EXPECT_EQ(Row(1).substr(11, 23), "NEW BULLETIN! CK B-PAGE");
  // The count of notes stands for the sound. The second Z comes at nearly the same time and must
  // add none; after 11 s more the reminder sounds again.
  std::size_t after_first = Notes().size();
  EXPECT_GT(after_first, 0u) << "sounded in CW";
  Type("Z");
  EXPECT_EQ(Notes().size(), after_first);
  w.clock().Sleep(11);
  Type("Z");
  EXPECT_GT(Notes().size(), after_first);
}

TEST_F(DispatchTest, DozeAndWake) {
  Type("<F10>");
  EXPECT_NE(w.display.Quiet, 0);
  EXPECT_EQ(w.display.DisplayMode, "DOZ");
  EXPECT_EQ(Row(2), "    SCREEN is DOZing... Hit SPACE-BAR for map or 'L,P,H,D,R,T' to restore");
  // The space bar both ends the quiet state and goes back to the map.
  Type(" ");
  EXPECT_EQ(w.display.Quiet, 0);
  EXPECT_EQ(w.display.DisplayMode, " MP");
}

TEST_F(DispatchTest, QuitHasMoved) {
  Type("Q");
  EXPECT_EQ(Row(prompt()), "Use new FILE-QUIT command");
  // The old key shows a hint and must not end the main loop.
  EXPECT_TRUE(w.loop.Running);
}

TEST_F(DispatchTest, ViewPageShowsThirteenLinesOldestFirst) {
  for (int i = 0; i < 15; ++i) {
    w.view.line[w.view.ViewIndex] = "N0L" + ZeroPad(i, 2) + ">KITE:>line";
    // The buffer is a ring: ViewIndex is the slot written next and wraps at kSlots, so it has to
    // move on with each line for the page to find the newest.
    w.view.ViewIndex = (w.view.ViewIndex + 1) % ViewBuffer::kSlots;
  }
  Type("VP");
  EXPECT_EQ(w.display.DisplayMode, "VIEW");
  EXPECT_FALSE(w.rx.ViewDataOnly);
  EXPECT_EQ(Row(prompt() - 1), " *** LAST 12 packets in VIEW BUFFER:");
  // Fifteen lines, 00 to 14, went in and thirteen are shown, so the first is 02 and the last, 14,
  // stands just above the title row.
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(Row(prompt() - 14 + k), " N0L" + ZeroPad(k + 2, 2) + ">KITE:>line");
  EXPECT_EQ(Row(prompt() - 15), "");
  Type("VD");
  EXPECT_TRUE(w.rx.ViewDataOnly);
}

TEST_F(DispatchTest, AStatusWithAPercentWordSendsItInCw) {
  std::string line = "N0DDD>KITE:>Status only, QRZ %QRZ";
  receive::DoRcvPkt(w, line);
  // A second station plays the word by itself, which gives the expected notes without writing
  // Morse timing into the test.
  World reference{platform::HeadlessDevices({2024, 5, 14, 10, 0, 0})};
  transmit::MorseAlert(reference, "QRZ");
  auto& want = static_cast<platform::RecordingSpeaker&>(*reference.dev.speaker).notes;
  ASSERT_FALSE(want.empty());
  // The packet may cause other sounds first, so the end of the list is compared: with 10 notes
  // played and 4 wanted, notes 6 to 9 are checked.
  ASSERT_GE(Notes().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(Notes()[Notes().size() - want.size() + i].frequency, want[i].frequency) << i;
    EXPECT_EQ(Notes()[Notes().size() - want.size() + i].ticks, want[i].ticks) << i;
  }
}

TEST_F(DispatchTest, TheReducedNetworkNoticeFitsOnTheSecondRow) {
  w.msg.NewBulletinFlag = true;
  w.pages.NetMinimized = true;
  Type("Z");  // a key that does nothing else
  EXPECT_EQ(Row(1).substr(11, 23), "NEW BULLETIN! CK B-PAGE");
  // The notice has 33 characters and starts at offset 47, so it ends exactly in column 80.
  EXPECT_EQ(Row(2).substr(47), "NET MINIMIZED!  Overide with C-X)");
}

TEST_F(DispatchTest, AClickedLineIsTheOneEnterActsOn) {
  Type("P");
  // A click leaves its screen row here. Row 8 is index 2, as row 6 is index 0, and Enter takes it
  // although no Down was typed.
  w.map.MouseListRow = 8;  // station 2
  Type("<Enter>S");
  EXPECT_EQ(w.stations.record[2].At(10), 'S');
}

TEST_F(DispatchTest, SelectedStationsPageGoesOnWhereItStopped) {
  for (int i = 0; i < 40; ++i) Add("N0X" + ZeroPad(i, 2) + "     !141000z3900.00N/07700.00W-");
  w.pages.JustGroups = "DoA";
  ShowSelectedPage(w);
  EXPECT_EQ(w.display.DisplayMode, "POS-J");
  EXPECT_EQ(Row(2).substr(2, 74),
            " JUST SELECTED STATIONS through page 1.  Hit JUST command again for more..");
  EXPECT_EQ(Row(6).substr(0, 9), "N0CALL   ");
  // JustResume is the index at which the next page starts. All 44 entries match "DoA", so the
  // first page ends with 33 and the second, with ten lines, reaches the end of the table and sets
  // it back to 0.
  EXPECT_EQ(w.pages.JustResume, 34);
  ShowSelectedPage(w);
  EXPECT_EQ(Row(2).substr(2, 38), " JUST SELECTED STATIONS through page 2");
  EXPECT_EQ(Row(6).substr(0, 9), w.stations.record[34].Cols(1, 9));
  EXPECT_EQ(w.pages.JustResume, 0) << "the end of the table: the next page starts again";
}

}  // namespace
}  // namespace kite::ui
