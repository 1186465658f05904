// Mic-E information fields rewritten into the plain position layout, with the status text,
// the telemetry text, the alarm of an emergency and the telemetry log line.
#include "receive/mic_e.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receive/dispatch.h"
#include "station/station_table.h"
#include "station/world.h"
#include "support/station_world.h"

namespace kite::receive {
namespace {

using testing::MakeWorld;

// Turns a number from 0 to 255 into one raw character of an information field; the telemetry cases
// go up to 255.
std::string Byte(int code) { return std::string(1, static_cast<char>(code)); }

// Longitude 76 degrees 29.11 minutes, speed 25 knots, course 123, symbol ">" in table "/".
const std::string kLon = Byte(76 + 28) + Byte(29 + 28) + Byte(11 + 28);
// Motion values travel with 28 added. The first holds tens of knots, the second mixes knots with
// hundreds of degrees, the third the remaining degrees: 2 * 10 + 51 / 10 = 25 knots and 51 % 10 *
// 100 + 23 = 123 degrees.
const std::string kMotion = Byte(2 + 28) + Byte(51 + 28) + Byte(23 + 28);
const std::string kHeader = "N0CALL>";

// The destination field carries latitude, message code and hemisphere flags, the information field
// the rest. The variant is both input and expectation: it goes to DecodeMicE and must come back as
// the packet label.
struct Case {
  const char* what;
  std::string dest;
  std::string info;
  std::string variant;
  std::string rewritten;  // the information field after the rewrite
  std::string status;
};

TEST(MicE, RewritesTheInformationFieldIntoThePlainLayout) {
  const std::string pad(16, ' ');
  // In SUPRXW the letters P to Y stand for 0 to 9, so it reads 3502.87; its last three letters
  // also say north, add 100 to the longitude degrees (76 becomes 176) and say west. Mic-E sends no
  // time, so 141000z comes from the world's clock. The sender puts the symbol before the table,
  // the plain layout the table before the longitude and the symbol after it. For the altitude, the
  // base-91 digits 1, 19 and 90 make 8281 + 1729 + 90 = 10100; less 10000 that is 100 m.
  std::vector<Case> cases = {
      {"P-Y digits: north, offset 100, west, message 0", "SUPRXW", "`" + kLon + kMotion + ">/Hello",
       "Mic-E", "/141000z3502.87N/17629.11W>123/025/Mic-E/M0/Off duty.." + pad, ">Mic-E: Hello"},
      {"plain digits: south, no offset, east, emergency", "350287", "`" + kLon + kMotion + ">/",
       "Mic-E", "/141000z3502.87S/07629.11E>123/025/Mic-E/M7/EMERGENCY!" + pad, ""},
      {"A-J is a custom message", "AUPRXW", "`" + kLon + kMotion + ">/x", "Mic-E",
       "/141000z0502.87N/17629.11W>123/025/Mic-E/C0/Custom   0" + pad, ">Mic-E: x"},
      {"L in positions 1-3 blanks a digit and is custom; Z blanks with bit 1", "SULZXW",
       "`" + kLon + kMotion + ">/x", "Mic-E",
       "/141000z35  .87N/17629.11W>123/025/Mic-E/C1/Custom   1" + pad, ">Mic-E: x"},
      {"K and a late L blank the hundredths without a custom flag", "SUPRKL",
       "`" + kLon + kMotion + ">/x", "Mic-E",
       "/141000z3502.  N/07629.11E>123/025/Mic-E/M0/Off duty.." + pad, ">Mic-E: x"},
      {"185 with the offset is 105, minutes 62 are 02", "SUPRXW",
       "`" + Byte(85 + 28) + Byte(62 + 28) + Byte(11 + 28) + kMotion + ">/", "Mic-E",
       "/141000z3502.87N/10502.11W>123/025/Mic-E/M0/Off duty.." + pad, ""},
      {"190-199 with the offset are 0-9", "SUPRXW",
       "`" + Byte(95 + 28) + Byte(29 + 28) + Byte(11 + 28) + kMotion + ">/", "Mic-E",
       "/141000z3502.87N/00529.11W>123/025/Mic-E/M0/Off duty.." + pad, ""},
      {"course 412 is 012; a speed byte above 107 is lowered by 80", "SUPRXW",
       "`" + kLon + Byte(110) + Byte(4 + 28) + Byte(12 + 28) + "k/", "Mic-E",
       "/141000z3502.87N/17629.11Wk012/020/Mic-E/M0/Off duty.." + pad, ""},
      {"TH-D7 with an empty comment", "SUPRXW", "`" + kLon + kMotion + ">/>", "TH-D7",
       "@141000z3502.87N/17629.11W>123/025/TH-D7/M0/Off duty.." + pad, ""},
      {"D-700 with altitude 100 m", "SUPRXW",
       "`" + kLon + kMotion + ">\\]" + Byte(1 + 33) + Byte(19 + 33) + Byte(90 + 33) + "}rest",
       "D-700", "@141000z3502.87N\\17629.11W>123/025/D-700/M0/Off duty../A=000328" + pad,
       ">D-700:]rest"},
      {"Mic-b: table /, the comment from character 9", "SUPRXW",
       Byte(29) + kLon + kMotion + "jTest", "Mic-b",
       "/141000z3502.87N/17629.11Wj123/025/Mic-b/M0/Off duty.." + pad, ">Mic-E: Test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w = MakeWorld();
    std::string header = kHeader + c.dest + ":";
    std::string line = header + c.info;
    // The header's length is also the 1-based column of its ":", and the information field starts
    // right after it. DecodeMicE rewrites the line in place, so comparing the whole line also
    // checks that the header survived.
    MicEResult r = DecodeMicE(w, c.dest, line, static_cast<int>(header.size()), c.variant);
    EXPECT_EQ(line, header + c.rewritten);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.telemetry, "");
    EXPECT_EQ(w.rx.PacketLabel, c.variant);
  }
}

TEST(MicE, EmergencyMarksTheSenderAsAlarmStation) {
  // A station already in the table, and one heard for the first time with its emergency.
  for (bool known : {true, false}) {
    SCOPED_TRACE(known ? "known sender" : "first heard");
    station::World w = MakeWorld();
    w.stations.record[0] = "N0OWN     @141000z0000.00N/00000.00W/";
    w.stations.StationCount = 1;
    w.stations.record[1] = "W1AW      @141000z0000.00N/00000.00W/";
    if (known) {
      w.stations.StationCount = 2;
      w.stations.record[2] = "N0CALL    @141000z0000.00N/00000.00W/";
    }
    std::string line = "N0CALL>350287,WIDE:`" + kLon + kMotion + ">/";
    DoRcvPkt(w, line);
    int i = station::StationIndex(w, "N0CALL   ");
    ASSERT_GT(i, 1);
    EXPECT_EQ(w.stations.AlarmStation, i);
    // Column 10, right behind the 9-character call, holds the alarm mark; the other heard station
    // must keep its blank there.
    EXPECT_EQ(w.stations.record[static_cast<std::size_t>(i)].At(10), 'A');
    EXPECT_EQ(w.stations.record[1].At(10), ' ');
  }

  // No other message code raises it.
  station::World quiet = MakeWorld();
  quiet.stations.StationCount = 1;
  quiet.stations.record[1] = "N0CALL    @141000z0000.00N/00000.00W/";
  // S still reads as the digit 3 but sets the first of the three message bits, so 000 (message 7)
  // becomes 100 (message 3).
  std::string line = "N0CALL>S50287:`" + kLon + kMotion + ">/";
  DoRcvPkt(quiet, line);
  EXPECT_EQ(quiet.stations.AlarmStation, -1);
  EXPECT_EQ(quiet.stations.record[1].At(10), ' ');
}

struct TelemetryCase {
  const char* what;
  std::string info;
  std::string variant;
  std::string telemetry;
  std::string status;
};

// Hex pairs and raw bytes both end up as three decimal digits: 1A gives 026, FF gives 255. The
// two-channel form fills the first and third fields and leaves "---" elsewhere. The block is cut
// out of the comment, so the status starts behind it.
TEST(MicE, TelemetryBlocksGiveTheFiveFieldText) {
  std::vector<TelemetryCase> cases = {
      {"two hex channels after a backquote", "`" + kLon + kMotion + ">/`1AFFrest", "Mic-E",
       "T#MIC,026,---,255,---,---", ">Mic-E: rest"},
      {"five hex channels after an apostrophe", "`" + kLon + kMotion + ">/'0102030A0Bmore", "Mic-E",
       "T#MIC,001,002,003,010,011", ">Mic-E: more"},
      {"five bytes after code 29",
       Byte(28) + kLon + kMotion + "j" + Byte(29) + Byte(1) + Byte(2) + Byte(3) + Byte(200) +
           Byte(255) + "end",
       "Old-b", "T#MIC,001,002,003,200,255", ">Mic-E: end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w = MakeWorld();
    std::string line = "N0CALL>SUPRXW:" + c.info;
    MicEResult r = DecodeMicE(w, "SUPRXW", line, 14, c.variant);
    EXPECT_EQ(r.telemetry, c.telemetry);
    EXPECT_EQ(r.status, c.status);
    ASSERT_EQ(w.log.LogCount, 1);
    EXPECT_EQ(w.log.line[1].Trimmed(), "N0CALL    141000 " + c.telemetry);
    // Call (9), blank, time digits (6) and blank fill 17 columns, so the telemetry starts at
    // column 18.
    EXPECT_EQ(w.log.line[1].From(18).substr(0, c.telemetry.size()), c.telemetry);
  }
}

TEST(MicE, RepeatedTelemetryIsLoggedOnce) {
  station::World w = MakeWorld();
  const std::string info = "`" + kLon + kMotion + ">/`1AFF";
  for (int i = 0; i < 3; ++i) {
    // Built anew for each round, because the previous decode has overwritten its line.
    std::string line = "N0CALL>SUPRXW:" + info;
    DecodeMicE(w, "SUPRXW", line, 14, "Mic-E");
  }
  EXPECT_EQ(w.log.LogCount, 1);
  std::string line = "N0CALL>SUPRXW:`" + kLon + kMotion + ">/`1AFE";
  DecodeMicE(w, "SUPRXW", line, 14, "Mic-E");
  EXPECT_EQ(w.log.LogCount, 2);
}

// The log counts its lines from 1 to 100. When full, it moves its lines down by one and puts the
// new one at 100, so the count stays.
TEST(MicE, AFullLogDropsItsOldestLine) {
  station::World w = MakeWorld();
  for (int i = 1; i <= 100; ++i)
    w.log.line[static_cast<std::size_t>(i)] = "line " + std::to_string(i);
  w.log.LogCount = 100;
  std::string line = "N0CALL>SUPRXW:`" + kLon + kMotion + ">/`1AFF";
  DecodeMicE(w, "SUPRXW", line, 14, "Mic-E");
  EXPECT_EQ(w.log.LogCount, 100);
  EXPECT_EQ(w.log.line[1].Trimmed(), "line 2");
  EXPECT_EQ(w.log.line[100].From(18).substr(0, 5), "T#MIC");
}

// The destination is too short for a latitude and the fields stop early or hold bytes out of
// range. The last one ends in code 29, which announces telemetry, with no data behind it. Whatever
// the rest decodes to, the plain layout must still begin with its time stamp.
TEST(MicE, ShortOrOddBytesNeverReadOutsideTheLine) {
  for (std::string info :
       {std::string("`"), std::string("`\x01\x02"), std::string("`abcdefgh\xff\xfe"),
        std::string("'\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x1d")}) {
    station::World w = MakeWorld();
    std::string line = "N0CALL>SU:" + info;
    DecodeMicE(w, "SU", line, 10, "Old-E");
    EXPECT_EQ(line.substr(10, 8), "/141000z");
  }
}

}  // namespace
}  // namespace kite::receive
