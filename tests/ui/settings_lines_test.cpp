// The settings lines: each tag at its place and width for a table of settings, and both lines
// on the screen, framed, above the prompt row.
#include "ui/settings_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/devices.h"
#include "station/world.h"

namespace kite::ui {
namespace {

// One row of the table. A null set leaves the starting settings as they are, and col counts from
// 1. The tag is compared over its own length, so a tag that includes the "|" marks also pins down
// where its field begins or ends.
struct TagCase {
  const char* name;
  std::function<void(station::World&)> set;
  int line;  // 1 or 2
  int col;   // first column of the tag
  const char* tag;
};
// gtest calls this to print a parameter; without it, it would print the raw bytes of the struct.
// It is found through the argument's type, so it must stay in the same namespace as TagCase.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class SettingsTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(SettingsTags, StandAtTheirColumns) {
  const TagCase& c = GetParam();
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  // Both are set before the case's own change, so that a case can switch them off again, as
  // XmtOffWithoutTncPort and OtherFilterOff do. With TncPortOn at 0 the second line would begin
  // with " xmt " in small letters.
  w.settings.TncPortOn = -1;
  w.settings.OtherFilter = -1;
  if (c.set) c.set(w);
  std::string text = c.line == 1 ? SettingsLineText(w) : ModeLineText(w);
  // The column becomes a string index by subtracting 1. substr throws if the line is shorter than
  // that, so a line that is much too short fails too.
  EXPECT_EQ(text.substr(static_cast<std::size_t>(c.col - 1), std::string(c.tag).size()), c.tag)
      << "[" << text << "]";
}

using W = station::World;
// The case names become part of the test names, so they must be unique and made of letters and
// digits. Where several settings compete for one field, the cases named "Wins" switch on the loser
// as well, which fixes the order of precedence.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsTags,
    ::testing::Values(
        // Line 1: DF unit, device, clock, CW, sentences, filters, rates, beeps, alias, maps.
        TagCase{"NoDfUnit", nullptr, 1, 1, "     | TNC "},
        TagCase{"Dfsp", [](W& w) { w.settings.DfUnitType = 55; }, 1, 1, " DFS "},
        TagCase{"DfJr", [](W& w) { w.settings.DfUnitType = 66; }, 1, 1, " DFj "},
        TagCase{"Aea", [](W& w) { w.settings.TncType = "-1"; }, 1, 6, "| AEA "},
        TagCase{"Kantronics", [](W& w) { w.settings.TncType = "3"; }, 1, 6, "| KAN "},
        TagCase{"Thd7", [](W& w) { w.settings.TncType = "4"; }, 1, 6, "|THD7 "},
        TagCase{"D700", [](W& w) { w.settings.TncType = "5"; }, 1, 6, "|D700 "},
        TagCase{"DualPico", [](W& w) { w.settings.TncType = "9"; }, 1, 6, "| PAC "},
        TagCase{"Weather", [](W& w) { w.settings.WxDevice = "-1"; }, 1, 6, "| wx  "},
        TagCase{"Davis", [](W& w) { w.settings.WxDevice = "-4"; }, 1, 6, "| dvs "},
        TagCase{"WeatherAndGpsOnTncPortLaterWins",
                [](W& w) {
                  // Each of the two settings has its own text for this field, and the weather text
                  // alone would be " wx  ". With both on, the GPS on the TNC port is shown.
                  w.settings.WxDevice = "-1";
                  w.settings.GpsOnTncPort = -1;
                },
                1, 6, "| spm "},
        TagCase{"OwnRawGps", [](W& w) { w.settings.GpsOnTncPort = 99; }, 1, 6, "| my$ "},
        TagCase{"Esp",
                [](W& w) {
                  // GpsOnTncPort at -1 would show " spm " by itself; the value -2 in
                  // SingleSwitchedPort turns it into " esp ".
                  w.settings.GpsOnTncPort = -1;
                  w.settings.SingleSwitchedPort = -2;
                },
                1, 6, "| esp "},
        TagCase{"GpsThenGgaOut",
                [](W& w) {
                  // With a GPS and a GGA output both present, the output is named. Its text fills
                  // all five places of the field, with no blanks around it.
                  w.settings.GpsDevice = "-1";
                  w.settings.GgaOutDevice = "-1";
                },
                1, 6, "|G-OUT"},
        TagCase{"GpsOffWinsAll",
                [](W& w) {
                  // Two other devices are switched on here to show that OFF replaces whatever they
                  // would have put in the field.
                  w.settings.GpsDevice = "-1";
                  w.settings.ModemMode = -1;
                  w.settings.GpsOnTncPortOff = -1;
                },
                1, 6, "| OFF "},
        TagCase{"ClockEst",
                [](W& w) {
                  // The minus sign takes the place that is blank before a positive zone: "9600-5"
                  // here, "1200 1" in the next case. The closing bar falls on column 22, which is
                  // also where the next field starts.
                  w.settings.TncBaud = 9600;
                  w.settings.TimeZone = -5;
                },
                1, 12, "| 9600-5  |"},
        TagCase{"ClockDaylight",
                [](W& w) {
                  w.settings.TncBaud = 1200;
                  w.settings.TimeZone = 1;
                  // Daylight saving puts a D right after the zone, so zone 1 reads "1D".
                  w.settings.DaylightSaving = -1;
                },
                1, 12, "| 1200 1D |"},
        TagCase{"GroundLevel", [](W& w) { w.settings.GroundAltitude = 500; }, 1, 12, "| AGL= 500|"},
        TagCase{"LockedWinsSaver",
                [](W& w) {
                  // LOCKED takes over the whole baud and zone field, even with the screen saver
                  // on.
                  w.settings.ScreenSaver = -1;
                  w.settings.Locked = -1;
                },
                1, 12, "| LOCKED  |"},
        TagCase{"CwSpeed", nullptr, 1, 22, "| 20 |   |filtrs"},
        TagCase{"WeatherLog", [](W& w) { w.settings.LogWeather = -1; }, 1, 22, "|LogW"},
        TagCase{"RmcFromGps",
                [](W& w) {
                  // The sentence name needs a GPS as well as the mode. GgaOnlyWithAGps sets a mode
                  // without a device and gets three blanks in the same place.
                  w.settings.GpsDevice = "-1";
                  w.settings.GpsSentenceMode = -7;
                },
                1, 27, "|RMC"},
        TagCase{"GgaOnlyWithAGps", [](W& w) { w.settings.GpsSentenceMode = 7; }, 1, 27, "|   "},
        TagCase{"GateFilter", [](W& w) { w.settings.HfGateFilter = -1; }, 1, 27, "|GFL"},
        TagCase{"Junk", [](W& w) { w.settings.JunkFilter = -1; }, 1, 31, "| JUNK "},
        TagCase{"IgnoreWinsJunk",
                [](W& w) {
                  w.settings.JunkFilter = -1;
                  // This flag is kept with the stations and not in the settings, yet it takes the
                  // field from JUNK.
                  w.stations.IgnoreFilter = true;
                },
                1, 31, "|Ignore"},
        TagCase{"Rates", nullptr, 1, 38, "| 30/540|"},
        TagCase{"RatesKeepTheLastSeven",
                [](W& w) {
                  // The rates would read "1000/18000", ten characters for a field of seven. The
                  // front is cut off and "0/18000" remains, so the transmit rate stays whole.
                  w.settings.ScreenRefresh = 1000;
                  w.settings.DeviceXmtRate = 18000;
                },
                1, 38, "|0/18000|"},
        TagCase{"Beeps", nullptr, 1, 46, "|BEEP"},
        TagCase{"FewBeeps", [](W& w) { w.settings.FewBeeps = -1; }, 1, 46, "|beep"},
        TagCase{"Dgps",
                [](W& w) {
                  // Few beeps alone would show "beep"; DGPS forwarding replaces it.
                  w.settings.FewBeeps = -1;
                  w.settings.DgpsForward = -1;
                },
                1, 46, "|DGPS"},
        TagCase{"VhfAlias", [](W& w) { w.settings.VhfAlias = "RELAY"; }, 1, 51, "|MYA RELAY|USA "},
        TagCase{"HfAliasCut",
                [](W& w) {
                  // HfMode makes the HF alias appear in place of the VHF one. Both names are too
                  // long for their fields: GATEWAY is cut to five letters and EUROPE to four.
                  w.settings.HfMode = -1;
                  w.settings.HfAlias = "GATEWAY";
                  w.settings.MapListName = "EUROPE";
                },
                1, 51, "|MYA GATEW|EURO"},
        // Line 2.
        TagCase{"Xmt", nullptr, 2, 1,
                " XMT | log |UP|...|dr| cw |PFL| KITE |TRAFFIC|FADE|VIA WIDE,WIDE  "},
        TagCase{"XmtOffWithoutTncPort", [](W& w) { w.settings.TncPortOn = 0; }, 2, 1, " xmt "},
        TagCase{"XmtOff", [](W& w) { w.settings.XmtEnable = 0; }, 2, 1, " xmt "},
        TagCase{"Log", [](W& w) { w.settings.LoggingOn = -1; }, 2, 6, "| LOG "},
        TagCase{"QrtWinsLog",
                [](W& w) {
                  // Logging is on too, but the QRT flag, which comes from the local GPS state, is
                  // the one shown.
                  w.settings.LoggingOn = -1;
                  w.localGps.OwnQrt = -1;
                },
                2, 6, "| QRT "},
        TagCase{"UplinksOff", [](W& w) { w.settings.UplinksOn = 0; }, 2, 12, "|up"},
        TagCase{"Compressed", [](W& w) { w.settings.XmtFormat = -1; }, 2, 15, "|CMP"},
        TagCase{"ThirdParty", [](W& w) { w.settings.XmtFormat = 3; }, 2, 15, "|3rd"},
        TagCase{"DeadReckoning", [](W& w) { w.settings.DeadReckoning = -1; }, 2, 19, "|DR"},
        TagCase{"Cw", [](W& w) { w.tx.CwStatusNotice = -1; }, 2, 22, "| CW "},
        TagCase{"FreqWinsCw",
                [](W& w) {
                  // FREQ and CW share this field, and FREQ is shown when both are set.
                  w.tx.CwStatusNotice = -1;
                  w.settings.FreqFlag = -1;
                },
                2, 22, "|FREQ"},
        TagCase{"FinePositions", [](W& w) { w.stations.PosFilterFine = true; }, 2, 27, "|pfl"},
        TagCase{"OtherFilterOff", [](W& w) { w.settings.OtherFilter = 0; }, 2, 31, "| OTHR "},
        TagCase{"SpaceShowsOther", [](W& w) { w.settings.SpaceMode = -1; }, 2, 31, "| OTHR "},
        TagCase{"Special", [](W& w) { w.settings.SpecialMode = -1; }, 2, 31, "|*SPCL*"},
        TagCase{"WarWinsAll",
                [](W& w) {
                  w.settings.OtherFilter = 0;
                  // With the other filter off the field would read " OTHR "; the range circle,
                  // which is part of the map state, overrides it.
                  w.map.HookedRangeCircle = true;
                },
                2, 31, "| WAR! "},
        TagCase{"BothPortsNoTraffic",
                [](W& w) {
                  // The two flags write " 2*" and "no-trfc" side by side. That is ten characters
                  // where TRAFFIC has seven, so FADE and everything after it move three columns to
                  // the right, from 46 to 49.
                  w.settings.BothPorts = -1;
                  w.settings.TrafficOff = -1;
                },
                2, 38, "| 2*no-trfc|FADE|"},
        TagCase{"FadeOff", [](W& w) { w.settings.FadeMinutes = 0; }, 2, 46, "|fade|VIA"},
        TagCase{"ZipLan", [](W& w) { w.settings.ZipLanMode = -1; }, 2, 51, "|ON ZIPLAN  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLines, TheLongestPathIsCutAtItsTwentyEighthCharacter) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  // The blank at the start of the path is not shown. From VIA on, 28 characters are kept, which
  // ends the text inside TEMP.
  w.settings.UnprotoPath = " VIA WIDE1-1,WIDE2-2,RELAY,TEMP,GATE";
  std::string t = ModeLineText(w);
  // Index 50 is column 51, where the path field starts. substr runs to the end of the line, so
  // nothing may follow the cut path.
  EXPECT_EQ(t.substr(50), "|VIA WIDE1-1,WIDE2-2,RELAY,TE");
}

TEST(SettingsLines, StandFramedAboveThePromptRowAndNotWhileDozing) {
  station::World w(platform::HeadlessDevices({2026, 1, 1, 12, 0, 0}));
  w.settings.TncPortOn = -1;
  ShowSettings(w);
  auto& scr = w.screen();
  // Padded to 80 columns, so the rest of the row must be blank as well.
  EXPECT_EQ(scr.RowText(41), station::Left(SettingsLineText(w) + std::string(80, ' '), 80));
  EXPECT_EQ(scr.RowText(42).substr(0, 5), " XMT ");
  // The frame in colour 12 runs along the rows' top edges.
  EXPECT_EQ(scr.PixelAt(300, 40 * 8), 12);
  // Rows are 8 pixels high here, so y = 40 * 8 = 320 is the top edge of row 41 and 328 that of row
  // 42.
  EXPECT_EQ(scr.PixelAt(300, 41 * 8), 12);
  // The rows are cleared by hand first. If row 42 is still blank after the second call, the quiet
  // station has drawn nothing there.
  scr.ClearRow(41);
  scr.ClearRow(42);
  w.display.Quiet = -1;
  ShowSettings(w);
  EXPECT_EQ(scr.RowText(42), std::string(80, ' '));
}

}  // namespace
}  // namespace kite::ui
