// The SETUP menu and its sub-menus driven by keys: the questions as the operator sees them, the
// settings each entry changes, the TNC initialised again where it must be, and the waypoints
// sent to a GPS on a real pseudo-terminal.
#include "ui/menus/setup_menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "../platform/pty_pair.h"
#include "../support/recording_keys.h"
#include "platform/devices.h"
#include "platform/open_port.h"
#include "station/world.h"
#include "ui/menus/menus.h"
#include "ui/settings_lines.h"

namespace kite::ui {
namespace {

using W = station::World;

// The common starting point: a fixed clock and the N0CALL record in slot 0. Tests that need other
// stations fill the slots from 1 upwards.
W MakeWorld() {
  W w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.stations.record[0] = "N0CALL    @011200z3900.00N/07700.00W-";
  w.display.DisplayMode = " MP";
  return w;
}

// The keys lead from the SETUP menu to the question, for example "GM" for GPS and then its modes.
// The prompt is compared as the beginning of the row, so it need not give the whole line.
struct PromptCase {
  const char* name;
  const char* keys;  // the keys up to the question
  const char* prompt;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class SetupPrompts : public ::testing::TestWithParam<PromptCase> {};

// The prompt row as it stood when the key after `keys` was taken.
TEST_P(SetupPrompts, StandOnThePromptRowWhileAsked) {
  const PromptCase& c = GetParam();
  W w = MakeWorld();
  std::string keys = c.keys;
  // The extra Enter is the key that is taken while the question stands. The keyboard records the
  // screen at each key, so the last record shows the question: for "GM" that is the third, index
  // 2. Enter also answers the menu, so the call can return.
  auto& rec = testing::UseKeys(w, keys + "<Enter>");
  SetupMenu(w);
  // With nothing recorded, size() - 1 would wrap round to a huge index, so the test has to stop
  // here.
  ASSERT_GE(rec.seen.size(), 1u);
  std::string row = rec.RowAt(rec.seen.size() - 1, 43);
  EXPECT_EQ(row.substr(0, std::string(c.prompt).size()), c.prompt) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SetupPrompts,
    ::testing::Values(
        PromptCase{"Setup", "",
                   " SETUP:  Config, DF>, Formats>, GPS>, Modes>, Other>, Ports, Rates, SAVE, TNC "
                   "?"},
        PromptCase{"DfSetup", "D", " DF SETUP:   DFSP,  J-dfJr,  MAGvar ? _"},
        PromptCase{"Formats", "F",
                   " FORMATS:  3rdParty, Compressed, Decimal, Grid-Square, [GG##gg], Mscatter, N"},
        PromptCase{"Gps", "G", " GPS:  DGPS, Modes>, Off/On-GPS, Plot, Timesync, Waypoints ? _"},
        PromptCase{"GpsModes", "GM",
                   " GPS MODES:   BothGGA/RMC, ESP, GGA, HSP, Klynas, My$, NMEAlog, RMC, SPM ? _"},
        PromptCase{"Modes", "M",
                   " MODES:  Autospace, altNet, Master, OutNEWgga, Special, WayPTS, ZipLan ? _"},
        PromptCase{"Other", "O",
                   " OTHER: AGL, Beeps, DST, Game, Lock, MidniteSav, Redraw, SSavr, Vcnty, Zone ? "
                   "_"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text and number questions stand two rows above the prompt row.
TEST(SetupQuestions, StandAboveTheSettingsLineWhileAsked) {
  // The letters lead to the question as in the table above. "R" asks two questions one after the
  // other, and the second row of that pair answers the first with Enter to reach the next.
  struct Case {
    const char* keys;
    const char* question;
  } cases[] = {
      {"DM", " Enter mag-var in degrees for DF beam headings (W is -) [0]"},
      {"MN", " Enter AltNet TO address []"},
      {"OA", " Avg gnd level above sea level (FT) [0]"},
      {"OR", " Enter Re-draw period in seconds [0]"},
      {"OZ", " Enter new time zone (-5 = EST) [0]"},
      {"R", " Enter GPS/LORAN/WX/DF screen refresh rate in secs [30]"},
      {"R<Enter>", " Enter transmit rate for GPS/WX/DF packets in secs [540]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    W w = MakeWorld();
    // Two Enters are enough for the longest entry, the two questions under "R". An entry that asks
    // just one leaves the second unused.
    auto& rec = testing::UseKeys(w, std::string(c.keys) + "<Enter><Enter>");
    SetupMenu(w);
    // Row 41 is the prompt row 43 less 2. The records are searched instead of taking the last one,
    // because for "R" the refresh question is already gone when the second Enter is taken. The
    // last record is just printed on failure.
    EXPECT_TRUE(rec.Saw(41, c.question)) << rec.RowAt(rec.seen.size() - 1, 41);
  }
}

// One menu entry: the state it starts from, the keys and the state it must leave. A null before
// starts from MakeWorld() unchanged, but check is called without a test and must be given.
struct SettingCase {
  const char* name;
  std::function<void(W&)> before;
  const char* keys;
  std::function<void(W&)> check;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class SetupSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SetupSettings, ChangeWhatTheirEntryNames) {
  const SettingCase& c = GetParam();
  W w = MakeWorld();
  // Runs before the menu opens, so that entries which toggle can be tried from their "on" state
  // too.
  if (c.before) c.before(w);
  testing::UseKeys(w, c.keys);
  SetupMenu(w);
  c.check(w);
  // The settings lines show the result at once.
  std::string line1 = SettingsLineText(w), line2 = ModeLineText(w);
  // The expected text is built afresh from the changed world. A menu that left the old line, or
  // its own question, on row 41 would fail here.
  EXPECT_EQ(w.screen().RowText(41).substr(0, line1.size()), line1);
  // Compared up to column 50 only; the field with the path starts at 51 and is left out.
  EXPECT_EQ(w.screen().RowText(42).substr(0, 50), line2.substr(0, 50));
}

// Makes a check out of an expression over w, which is the lambda's parameter name and must be used
// as such. The lambda captures nothing, and a failure prints the expression itself. The macro is
// undefined right after the table.
#define CHECK(expr) [](W& w) { EXPECT_TRUE(expr); }
// The formats share one field, so choosing one replaces another: 3, -1, 10, or 0 for normal. A
// magnetic variation of -7.5 becomes -8, rounded down and not towards zero. In the rate cases
// PositPeriod is half of the rate typed, 60 giving 30 and 4 giving 2, while DeviceXmtRate comes
// out as 10 when 4 is typed. With a GPS, a refresh of 2 comes out as 5.
INSTANTIATE_TEST_SUITE_P(
    Entries, SetupSettings,
    ::testing::Values(
        SettingCase{"DfspOn", nullptr, "DD", CHECK(w.settings.DfUnitType == 55)},
        SettingCase{"DfspWhileDfJrIsOnSwitchesOff", [](W& w) { w.settings.DfUnitType = 66; },
                    "DD", CHECK(w.settings.DfUnitType == 0)},
        SettingCase{"DfJrOn", nullptr, "DJ", CHECK(w.settings.DfUnitType == 66)},
        SettingCase{"MagVarWholePart", nullptr, "DM-7.5<Enter>",
                    CHECK(w.settings.MagVariation == -8)},
        SettingCase{"ThirdParty", nullptr, "F3", CHECK(w.settings.XmtFormat == 3)},
        SettingCase{"Compressed", nullptr, "FC", CHECK(w.settings.XmtFormat == -1)},
        SettingCase{"Decimal", nullptr, "FD", CHECK(w.settings.XmtFormat == 10)},
        SettingCase{"GridSquare", nullptr, "FG", CHECK(w.settings.GridFormat == -1)},
        SettingCase{"GridInBrackets", nullptr, "F[", CHECK(w.settings.GridFormat == 99)},
        SettingCase{"Normal",
                    [](W& w) {
                      // Everything that "Normal" resets starts from another value, so an entry
                      // that skipped one of them would be noticed. The path limit goes back to 39
                      // and the rest to 0.
                      w.settings.SpaceMode = w.settings.AutoSpace = -1;
                      w.settings.XmtFormat = -1;
                      w.settings.GridFormat = 99;
                      w.rx.PathLimit = 4;
                    },
                    "FN",
                    CHECK(w.settings.SpaceMode == 0 && w.settings.AutoSpace == 0 &&
                          w.settings.XmtFormat == 0 && w.settings.GridFormat == 0 &&
                          w.rx.PathLimit == 39)},
        SettingCase{"SpaceOnForgetsRelayed", [](W& w) { w.tx.SpaceRelayed = true; }, "FS",
                    CHECK(w.settings.SpaceMode == -1 && !w.tx.SpaceRelayed)},
        SettingCase{"SpaceOffStopsAutospace",
                    [](W& w) { w.settings.SpaceMode = w.settings.AutoSpace = -1; }, "FS",
                    CHECK(w.settings.SpaceMode == 0 && w.settings.AutoSpace == 0)},
        SettingCase{"Dgps", nullptr, "GD", CHECK(w.settings.DgpsForward == -1)},
        SettingCase{"GpsOnTncPortOff", nullptr, "GO", CHECK(w.settings.GpsOnTncPortOff == -1)},
        SettingCase{"PlotChangesNothing", nullptr, "GP", CHECK(w.settings.GpsOnTncPortOff == 0)},
        SettingCase{"Timesync", nullptr, "GT", CHECK(w.localGps.TimeSyncPending != 0)},
        SettingCase{"GgaOnly", nullptr, "GMG", CHECK(w.settings.GpsSentenceMode == 7)},
        SettingCase{"RmcOnly", nullptr, "GMR", CHECK(w.settings.GpsSentenceMode == -7)},
        SettingCase{"BothSentences", [](W& w) { w.settings.GpsSentenceMode = 7; }, "GMB",
                    CHECK(w.settings.GpsSentenceMode == 0)},
        SettingCase{"HspOn", [](W& w) { w.settings.GpsOnTncPortOff = -1; }, "GMH",
                    CHECK(w.settings.SingleSwitchedPort == -1 && w.settings.GpsOnTncPort == -1 &&
                          w.settings.DeviceXmtRate == 180 && w.settings.GpsOnTncPortOff == 0)},
        SettingCase{"EspWhileHspIsOnSwitchesOff",
                    [](W& w) { w.settings.SingleSwitchedPort = w.settings.GpsOnTncPort = -1; },
                    "GME",
                    CHECK(w.settings.SingleSwitchedPort == 0 && w.settings.GpsOnTncPort == 0)},
        SettingCase{"Klynas", nullptr, "GMK", CHECK(w.settings.KlynasGps == -1)},
        SettingCase{"OwnRawGps", nullptr, "GMM", CHECK(w.settings.GpsOnTncPort == 99)},
        SettingCase{"OwnRawGpsOff", [](W& w) { w.settings.GpsOnTncPort = 99; }, "GMM",
                    CHECK(w.settings.GpsOnTncPort == 0)},
        SettingCase{"SpmOn", nullptr, "GMS",
                    CHECK(w.settings.GpsOnTncPort == -1 && w.settings.DeviceXmtRate == 180)},
        SettingCase{"SpmOff", [](W& w) { w.settings.GpsOnTncPort = 99; }, "GMS",
                    CHECK(w.settings.GpsOnTncPort == 0)},
        SettingCase{"AutospaceFollowsSpace",
                    [](W& w) {
                      // Space mode is already on, so switching autospace on must also drop the
                      // memory of what was relayed, just as switching space mode on does.
                      w.settings.SpaceMode = -1;
                      w.tx.SpaceRelayed = true;
                    },
                    "MA", CHECK(w.settings.AutoSpace == -1 && !w.tx.SpaceRelayed)},
        SettingCase{"AutospaceOff", [](W& w) { w.settings.AutoSpace = -1; }, "MA",
                    CHECK(w.settings.AutoSpace == 0)},
        SettingCase{"AltNet", nullptr, "MNnet<Enter>", CHECK(w.settings.AltNetTo == "NET")},
        SettingCase{"MasterOnClearsZipLan", [](W& w) { w.settings.ZipLanMode = -1; }, "MM",
                    CHECK(w.settings.RelayKey == ",ZDIGI" && w.settings.ZipLanMode == 0)},
        SettingCase{"MasterOffKeepsZipLan",
                    [](W& w) {
                      // A relay key that is set means master mode is on, so "MM" switches it off.
                      // Switching off empties the key but leaves ZipLan alone, whereas switching
                      // on clears ZipLan.
                      w.settings.RelayKey = ",ZDIGI";
                      w.settings.ZipLanMode = -1;
                    },
                    "MM", CHECK(w.settings.RelayKey.empty() && w.settings.ZipLanMode == -1)},
        SettingCase{"GgaAllNeedsGgaOut", nullptr, "MO", CHECK(w.settings.OutNewGga == 0)},
        SettingCase{"GgaAll", [](W& w) { w.settings.GgaOutDevice = "-1"; }, "MO",
                    CHECK(w.settings.OutNewGga == -1)},
        SettingCase{"SpecialTakesOnlyKite", nullptr, "MS",
                    CHECK(w.settings.SpecialMode == -1 && w.settings.OtherFilter == -1)},
        SettingCase{"WaypointsOff", nullptr, "MW", CHECK(w.localGps.WaypointsOn == 0)},
        SettingCase{"ZipLan", nullptr, "MZ", CHECK(w.settings.ZipLanMode == -1)},
        SettingCase{"GroundLevel", nullptr, "OA1200<Enter>",
                    CHECK(w.settings.GroundAltitude == 1200)},
        SettingCase{"FewBeeps", nullptr, "OB", CHECK(w.settings.FewBeeps == -1)},
        SettingCase{"Daylight", nullptr, "OD", CHECK(w.settings.DaylightSaving == -1)},
        SettingCase{"GameStartsFromMoveZero",
                    [](W& w) { w.rx.OwnMoveNumber = w.rx.HisMoveNumber = 7; }, "OG",
                    CHECK(w.settings.GameMode == -1 && w.rx.OwnMoveNumber == 0 &&
                          w.rx.HisMoveNumber == 0)},
        SettingCase{"Lock", nullptr, "OL", CHECK(w.settings.Locked == -1)},
        SettingCase{"MidnightSave", nullptr, "OM", CHECK(w.settings.MidnightSave == -1)},
        SettingCase{"RedrawAsksItsPeriod", nullptr, "OR45<Enter>",
                    CHECK(w.settings.RedrawOn == -1 && w.settings.RedrawPeriod == 45)},
        SettingCase{"RedrawOffAsksNothing",
                    [](W& w) {
                      // Redraw is on, so "OR" switches it off and asks nothing. If it did ask, the
                      // 9 that follows in the keys would replace the period of 45.
                      w.settings.RedrawOn = -1;
                      w.settings.RedrawPeriod = 45;
                    },
                    "OR9<Enter>",
                    CHECK(w.settings.RedrawOn == 0 && w.settings.RedrawPeriod == 45)},
        SettingCase{"ScreenSaver", nullptr, "OS", CHECK(w.settings.ScreenSaver == -1)},
        SettingCase{"Vicinity", nullptr, "OV", CHECK(w.settings.VicinityOff == -1)},
        SettingCase{"Zone", nullptr, "OZ-5<Enter>", CHECK(w.settings.TimeZone == -5)},
        SettingCase{"RatesFourSeconds", nullptr, "R15<Enter>4<Enter>",
                    CHECK(w.settings.ScreenRefresh == 15 && w.tx.PositPeriod == 2 &&
                          w.settings.DeviceXmtRate == 10 && w.tx.NextPositTime == w.Now())},
        SettingCase{"RatesRaiseTheRefreshForAGps", [](W& w) { w.settings.GpsDevice = "-1"; },
                    "R2<Enter>60<Enter>",
                    CHECK(w.settings.ScreenRefresh == 5 && w.tx.PositPeriod == 30)},
        SettingCase{"RatesOfAGpsOnTheTncPortAskOnlyTheTransmitRate",
                    [](W& w) { w.settings.GpsOnTncPort = -1; }, "R120<Enter>",
                    CHECK(w.settings.ScreenRefresh == 30 && w.settings.DeviceXmtRate == 120)}),
    [](const auto& info) { return std::string(info.param.name); });
#undef CHECK

// The TNC on a real pseudo-terminal, and what the station sends it.
struct TncOnPty {
  // Declared before the world on purpose: members are destroyed in reverse order, so the world and
  // the port it owns go first, while the pseudo-terminal still exists.
  testing::PtyPair pty;
  W w = MakeWorld();
  TncOnPty() {
    w.settings.TncPortOn = -1;
    // The station works on the slave end as if it were a serial port, and the test reads what was
    // sent through pty. TncPortOn has to be set as well, since MakeWorld() leaves it alone.
    w.dev.tnc = platform::MakePort(w.clock(), pty.slave);
    w.dev.tnc->Open(9600);
  }
};

TEST(Formats, AnyAnswerInitialisesTheTncAgain) {
  // A valid choice, a letter the menu does not offer and a bare Enter: the TNC is initialised
  // again after each of them, even when no format has changed.
  for (const char* keys : {"F3", "FX", "F<Enter>"}) {
    SCOPED_TRACE(keys);
    TncOnPty t;
    // Takes whatever is already waiting on the port, so that the menu starts with nothing left to
    // read.
    t.w.dev.tnc->ReadAll();
    testing::UseKeys(t.w, keys);
    // Column 54 of row 2 is where the second-row right notice area begins. Without old text there,
    // the clearing checked below could not be seen.
    t.w.screen().PrintAt(2, 54, "OLD NOTICE", 15);
    SetupMenu(t.w);
    // MYCALL, the TNC command that sets the callsign, stands as the sign that the initialisation
    // ran; its other commands are not looked at.
    std::string sent = t.pty.Receive(2, "MYCALL");
    EXPECT_NE(sent.find("MYCALL"), std::string::npos) << sent;
    // The second-row right notice area is cleared.
    EXPECT_EQ(t.w.screen().RowText(2).substr(53, 10), std::string(10, ' '));
  }
}

TEST(Modes, AltNetAndSpecialInitialiseTheTncAgain) {
  // The Enter after "MN" gives an empty AltNet address, and that answer too leads to a new
  // initialisation.
  for (const char* keys : {"MN<Enter>", "MS"}) {
    SCOPED_TRACE(keys);
    TncOnPty t;
    testing::UseKeys(t.w, keys);
    SetupMenu(t.w);
    EXPECT_NE(t.pty.Receive(2, "MYCALL").find("MYCALL"), std::string::npos);
  }
}

// Exactly 72 characters long. Both tests below compare that many columns of the prompt row, so a
// change of wording must change their lengths too.
const char* kWaypointNotice =
    "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?";

TEST(Waypoints, GoToTheGpsExceptKilledObjects) {
  testing::PtyPair gps;
  W w = MakeWorld();
  w.settings.GpsDevice = "-1";
  w.dev.aux = platform::MakePort(w.clock(), gps.slave);
  w.dev.aux->Open(4800);
  // The character after the ten-column name decides: "@" and "*" are live and are sent, while "-"
  // and "_" mark killed objects. Latitude, longitude and their N/S and E/W letters are cut from
  // fixed places in the record, so the spacing matters.
  w.stations.record[1] = "W1AW      @011200z4142.50N/07243.50W-";
  w.stations.record[2] = "GONE      -011200z4100.00N/07200.00W-";
  w.stations.record[3] = "LONGNAME9 *011200z3854.00S/17700.25E/";
  w.stations.record[4] = "BURIED    _011200z4100.00N/07200.00W-";
  // The count equals the highest slot in use, as slots 1 to 4 are filled. Slot 0, with N0CALL, is
  // not sent.
  w.stations.StationCount = 4;
  testing::UseKeys(w, "GW");
  SetupMenu(w);
  // Waits for the end of the last sentence, so both have arrived when they are compared. Names are
  // cut to their last six characters, LONGNAME9 giving GNAME9. GONE, in the slot between the two,
  // would show up between the sentences if it were sent.
  EXPECT_EQ(gps.Receive(2, "NAME9\r\n"),
            "$GPWPL,4142.50,N,07243.50,W,W1AW\r\n"
            "$GPWPL,3854.00,S,17700.25,E,GNAME9\r\n");
  EXPECT_EQ(w.screen().RowText(43).substr(0, 72), kWaypointNotice);
}

TEST(Waypoints, WithoutAGpsNothingIsSentButTheNoticeIsShown) {
  W w = MakeWorld();
  // No GpsDevice is set here. The port is opened and a live station is listed, so empty output can
  // be put down to the missing GPS and not to a lack of anything to send.
  w.dev.aux->Open(4800);
  w.stations.record[1] = "W1AW      @011200z4142.50N/07243.50W-";
  w.stations.StationCount = 1;
  testing::UseKeys(w, "GW");
  SetupMenu(w);
  // The headless port keeps what is written to it. The cast is unchecked and relies on
  // HeadlessDevices supplying a NullPort.
  EXPECT_EQ(static_cast<platform::NullPort&>(*w.dev.aux).written(), "");
  EXPECT_EQ(w.screen().RowText(43).substr(0, 72), kWaypointNotice);
}

}  // namespace
}  // namespace kite::ui
