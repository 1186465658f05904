// The WX menu driven by keys: the own weather entered by hand, the alarm limits, the switches,
// the weather query, and the step through the weather stations.
#include "ui/menus/wx_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/recording_keys.h"
#include "../support/station_world.h"
#include "map/map_world.h"
#include "platform/devices.h"

namespace kite::ui {
namespace {

// One run through the questions of EnterOwnWeather. The answers in `keys` must stand in the order
// the questions are asked, and a bare <Enter> leaves one unanswered.
struct OwnCase {
  const char* name;
  bool metric;
  // Direction, speed, gust, temperature, dew point, rain, barometer and the other conditions.
  const char* keys;
  // Four fields of four characters: the symbol with the direction, then speed, gust and
  // temperature, as in "_270/010g015t068".
  const char* wind;  // columns 37-52 of the own record
  // Dew point, rain or snow, and barometer appear here only when they are accepted, so the text
  // after them moves left when one is left out.
  const char* rest;  // columns 53 on, trailing blanks removed
};
// Makes googletest print the case name in its messages instead of the raw bytes of the struct.
void PrintTo(const OwnCase& c, std::ostream* os) { *os << c.name; }

class OwnWeather : public ::testing::TestWithParam<OwnCase> {};
// Checks the own record piece by piece by column, then that the conditions text went to the status
// line and that both reports are scheduled.
TEST_P(OwnWeather, GoesIntoTheOwnRecordAndStatus) {
  const OwnCase& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  // Switches in the settings are numbers, with -1 for on and 0 for off.
  w.settings.MetricUnits = c.metric ? -1 : 0;
  testing::UseKeys(w, c.keys);
  EnterOwnWeather(w);
  // Record 0 is the own station; heard stations start at 1.
  const auto& own = w.stations.record[0];
  EXPECT_EQ(own.Cols(11, 8), "@151200z");
  // Column 27 lies between latitude and longitude, where the sample records of these tests have
  // "/". The later check of columns 1 to 26 stops just short of it.
  EXPECT_EQ(own.At(27), 'M');
  EXPECT_EQ(own.Cols(37, 16), c.wind);
  EXPECT_EQ(station::RTrim(own.From(53)), c.rest);
  EXPECT_EQ(own.Cols(1, 26), "N0CALL    @151200z3900.00N") << "call and latitude are kept";
  EXPECT_EQ(w.status.line[0].Trimmed(), "N0CALL    151200 >151200zFog in the valley");
  EXPECT_FLOAT_EQ(w.tx.PositPeriod, 15);
  EXPECT_FLOAT_EQ(w.tx.StatusPeriod, 15);
  // A due time not later than now means the new weather is ready to go out without waiting for the
  // period to pass.
  EXPECT_LE(w.tx.NextPositTime, w.Now());
}
// In the metric case 16.1 / 1.61 gives speed 010. "2S" is written as s2 in place of an r field. A
// dew point of 0 in the snow case, and one of 60 above a temperature of 55 in the last case, leave
// no d field. The direction 400 becomes 000 while the speed beside it is kept.
INSTANTIATE_TEST_SUITE_P(
    Answers, OwnWeather,
    ::testing::Values(
        OwnCase{"Imperial", false,
                "270<Enter>10<Enter>15<Enter>68<Enter>50<Enter>5<Enter>10132<Enter>"
                "Fog in the valley<Enter>",
                "_270/010g015t068", "d050r005b10132/dos Manual"},
        // 20 x 1.8 + 32.5 = 68.5, whole part 68; km/h divided by 1.61.
        OwnCase{"MetricTwentyDegrees", true,
                "90<Enter>16.1<Enter>0<Enter>20<Enter><Enter><Enter><Enter>"
                "Fog in the valley<Enter>",
                "_090/010g000t068", "/dos Manual"},
        OwnCase{"SnowInInches", false,
                "0<Enter>0<Enter>0<Enter>30<Enter>0<Enter>2S<Enter><Enter>"
                "Fog in the valley<Enter>",
                "_000/000g000t030", "s2/dos Manual"},
        // 1013 is no barometer in tenths of a millibar; a direction above 360 is none.
        OwnCase{"BarometerBelow9000AndDirectionAbove360", false,
                "400<Enter>5<Enter>0<Enter>55<Enter>60<Enter><Enter>1013<Enter>"
                "Fog in the valley<Enter>",
                "_000/005g000t055", "/dos Manual"}),
    [](const auto& i) { return std::string(i.param.name); });

struct WxCase {
  const char* name;
  const char* keys;
  // A pointer to member, so one test body can check whichever float setting the case names.
  float station::Settings::*setting;
  float after;
};
void PrintTo(const WxCase& c, std::ostream* os) { *os << c.name; }

class WxKeys : public ::testing::TestWithParam<WxCase> {};
// Runs the menu once in a new world per case, so no setting carries over from one case to the
// next.
TEST_P(WxKeys, SetTheirSetting) {
  const WxCase& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  testing::UseKeys(w, c.keys);
  WxMenu(w);
  // The plain dot binds tighter than `.*`, so this reads the member of w.settings that c.setting
  // points to.
  EXPECT_FLOAT_EQ(w.settings.*c.setting, c.after);
}
// D and A open a second choice, so those cases need a further letter. The limits also take a
// number: "AH95<Enter>" is alarms, high temperature, 95. The switches are expected to end at -1.
INSTANTIATE_TEST_SUITE_P(
    Keys, WxKeys,
    ::testing::Values(WxCase{"Log", "L", &station::Settings::LogWeather, -1},
                      WxCase{"Metric", "M", &station::Settings::MetricUnits, -1},
                      WxCase{"JustWxAlways", "DJ", &station::Settings::JustWxAlways, -1},
                      WxCase{"HighTemp", "AH95<Enter>", &station::Settings::HighTempLimit, 95},
                      WxCase{"LowTemp", "AL10<Enter>", &station::Settings::LowTempLimit, 10},
                      WxCase{"Rain", "AR5<Enter>", &station::Settings::RainLimit, 5},
                      WxCase{"Wind", "AW40<Enter>", &station::Settings::WindLimit, 40},
                      WxCase{"Range", "AA50<Enter>", &station::Settings::AlarmRange, 50}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WxMenu, NoCountysTurnsTheWarningAreasOffAndOn) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  EXPECT_TRUE(w.map.WarningAreas) << "on at start";
  // One script serves both menu calls: the first uses up "DN" and turns the areas off, the second
  // takes the remaining "DN" and turns them on.
  testing::UseKeys(w, "DNDN");
  WxMenu(w);
  EXPECT_FALSE(w.map.WarningAreas);
  WxMenu(w);
  EXPECT_TRUE(w.map.WarningAreas);
}

TEST(WxMenu, AnyOtherAlarmKeyClearsTheAlarm) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  // The "A" in column 10, just after the nine columns of the call, marks the station as in alarm.
  // It has to be blank again at the end.
  w.stations.record[1] = "K1WX     A@151200z3901.00N/07701.00W_090/020g030t101";
  w.stations.StationCount = 1;
  w.stations.AlarmStation = 1;
  // X is none of the limit letters H, L, R, W and A, so it falls to the clearing branch.
  auto& keys = testing::UseKeys(w, "AX");
  EXPECT_TRUE(WxMenu(w));
  // Clearing has to undo both traces of the alarm: the station number, where -1 means none, and
  // the mark in the record.
  EXPECT_EQ(w.stations.AlarmStation, -1);
  EXPECT_EQ(w.stations.record[1].At(10), ' ');
  EXPECT_TRUE(keys.Saw(w.display.PromptRow - 1, " WEATHER ALARMS: "));
}

TEST(NextWeatherStation, StepsThroughTheWeatherStationsAndStartsAgain) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  auto& t = w.stations;
  // Column 37 holds the symbol. Records 1 and 3 carry "_" and "W", which both count as weather
  // stations; record 2 carries ">" and is passed over.
  t.record[1] = "K1WX      @151200z3901.00N/07701.00W_090/020g030t071";
  t.record[2] = "K1CAR     @151200z3902.00N/07702.00W>090/020";
  t.record[3] = "K1WY      @151200z3903.00N/07703.00WW090/005g010t060";
  t.StationCount = 3;
  // A hooked station is set so that the test can see the step to a weather station release it.
  t.HookedStation = 2;
  NextWeatherStation(w);
  EXPECT_EQ(t.ShownWeatherStation, 1);
  EXPECT_EQ(t.HookedStation, -1);
  NextWeatherStation(w);
  EXPECT_EQ(t.ShownWeatherStation, 3);
  NextWeatherStation(w);
  // Past the last weather station the result is -1 rather than a jump straight back to 1; only the
  // call after that begins anew.
  EXPECT_EQ(t.ShownWeatherStation, -1);
  NextWeatherStation(w);
  EXPECT_EQ(t.ShownWeatherStation, 1) << "the search starts at the own station again";
}

struct CountdownCase {
  const char* name;
  float seconds;
  // Two characters that follow the label, padded with a blank where one digit is enough.
  const char* code;
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }
class Countdowns : public ::testing::TestWithParam<CountdownCase> {};
// Countdown puts the label it is given in front of the code, hence the "M" on the expected side.
TEST_P(Countdowns, CodeTheTimeLeft) {
  const CountdownCase& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  EXPECT_EQ(Countdown(w, "M", w.Now() + c.seconds), std::string("M") + c.code);
}
// Below a minute the code is whole seconds, so 7.5 gives "7 ". 125 seconds are 2 whole minutes,
// "2m". From ten minutes on, a mark stands for the tens and a digit for the units: 700 seconds are
// 11 minutes, "'1", and 1500 are 25, "\"5". The strings after \xF0 and \xAF are split because a
// hex escape would otherwise swallow the digit that follows.
INSTANTIATE_TEST_SUITE_P(Times, Countdowns,
                         ::testing::Values(CountdownCase{"Past", -5, "--"},
                                           CountdownCase{"SevenSeconds", 7.5f, "7 "},
                                           CountdownCase{"FortyFive", 45, "45"},
                                           CountdownCase{"TwoMinutes", 125, "2m"},
                                           CountdownCase{"ElevenMinutes", 700, "'1"},
                                           CountdownCase{"TwentyFive", 1500, "\"5"},
                                           CountdownCase{"ThirtyFive", 2100,
                                                         "\xF0"
                                                         "5"},
                                           CountdownCase{"FortyFiveMinutes", 2700, "f5"},
                                           CountdownCase{"AnHour", 3600,
                                                         "\xAF"
                                                         "0"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kite::ui

namespace kite::ui {
namespace {

// With the message window up the key writes each outgoing line's countdown over its row.
TEST(WxMenu, CountdownsOverTheMessageWindow) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  // This display mode is what makes the key write countdowns; the call then returns false, unlike
  // the alarm key test, where the menu returns true.
  w.display.DisplayMode = " MPREAD";
  w.msg.RxMsgCount = 1;
  w.msg.TxMsgCount = 2;
  // Due times count from 1. 125 seconds ahead gives "2m", and a time already past gives "--".
  w.msg.TxMsgDue[1] = w.Now() + 125;
  w.msg.TxMsgDue[2] = w.Now() - 1;
  EXPECT_FALSE(WxMenu(w));
  // The first outgoing line stands five rows above the prompt row here. The last two numbers equal
  // the one received and two outgoing messages set above, so keep them in step.
  int row = w.display.PromptRow - 2 - 1 - 2;
  EXPECT_EQ(w.screen().RowText(row).substr(0, 2), "2m");
  EXPECT_EQ(w.screen().RowText(row + 1).substr(0, 2), "--");
}

}  // namespace
}  // namespace kite::ui
