// CONTROLS, BANDS, FILTERS, OPERATIONS with the find, INPUT and INPUT MY driven by keys: the
// questions as the operator sees them, the switches they change and what follows each.
#include "ui/menus/operating_menus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "../platform/pty_pair.h"
#include "../support/recording_keys.h"
#include "platform/devices.h"
#include "platform/open_port.h"
#include "station/world.h"
#include "ui/page_frame.h"
#include "ui/settings_lines.h"

namespace kite::ui {
namespace {

using W = station::World;

// The clock is fixed at noon on 1 January 2026, so time-dependent checks such as w.Now() repeat
// exactly. Record 0 is the own station and is read by column: call in 1 to 9, flag in 10, type in
// 11, time in 12 to 18, position in 19 to 36, symbol in 37. The text ends there, so whatever a
// test finds from column 38 on was put there by the menu.
W MakeWorld() {
  W w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.stations.record[0] = "N0CALL    @011200z3900.00N/07700.00W-";
  // The mode tells the find which screen is in view, so tests that start from another page
  // overwrite it after this call.
  w.display.DisplayMode = " MP";
  return w;
}

// The menus that are opened directly; the submenus such as BANDS or INPUT MY are reached from
// these by keys.
enum class Menu { kControls, kOperations, kInput };
std::string Open(W& w, Menu m) {
  switch (m) {
    case Menu::kControls:
      return ControlsMenu(w);
    case Menu::kOperations:
      return OperationsMenu(w);
    case Menu::kInput:
      return InputMenu(w);
  }
  // Reached just for a value outside the enumerators; it gives the function a result on that path
  // too.
  return {};
}

// One question and the keys that lead to it. Empty keys mean the first question of the menu
// itself, and prompt is compared as the beginning of the row.
struct PromptCase {
  const char* name;
  Menu menu;
  const char* keys;
  const char* prompt;
};
// GoogleTest finds this overload by the argument's type and prints the case name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class MenuPrompts : public ::testing::TestWithParam<PromptCase> {};

TEST_P(MenuPrompts, StandOnThePromptRowWhileAsked) {
  const PromptCase& c = GetParam();
  W w = MakeWorld();
  // The added Enter answers the question under test, so the menu can return. The keys must be in
  // place before Open, because the menu reads them while it runs.
  auto& rec = testing::UseKeys(w, std::string(c.keys) + "<Enter>");
  Open(w, c.menu);
  // The recorder keeps a screen for each moment a key was asked for. The last one shows the
  // question that the added Enter answered, since by the time Open returns the prompt row may hold
  // something else.
  std::string row = rec.RowAt(rec.seen.size() - 1, 43);
  EXPECT_EQ(row.substr(0, std::string(c.prompt).size()), c.prompt) << row;
}

// RadarWhich needs an Enter inside its keys: the range is asked first, and the empty answer leads
// on to the question of which stations raise the alarm.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuPrompts,
    ::testing::Values(
        PromptCase{"Controls", Menu::kControls, "",
                   " CONTROLS:  Bands>, Cw, DR, Filters>, Metric, Log, Xmt, Traffic, Uplnks, War! "
                   "?"},
        PromptCase{"Bands", Menu::kControls, "B", " BANDS:  2PORT,  HF,  VHF ? _"},
        PromptCase{"Filters", Menu::kControls, "F",
                   " FILTERS:  Fade-gray, HFgate, Ignore, Junk, Limit, PosFltr, Other/KITE, WayPT"},
        PromptCase{"Operations", Menu::kOperations, "",
                   " OPERATIONS:  ALARMSclear, COMM, Find, ReplayTrks, Unproto ? _"},
        PromptCase{"Comm", Menu::kOperations, "C", " GPS, WX, DF or TNC port ? _"},
        PromptCase{"Input", Menu::kInput, "",
                   " INPUT:  AddOBJ, DF, EL-angle, MYdata>, PwrHtGain, Resource, Save-pos, Up-pos "
                   "?"},
        PromptCase{"InputMy", Menu::kInput, "M",
                   " INPUT MY:  BLTNgroups, I/O,  MSGgroups, Heading,  Posit,  Radar,  Status ? "
                   "_"},
        PromptCase{"RadarWhich", Menu::kInput, "MR<Enter>",
                   " Alarm on RADAR stations only (R), ALL (A) or only NEW [ENTER] ? _"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Controls, RefreshTheModeLineBeforeTheQuestionAndBothLinesAfter) {
  W w = MakeWorld();
  w.settings.TncPortOn = -1;
  auto& rec = testing::UseKeys(w, "L");
  EXPECT_EQ(ControlsMenu(w), "L");
  // Screen 0 is the one seen when L was asked for: the mode line is already drawn, with log still
  // in small letters because logging is off.
  EXPECT_EQ(rec.RowAt(0, 42).substr(0, 11), " XMT | log ");
  EXPECT_EQ(w.screen().RowText(42).substr(0, 11), " XMT | LOG ");
  EXPECT_EQ(w.screen().RowText(41).substr(0, 11), "     | TNC ");
}

// One menu entry and its effect. The keys carry their own Enter where an entry needs one, as
// nothing is added to them here.
struct SettingCase {
  const char* name;
  Menu menu;
  std::function<void(W&)> before;
  const char* keys;
  std::function<void(W&)> check;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class MenuSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(MenuSettings, ChangeWhatTheirEntryNames) {
  const SettingCase& c = GetParam();
  W w = MakeWorld();
  // A case without preparation passes nullptr, which makes an empty std::function; calling that
  // would throw, hence the test.
  if (c.before) c.before(w);
  testing::UseKeys(w, c.keys);
  Open(w, c.menu);
  c.check(w);
}

// Builds a check without captures, in which expr must call the world w. A comma in expr has to
// stand inside parentheses, as in Cols(38, 3), or the preprocessor takes it for a second argument.
#define CHECK(expr) [](W& w) { EXPECT_TRUE(expr); }
constexpr Menu C = Menu::kControls, O = Menu::kOperations, I = Menu::kInput;
// Each case starts from a fresh world, so the expected value is the one after a single change;
// number switches hold -1 when set and 0 when clear. Some answers are not stored as typed: heading
// 90 becomes "090" in columns 38 to 40, a radar answer of 35 becomes 0.5, and 4142.50N becomes 41
// + 42.5 / 60 = 41.708 degrees. Cases whose expected result could equal the starting value seed
// another first, such as 5 in the printer port before 12 is written.
INSTANTIATE_TEST_SUITE_P(
    Entries, MenuSettings,
    ::testing::Values(
        SettingCase{"DeadReckoning", C, nullptr, "D", CHECK(w.settings.DeadReckoning == -1)},
        SettingCase{"Logging", C, nullptr, "L", CHECK(w.settings.LoggingOn == -1)},
        SettingCase{"Metric", C, nullptr, "M", CHECK(w.settings.MetricUnits == -1)},
        SettingCase{"Traffic", C, nullptr, "T", CHECK(w.settings.TrafficOff == -1)},
        SettingCase{"Uplinks", C, nullptr, "U", CHECK(w.settings.UplinksOn == 0)},
        SettingCase{"War", C, nullptr, "W", CHECK(w.map.HookedRangeCircle)},
        SettingCase{"Xmt", C, nullptr, "X", CHECK(w.settings.XmtEnable == 0)},
        SettingCase{"Cw", C, nullptr, "CE", CHECK(w.tx.CwStatusNotice != 0)},
        SettingCase{"BothPorts", C, nullptr, "B2", CHECK(w.settings.BothPorts == -1)},
        SettingCase{"HfDropsTheRelayPath", C,
                    [](W& w) { w.settings.UnprotoPath = " VIA RELAY,WIDE"; }, "BH",
                    CHECK(w.settings.HfMode == -1 && w.settings.UnprotoPath.empty())},
        SettingCase{"HfKeepsAWidePath", C, nullptr, "BH",
                    CHECK(w.settings.HfMode == -1 && w.settings.UnprotoPath == " VIA WIDE,WIDE")},
        SettingCase{"VhfGivesAnEmptyPathTheRelay", C,
                    [](W& w) {
                      // The world is put on HF first so that V has a mode to leave. The path must
                      // be empty as well, since a path such as VIA WIDE,WIDE is kept when the band
                      // changes.
                      w.settings.HfMode = -1;
                      w.settings.UnprotoPath.clear();
                    },
                    "BV", CHECK(w.settings.HfMode == 0 && w.settings.UnprotoPath == " VIA RELAY")},
        SettingCase{"AllKite", C, nullptr, "FA", CHECK(w.settings.OtherFilter == -1)},
        SettingCase{"FadeZeroStopsFadingFromNow", C, nullptr, "FF0<Enter>",
                    CHECK(w.settings.FadeMinutes == 0 && w.settings.FadeOffTime == w.Now())},
        SettingCase{"FadeTime", C, nullptr, "FF40<Enter>",
                    CHECK(w.settings.FadeMinutes == 40 && w.settings.FadeOffTime == 0)},
        SettingCase{"HfGate", C, nullptr, "FH", CHECK(w.settings.HfGateFilter == -1)},
        SettingCase{"Ignore", C, nullptr, "FI", CHECK(w.stations.IgnoreFilter)},
        SettingCase{"JunkWarns", C, nullptr, "FJ",
                    CHECK(w.settings.JunkFilter == -1 &&
                          w.screen().RowText(43).rfind("The JUNK filter will slow", 0) == 0)},
        SettingCase{"LimitShowsThePaths", C, nullptr, "FL21<Enter>",
                    CHECK(w.rx.PathLimit == 21 && w.display.DisplayMode == "POD")},
        SettingCase{"OtherFilter", C, nullptr, "FO", CHECK(w.settings.OtherFilter == -1)},
        SettingCase{"FinePositions", C, nullptr, "FP", CHECK(w.stations.PosFilterFine)},
        SettingCase{"Waypoints", C, nullptr, "FW", CHECK(w.localGps.WaypointsOn == 0)},
        SettingCase{"AlarmCleared", O,
                    [](W& w) {
                      // The A in column 10 is the alarm flag that the entry has to blank, along
                      // with resetting the station index in AlarmStation to -1.
                      w.stations.record[1] = "W1AW     A@011200z4142.50N/07243.50W-";
                      // The count is the highest index in use, not counting the own station at 0,
                      // so 1 brings record 1 into the table.
                      w.stations.StationCount = 1;
                      w.stations.AlarmStation = 1;
                    },
                    "A",
                    CHECK(w.stations.AlarmStation == -1 && w.stations.record[1].At(10) == ' ')},
        SettingCase{"PingMovedStaysToBeRead", O, nullptr, "P",
                    CHECK(w.screen().RowText(43).rfind("Ping/Query now in XMT menu", 0) == 0)},
        SettingCase{"Groups", I, nullptr, "MBNET,CLUB<Enter>",
                    CHECK(w.settings.BulletinGroups == "NET,CLUB")},
        SettingCase{"MessageGroups", I, nullptr, "MMALL<Enter>",
                    CHECK(w.settings.MsgGroups == "ALL")},
        SettingCase{"Heading", I, nullptr, "MH90<Enter>",
                    CHECK(w.stations.record[0].Cols(38, 3) == "090" &&
                          w.localGps.OwnHeading == 90)},
        SettingCase{"NoHeadingChangesNothing", I, nullptr, "MH<Enter>",
                    CHECK(w.stations.record[0].Cols(38, 3) == "   ")},
        SettingCase{"PrinterPortLines", I, [](W& w) { w.dev.parallel->Write(5); },
                    "MI12<Enter>", CHECK(w.dev.parallel->Read() == 12)},
        SettingCase{"RadarZeroSwitchesTheAlarmOff", I, [](W& w) { w.stations.RadarRange = 1; },
                    "MR0<Enter><Enter>",
                    CHECK(w.stations.RadarRange == 0 && !w.stations.RadarMarkedOnly)},
        SettingCase{"RadarOnlyMarked", I, nullptr, "MR35<Enter>R",
                    CHECK(w.stations.RadarRange == 0.5f && w.stations.RadarMarkedOnly &&
                          !w.stations.RadarAllReports)},
        SettingCase{"RadarAll", I, [](W& w) { w.loop.HousekeepingDue = 99; }, "MR7<Enter>A",
                    CHECK(w.stations.RadarAllReports && w.loop.HousekeepingDue == 0)},
        SettingCase{"PowerHeightGain", I, nullptr, "P<Enter><Enter><Enter><Enter>",
                    CHECK(w.stations.record[0].Cols(38, 3) == "PHG")},
        SettingCase{"OwnPosition", I, [](W& w) { w.map.ViewRange = 1; },
                    "MP4142.50N<Enter>07243.50W<Enter>",
                    CHECK(w.stations.record[0].Cols(19, 18) == "4142.50N/07243.50W" &&
                          std::fabs(w.own.OwnLat - 41.708f) < 0.01f)}),
    [](const auto& info) { return std::string(info.param.name); });
#undef CHECK

// A single-port TNC-2 is told a new band only when the path changed; a dual-port or an AEA
// TNC always.
TEST(Bands, InitialiseTheTncWhenItMustKnow) {
  // The first row is told because V turns the empty path into VIA RELAY. With VIA WIDE,WIDE
  // neither band changes the path, so the outcome rests on dual and type: H stays silent with 0
  // and an empty type, but reaches the TNC with dual 1 or with type "-1".
  struct Case {
    const char* keys;
    const char* path;
    float dual;
    const char* type;
    bool told;
  } cases[] = {
      {"BV", "", 0, "", true},
      {"BH", " VIA WIDE,WIDE", 0, "", false},
      {"BH", " VIA WIDE,WIDE", 1, "", true},
      {"BH", " VIA WIDE,WIDE", 0, "-1", true},
      {"BV", " VIA WIDE,WIDE", 0, "", false},
  };
  for (const Case& c : cases) {
    // All the cases run inside one test, so this adds the keys, path and type of the current one
    // to a failure message.
    SCOPED_TRACE(std::string(c.keys) + c.path + c.type);
    // A new pair for each case keeps bytes of an earlier case out of this one. It is declared
    // before the world and so destroyed after it, which keeps the line alive as long as the port
    // that uses it.
    testing::PtyPair pty;
    W w = MakeWorld();
    w.settings.TncPortOn = -1;
    w.settings.UnprotoPath = c.path;
    w.settings.DualPort = c.dual;
    w.settings.TncType = c.type;
    // The world writes to the slave end while the test reads what arrives at the other end, as a
    // TNC would.
    w.dev.tnc = platform::MakePort(w.clock(), pty.slave);
    w.dev.tnc->Open(9600);
    testing::UseKeys(w, c.keys);
    ControlsMenu(w);
    // Silence can be judged only by waiting for it, so the cases that expect none of this text use
    // the smaller figure, 0.3 against 2.
    std::string sent = pty.Receive(c.told ? 2 : 0.3, "MYCALL");
    // Comparing with told checks both directions: the text must be there when expected and absent
    // when not.
    EXPECT_EQ(sent.find("MYCALL") != std::string::npos, c.told) << sent;
  }
}

// --- the find ---

W FindWorld() {
  W w = MakeWorld();
  auto& st = w.stations;
  st.record[1] = "W1AW      @011200z4142.50N/07243.50W-";
  st.record[2] = "W1ABC     @011200z4100.00N/07300.00W-";
  st.record[3] = "K2XYZ     @011200z4000.00N/07400.00W-";
  st.StationCount = 3;
  w.status.line[1] = "WB2OSZ    011200 >Monitoring";
  w.status.line[2] = "K2XYZ     011200 >Mobile";
  w.status.StatusCount = 2;
  // The sender stands before the colon. Entry 3 is filled because the answer "3" is a message
  // number: it leads to K2XYZ, whose station index happens to be 3 as well.
  w.msg.RxMsgTable[3] = "K2XYZ    :Hello there";
  w.msg.RxMsgCount = 3;
  return w;
}

// The index belongs to the status table for the two status results and to the station table for
// the other results with a match; it is -1 when nothing was found. In the page cases marker_row is
// the index plus 5, so 1 gives 6 and 3 gives 8; in the map cases it is 4.
struct FindCase {
  const char* name;
  const char* mode;  // the screen in view
  const char* answer;
  FindResult result;
  int index;
  int marker_row;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class Find : public ::testing::TestWithParam<FindCase> {};

TEST_P(Find, ComesToItsResult) {
  const FindCase& c = GetParam();
  W w = FindWorld();
  // The mode must be set before the dialog runs, because the same answer gives another result on
  // another screen: K2 is a station on the heard page but a status line on the status page.
  w.display.DisplayMode = c.mode;
  testing::UseKeys(w, std::string(c.answer) + "<Enter>");
  Found f = FindDialog(w);
  // The casts make a failure print the plain numbers of the two results.
  EXPECT_EQ(static_cast<int>(f.result), static_cast<int>(c.result));
  EXPECT_EQ(f.index, c.index);
  EXPECT_EQ(f.marker_row, c.marker_row);
}

// W1A matches records 1 and 2 and yields 2, the later one. The answer w1a gives the same index, so
// small letters match too. On the status page a matching status wins over a station, and W1AW,
// which has no status, falls back to the positions page.
INSTANTIATE_TEST_SUITE_P(
    Answers, Find,
    ::testing::Values(
        FindCase{"CallOnTheMapIsHooked", " MP", "W1AW", FindResult::kHooked, 1, 4},
        FindCase{"PrefixTakesTheLastMatch", " MP", "W1A", FindResult::kHooked, 2, 4},
        FindCase{"SenderOfMessageThree", " MP", "3", FindResult::kHooked, 3, 4},
        FindCase{"StatusOnlyOnTheMap", " MP", "WB2", FindResult::kStatusLine, 1, 4},
        FindCase{"OnThePositionsPage", "POS", "w1a", FindResult::kPositionsPage, 2, 7},
        FindCase{"OnTheHeardPage", "POH", "K2", FindResult::kHeardPage, 3, 8},
        FindCase{"OnThePathPage", "POD", "K2", FindResult::kPathPage, 3, 8},
        FindCase{"StatusPageWhenBothMatch", "LSL", "K2", FindResult::kStatusPage, 2, 7},
        FindCase{"StationWhenNoStatusMatches", "LSL", "W1AW", FindResult::kPositionsPage, 1, 6},
        FindCase{"NothingFound", " MP", "ZZ9", FindResult::kNothing, -1, 4},
        FindCase{"NoAnswer", " MP", "", FindResult::kNothing, -1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindLocator, CentresTheMapOnTheSquareAndLimitsTheRange) {
  struct Case {
    // The rule is more than an upper limit: 100 comes down to 64, 200 stays as it is and 2000
    // comes down to 512.
    float range_before, range_after;
  } cases[] = {{100, 64}, {200, 200}, {2000, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range_before);
    W w = FindWorld();
    w.map.ViewRange = c.range_before;
    // The locator is typed in small letters. F and M give the field 80 to 60 W and 30 to 40 N; 1
    // and 8 then pick the square 2 degrees wide and 1 degree high. West longitude is positive
    // here, so the centre is near +77.
    testing::UseKeys(w, "fm18<Enter>");
    EXPECT_EQ(FindDialog(w).result, FindResult::kLocator);
    // Near the middle of the square 38-39 N, 76-78 W, to the tens of minutes.
    EXPECT_NEAR(w.map.CenterLat, 38.4, 0.1);
    EXPECT_NEAR(w.map.CenterLon, 77.0, 0.1);
    EXPECT_EQ(w.map.ViewRange, c.range_after);
  }
}

TEST(FindResults, AreShownAsTheOperatorSeesThem) {
  {
    // Not found: the notice stays on the prompt row, with the bell.
    W w = FindWorld();
    // The leading F opens the find from OPERATIONS and the rest is its answer, so these blocks
    // also cover what the menu does with the result.
    testing::UseKeys(w, "FZZ9<Enter>");
    EXPECT_EQ(OperationsMenu(w), "F");
    // rfind with position 0 can match at the start of the row alone, which makes it a test of the
    // beginning.
    EXPECT_EQ(w.screen().RowText(43).rfind("STATION ZZ9 NOT FOUND!", 0), 0u);
    // The cast is unchecked and relies on the headless devices having a RecordingSpeaker.
    EXPECT_FALSE(static_cast<platform::RecordingSpeaker&>(*w.dev.speaker).notes.empty());
  }
  {
    // A station on the map is hooked where the map stands.
    W w = FindWorld();
    // The centre is set away from K2XYZ at 40 N, 74 W, so finding 39 afterwards shows that hooking
    // did not move the map.
    w.map.CenterLat = 39, w.map.CenterLon = 77;
    testing::UseKeys(w, "FK2XYZ<Enter>");
    OperationsMenu(w);
    EXPECT_EQ(w.stations.HookedStation, 3);
    EXPECT_EQ(w.map.CenterLat, 39);
    EXPECT_EQ(w.tx.ModeLetter, "G");
  }
  {
    // A status line alone: its call and its text above the prompt row.
    W w = FindWorld();
    testing::UseKeys(w, "FWB2<Enter>");
    OperationsMenu(w);
    EXPECT_EQ(w.screen().RowText(40).rfind(" CALL:  WB2OSZ   ", 0), 0u);
    EXPECT_EQ(w.screen().RowText(42).rfind(" Bcn: WB2OSZ    011200 >Monitoring", 0), 0u);
  }
  {
    // On the positions page the page of the station is shown with the marker on its line.
    W w = FindWorld();
    w.display.DisplayMode = "POS";
    testing::UseKeys(w, "FW1ABC<Enter>");
    OperationsMenu(w);
    EXPECT_EQ(w.display.DisplayMode, "POS");
    // W1ABC has index 2, and 2 + 5 = 7, the same row the dialog reports for this station on the
    // positions page.
    EXPECT_EQ(MarkedRow(w), 7);
  }
}

}  // namespace
}  // namespace kite::ui
