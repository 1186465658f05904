// Monitored lines through the dispatcher, normalisation and object reception: the label, the
// record and the path line each one leaves.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "station/station_table.h"
#include "support/station_world.h"

namespace kite {
namespace {

using station::World;

// Runs monitored lines through ReceiveLine and compares what they leave behind: the packet label,
// the station record, the path line, and in the later tests the status, log and hourly tables.
// Most situations are rows of one table, and a single parameterised test plays each row in a new
// World. There the setup comes first, then the earlier lines with pauses between them, then the
// line under test. The separate tests at the end cover what needs several lines or other tables.
// The clock matters throughout, since a second packet from a station within a few seconds can be
// dropped as a duplicate.
struct Case {
  const char* name;
  std::vector<std::string> before;  // lines heard first, 10 s apart
  std::string line;
  std::string label;
  // This need not be the sender. An object or item is stored under its own name, a nested header
  // under the inner call, and a waypoint under the call with -WP or -WX.
  std::string key;     // station to read back; empty: no station may be created
  std::string record;  // trimmed record ("" = not checked)
  // The first column tells how the packet came: '*' heard direct, blank through a digipeater, '2'
  // digipeated on the second port, 'g' through a gateway, 'h' for a header ending in /H. A direct
  // packet on the second port still gets '*'.
  std::string path;    // trimmed path line ("" = not checked)
  // Runs after PrepareStation, so a row can override the settings made there. Settings use -1 for
  // on and 0 for off.
  std::function<void(World&)> setup = nullptr;
};
// A case prints as its name, in a failure and in the test listing.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The stamp expected where a line brings no time of its own. Rows whose packet carries 092345z
// keep that stamp instead.
const std::string Z = "151200z";

// Brings the text to exactly n characters, which also cuts a longer one. The object rows use it to
// put the sender's mark at column 75.
std::string Pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// The search starts at 1 because entry 0 is not a received station. Both sides are compared as
// nine-column keys, so a short call matches its padded form. A missing station gives a text that
// no real record equals, and the comparison then fails with a readable message.
std::string Record(const World& w, const std::string& key) {
  for (int i = 1; i <= w.stations.StationCount; ++i)
    if (w.stations.record[i].Cols(1, 9) == station::Key9(key))
      return w.stations.record[i].Trimmed();
  return "<absent>";
}

std::string Path(const World& w, const std::string& key) {
  for (int i = 1; i <= w.stations.StationCount; ++i)
    if (w.stations.record[i].Cols(1, 9) == station::Key9(key)) return w.stations.path[i].Trimmed();
  return "<absent>";
}

std::vector<Case> Cases() {
  std::string long_path = "AB1CD>KITE," + std::string(41, 'X') + "*:";
  // One X fewer than in long_path. The two lines stand on either side of the length limit: 40
  // characters after the comma are accepted and 41 give ">>>*". A message passes even with the
  // longer path.
  std::string limit_path = "AB1CD>KITE," + std::string(40, 'X') + "*:";
  // Two rows worth tracing are the weather reports without a position. In _03151234c220s004 the
  // month is dropped and 151234 becomes the stamp 151234z, while c220s004 is rewritten as 220/004.
  // The position is taken from the station's earlier record, or is all zeros for a new station, so
  // the same packet gives different records depending on what was heard before.
  return {
      {"PlainPositionDirect",
       {},
       "AB1CD>KITE:!4903.50N/07201.75W>Test",
       "Pos:",
       "AB1CD",
       "AB1CD     !" + Z + "4903.50N/07201.75W>Test",
       "*AB1CD>KITE:"},
      {"Digipeated",
       {},
       "AB1CD>KITE,WIDE2-1*:=4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "AB1CD     =" + Z + "4903.50N/07201.75W-",
       " AB1CD>KITE,WIDE2-1*:"},
      {"DualPortDigipeated",
       {},
       "p2 AB1CD>KITE,RELAY*:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "2AB1CD>KITE,RELAY*:"},
      {"DualPortDirect",
       {},
       "p2 AB1CD>KITE:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "*AB1CD>KITE:"},
      {"JunkBeforeCall",
       {},
       std::string("\x01\x1b") + "AB1CD>KITE:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "*AB1CD>KITE:"},
      {"SourceTooShort", {}, "AB>KITE:!4903.50N/07201.75W-", "No>:", "", "", ""},
      {"SourceTooLong", {}, "ABCDEFGHIJK>KITE:!4903.50N/07201.75W-", "No>:", "", "", ""},
      {"SourceMarkedDirect",
       {},
       "AB1CD*>KITE:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "*AB1CD*>KITE:"},
      {"NestedHeader",
       {},
       "S1SS>D1,X1*:}I1II>J1,P1:!4903.50N/07201.75W-",
       "Pos:",
       "I1II",
       "I1II      !" + Z + "4903.50N/07201.75W-",
       " I1II>J1,P1,>D1,X1*:"},
      {"PathTooLong", {}, long_path + "!4903.50N/07201.75W-", ">>>*", "", "", ""},
      {"PathAtLimit", {}, limit_path + "!4903.50N/07201.75W-", "Pos:", "AB1CD", "", ""},
      {"LongPathMessagePasses", {}, long_path + ":N0CALL   :hello", "Msg:", "AB1CD", "", ""},
      {"Wide7Rejected", {}, "AB1CD>KITE,WIDE7-1:!4903.50N/07201.75W-", ">>>*", "", "", ""},
      {"Wide3Accepted",
       {},
       "AB1CD>KITE,WIDE3-1:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "*AB1CD>KITE,WIDE3-1:"},
      {"HeaderTooShort", {}, "AB1CD>KITE:x", "Hdr?", "", "", ""},
      {"LineTooLong", {}, "AB1CD>KITE:>" + std::string(160, 'x'), "Long", "", "", ""},
      {"OwnPacket", {}, "N0CALL>KITE:!3900.00N/07700.00W-", "My:", "", "", ""},
      {"GatewayFlag",
       {},
       "AB1CD>KITE,GATE*:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "gAB1CD>KITE,GATE*:"},
      {"GatewayFiltered",
       {},
       "AB1CD>KITE,GATE*:!4903.50N/07201.75W-",
       "GFL*",
       "",
       "",
       "",
       [](World& w) { w.settings.HfGateFilter = -1; }},
      {"HeaderEndsInH",
       {},
       "AB1CD>KITE,RELAY*/H:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "hAB1CD>KITE,RELAY*/H:"},
      {"AeaHeader",
       {},
       "AB1CD>DIGI1>DIGI2>KITE:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "",
       [](World& w) {
         w.settings.TncType = "-1";
         // With this filter on, an unknown destination would give "To?". The label "Pos:"
         // therefore shows that KITE, after the last '>', was taken as the destination and not
         // DIGI1 or DIGI2.
         w.settings.OtherFilter = -1;
       }},
      {"UnknownDestinationFiltered",
       {},
       "AB1CD>W1AW:!4903.50N/07201.75W-",
       "To?",
       "",
       "",
       "",
       [](World& w) { w.settings.OtherFilter = -1; }},
      {"WxDestinationKnown",
       {},
       "AB1CD>WX:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "",
       "",
       [](World& w) { w.settings.OtherFilter = -1; }},
      {"DuplicateWithin8s", {}, "", "DUP:", "AB1CD", "", "", nullptr},
      {"IgateMarker",
       {},
       "AB1CD>KITE:<IGATE,MSG_CNT=0",
       "OK-",
       "AB1CD",
       "AB1CD    I@" + Z + "0000.00N/00000.00W/",
       "gAB1CD>KITE:"},
      {"IgateMarkerCleared",
       {"AB1CD>KITE:<IGATE,MSG_CNT=0"},
       "AB1CD>KITE:<IGATE,CLEAR",
       "OK-",
       "AB1CD",
       "AB1CD     @" + Z + "0000.00N/00000.00W/",
       ""},
      {"KillOfUnknownStation", {}, "AB1CD>KITE:-" + Z + "4903.50N/07201.75W-", "Kll:", "", "", ""},
      {"SpecialDestination",
       {},
       "AB1CD>SPCL:!4903.50N/07201.75W-",
       "Pos:",
       "AB1CD",
       "AB1CD    S!" + Z + "4903.50N/07201.75W-",
       ""},
      {"TextBeforeBang",
       {},
       "AB1CD>KITE:Hello !4903.50N/07201.75W-Club",
       "Pos:",
       "AB1CD",
       "AB1CD     !" + Z + "4903.50N/07201.75W-Club",
       ""},
      {"SmallHemispheres",
       {},
       "AB1CD>KITE:@092345z4903.50n/07201.75w>",
       "Pos:",
       "AB1CD",
       "AB1CD     @092345z4903.50n/07201.75w>",
       ""},
      {"BadStampIsStatus",
       {},
       "AB1CD>KITE:@092345x4903.50N/07201.75W>",
       "New:",
       "AB1CD",
       "AB1CD     @" + Z + "0000.00N/00000.00W/",
       ""},
      {"Object",
       {},
       "K1ABC>KITE,RELAY*:;LEADER   *092345z4903.50N/07201.75W>Object",
       "Pos:",
       "LEADER",
       Pad("LEADER    *092345z4903.50N/07201.75W>Object", 74) + "<1ABC>",
       " LEADER    >KITE,RELAY*:"},
      {"ObjectFromTwoOwners",
       {"K1ABC>KITE:;LEADER   *092345z4903.50N/07201.75W>Object"},
       "W9XYZ-12>KITE:;LEADER   *092346z4903.60N/07201.75W>",
       "Pos:",
       "LEADER",
       Pad("LEADER    *092346z4903.60N/07201.75W>", 74) + "<Z-12>",
       "*LEADER    >KITE:"},
      {"KilledObjectCreated",
       {},
       "K1ABC>KITE:;LEADER   _092345z4903.50N/07201.75W>",
       "Pos:",
       "LEADER",
       Pad("LEADER    -092345z4903.50N/07201.75W>", 74) + "<1ABC>",
       ""},
      {"Item",
       {},
       "K1ABC>KITE:)AID!4903.50N/07201.75WA first aid",
       "Pos:",
       "AID",
       Pad("AID       *" + Z + "4903.50N/07201.75WA first aid", 74) + "<1ABC>",
       "*AID       >KITE:"},
      {"ItemNameTooLong",
       {},
       "K1ABC>KITE:)ABCDEFGHIJ!4903.50N/07201.75WA",
       "Pos:",
       "K1ABC",
       "K1ABC     !" + Z + "4903.50N/07201.75WA",
       ""},
      {"NameFirstObject",
       {},
       "K1ABC>KITE:STORMCEL1*092345z4903.50N\\07201.75W@",
       "Pos:",
       "STORMCEL1",
       Pad("STORMCEL1 *092345z4903.50N\\07201.75W@", 74) + "<1ABC>",
       ""},
      {"NameFirstWithoutHemisphere",
       {},
       "K1ABC>KITE:STORMCEL1*092345z4903.50X\\07201.75W@",
       "New:",
       "K1ABC",
       "K1ABC     @" + Z + "0000.00N/00000.00W/",
       ""},
      {"WaypointWithSsid",
       {},
       "AB1CD-9>KITE:!4903.50N\\07201.75W/Camp site and more",
       "Pos:",
       "AB1CD-WP",
       "AB1CD-WP  !" + Z + "4903.50N\\07201.75W/waypoint  and more",
       ""},
      {"WaypointWithoutSsid",
       {},
       "AB1CD>KITE:!4903.50NX07201.75W/Camp",
       "Pos:",
       "AB1CD -WX",
       "AB1CD -WX !" + Z + "4903.50NX07201.75W/waypoint",
       ""},
      {"WeatherSymbolWithoutDataCut",
       {},
       "AB1CD>KITE:!4903.50N/07201.75W_220/004 no weather fields here",
       "Pos:",
       "AB1CD",
       "AB1CD     !" + Z + "4903.50N/07201.75W_",
       ""},
      {"WeatherSymbolWithData",
       {},
       "AB1CD>KITE:!4903.50N/07201.75W_220/004g005t077",
       "Pos:",
       "AB1CD",
       "AB1CD     !" + Z + "4903.50N/07201.75W_220/004g005t077",
       ""},
      {"WeatherSymbolShortUncut",
       {},
       "AB1CD>KITE:!4903.50N/07201.75W_220/004",
       "Pos:",
       "AB1CD",
       "AB1CD     !" + Z + "4903.50N/07201.75W_220/004",
       ""},
      {"PositionlessWeatherNewStation",
       {},
       "AB1CD>KITE:_03151234c220s004g005t077r000p000P000h50b09900",
       "Pos:",
       "AB1CD",
       "AB1CD     @151234z0000.00N/00000.00W_220/004g005t077r000p000P000h50b09900",
       ""},
      {"PositionlessWeatherKnownPosition",
       {"AB1CD>KITE:!4903.50N/07201.75W_"},
       "AB1CD>KITE:_03151234c220s004g005t077",
       "Pos:",
       "AB1CD",
       "AB1CD     @151234z4903.50N/07201.75W_220/004g005t077",
       ""},
      {"StatusReport", {}, "AB1CD>KITE:>Net tonight", "New:", "AB1CD", "", "*AB1CD>KITE:"},
      {"StarStarIsStatus", {}, "AB1CD>KITE:**Alert", "New:", "AB1CD", "", ""},
      {"LocatorBecomesGridPosition",
       {},
       "AB1CD>KITE:[FM19]",
       "GdSq",
       "AB1CD",
       "AB1CD     /" + Z + "3924.  N/07755.  W/[FM19]",
       ""},
      {"DxClusterLine",
       {"AB1CD>KITE:>hi"},
       "JA1XYZ     14025.0 W1AW       15-Mar-20241234Z          ",
       "OK-",
       "DXmail",
       "<absent>",
       ""},
  };
}

class DispatchCases : public ::testing::TestWithParam<Case> {};

// ReceiveLine changes the World it is given, so each row builds its own and no row depends on the
// order in which the tests run.
TEST_P(DispatchCases, LineLeavesLabelRecordAndPath) {
  const Case& k = GetParam();
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  if (k.setup) k.setup(w);
  std::string line = k.line;
  // This row cannot use the list of earlier lines, because their pause of 10 seconds is too long
  // for a duplicate. The second position differs from the first (4903.60 against 4903.50) and is
  // still dropped, so the text need not be the same.
  if (std::string(k.name) == "DuplicateWithin8s") {
    receive::ReceiveLine(w, "AB1CD>KITE:!4903.50N/07201.75W-");
    w.clock().Sleep(5);
    line = "AB1CD>KITE:!4903.60N/07201.75W-";
  }
  for (const auto& b : k.before) {
    receive::ReceiveLine(w, b);
    // Long enough that the next line from the same station is not taken for a duplicate.
    w.clock().Sleep(10);
  }
  // Taken after the earlier lines, so that only stations made by the line under test would change
  // the count.
  int before = w.stations.StationCount;
  receive::ReceiveLine(w, line);
  EXPECT_EQ(w.rx.PacketLabel, k.label);
  // An empty key marks a line that must be refused, so there is no record or path to compare and
  // the test ends here.
  if (k.key.empty()) {
    EXPECT_EQ(w.stations.StationCount, before) << "a rejected line creates no station";
    return;
  }
  // Empty means "not checked" here, not "expected to be empty".
  if (!k.record.empty()) {
    EXPECT_EQ(Record(w, k.key), k.record);
  }
  if (!k.path.empty()) {
    EXPECT_EQ(Path(w, k.key), k.path);
  }
}

// The row's name becomes part of the test name. GoogleTest needs such names to be unique and made
// of letters, digits and underscores, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Receive, DispatchCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// The two lines come from one station with no pause between them, which would make a second
// position report a duplicate.
TEST(Dispatch, MessagesAreNeverDuplicates) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  receive::ReceiveLine(w, "AB1CD>KITE::N0CALL   :first{1");
  receive::ReceiveLine(w, "AB1CD>KITE::N0CALL   :second{2");
  EXPECT_EQ(w.rx.PacketLabel, "Msg:");  // handed to the message reception, not "DUP:"
}

// The kill arrives direct, but the path line keeps the RELAY path of the first report. Only the
// type in column 11 turns to '-', and the station stays in the table.
TEST(Dispatch, KilledObjectKeepsItsPathLineAndCountsTheHour) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  receive::ReceiveLine(w, "K1ABC>KITE,RELAY*:;LEADER   *092345z4903.50N/07201.75W>Object");
  w.clock().Sleep(10);
  receive::ReceiveLine(w, "K1ABC>KITE:;LEADER   _092346z4903.50N/07201.75W>");
  station::FindStation(w, "LEADER");
  int i = w.stations.CurrentStation;
  ASSERT_GT(i, 0);
  EXPECT_EQ(w.stations.record[i].At(11), '-');
  EXPECT_EQ(w.stations.path[i].Trimmed(), " LEADER    >KITE,RELAY*:");
  // An hourly count is stored as a character, 32 plus the number of packets, so an hour with none
  // is a blank. The report and the kill make two.
  EXPECT_EQ(w.stations.hourly[i].At(1), static_cast<char>(32 + 2));
}

TEST(Dispatch, HourlyCountSaturates) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  for (int n = 0; n < 100; ++n) {
    receive::ReceiveLine(w, "AB1CD>KITE::N0CALL   :msg");
  }
  station::FindStation(w, "AB1CD");
  // The count stops at 95, since 32 + 95 = 127 is the last value a signed char can hold. A hundred
  // messages must not carry it further.
  EXPECT_EQ(static_cast<unsigned char>(w.stations.hourly[w.stations.CurrentStation].At(1)), 127);
}

TEST(Dispatch, StatusLinesAndTncIdentification) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  receive::ReceiveLine(w, "AB1CD>KITE:>Net tonight");
  EXPECT_EQ(w.status.StatusCount, 1);
  EXPECT_EQ(w.status.line[1].Trimmed(), "AB1CD     151200 >Net tonight");
  EXPECT_EQ(w.log.LogCount, 1);
  EXPECT_EQ(w.log.line[1].Trimmed(), "AB1CD     151200 >Net tonight");
  // The pause takes the repeat past the duplicate check, so the label below comes from comparing
  // the status text.
  w.clock().Sleep(10);
  receive::ReceiveLine(w, "AB1CD>KITE:>Net tonight");
  EXPECT_EQ(w.rx.PacketLabel, "STA:") << "the same status again is not new";
  EXPECT_EQ(w.log.LogCount, 1);
  // The identification comes from another call and takes a second status line, marked ".TNC ID:".
  // It is counted in IdCount as well.
  receive::ReceiveLine(w, "W9XYZ>ID:W9XYZ/R RELAY/D W9XYZ-1/B");
  EXPECT_EQ(w.status.StatusCount, 2);
  EXPECT_EQ(w.status.line[2].Trimmed(), "W9XYZ     151200 .TNC ID:W9XYZ/R RELAY/D W9XYZ-1/B");
  EXPECT_EQ(w.stations.IdCount, 1);
  EXPECT_EQ(w.log.LogCount, 1) << "a TNC identification is not logged";
}

TEST(Dispatch, PlainTextIsLoggedOnlyWithoutTheOtherFilter) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  w.settings.OtherFilter = -1;
  receive::ReceiveLine(w, "AB1CD>KITE:Just a beacon text");
  EXPECT_EQ(w.rx.PacketLabel, "New:");
  EXPECT_EQ(w.log.LogCount, 0);
  w.settings.OtherFilter = 0;
  // A different sender is used, so the text is again the first from its station and only the
  // changed filter can explain the log entry.
  receive::ReceiveLine(w, "W9XYZ>KITE:Another beacon text");
  EXPECT_EQ(w.log.LogCount, 1);
}

// The path entry matching RelayKey is replaced by the own call with '*', without the padding of
// MyCall. The packet goes out behind a '}' and ends in a carriage return. The byte 0x03 inside the
// text is sent as a blank, so it cannot act as a control character at the TNC.
TEST(Dispatch, RelayOfTheMasterStationCarriesNoControlCharacters) {
  World w(platform::HeadlessDevices(testing::FixtureStart()));
  testing::PrepareStation(w);
  w.own.MyCall = "N0CALL   ";
  w.settings.RelayKey = ",ZDIGI";
  w.dev.tnc->Open(9600);
  std::string line = std::string("AB1CD>KITE,ZDIGI:!4903.50N/07201.75W-") + '\x03' + "x";
  receive::ReceiveLine(w, line);
  auto* port = dynamic_cast<platform::NullPort*>(w.dev.tnc.get());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->written(), "}AB1CD>KITE,N0CALL*:!4903.50N/07201.75W- x\r");
}

}  // namespace
}  // namespace kite
