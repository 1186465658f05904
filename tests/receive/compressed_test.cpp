// Compressed positions rewritten into the plain layout: position text, symbol code, extension,
// separator and comment.
#include "receive/compressed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/world.h"

namespace kite::receive {
namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value + 33)); }

// Latitude digits 20 40 60 and longitude digits 30 50 70 (the fourth digits are not used):
// 49.550884 N, 59.096990 W.
const std::string kLatLon =
    Byte(20) + Byte(40) + Byte(60) + "!" + Byte(30) + Byte(50) + Byte(70) + "!";
const std::string kHead = "N0CALL>KITE:!141000z";
const int kP = 19;  // the character before the table character

struct Case {
  const char* what;
  char table;
  std::string cst;   // course, speed and type bytes
  std::string info;  // expected information field from character 9
};

TEST(Compressed, RewritesIntoThePlainLayout) {
  const std::string pos = "4933.05N/05905.81W";
  std::vector<Case> cases = {
      {"c=22 s=10 gives course 088 and speed 001", '/', Byte(22) + Byte(10) + Byte(2),
       pos + ">088/001/Hello"},
      {"range: \"{\" with s=30 gives 20 miles", '/', "{" + Byte(30) + Byte(2),
       pos + ">Rng0020/Hello"},
      {"a blank course byte: no extension, no separator", '/', " " + Byte(10) + Byte(2),
       pos + ">Hello"},
      {"another course value of 90 or more: separator only", '/', Byte(91) + Byte(10) + Byte(2),
       pos + ">/Hello"},
      {"type 38: origin 6 but no NMEA source, no prefix", '/', Byte(22) + Byte(10) + Byte(38),
       pos + ">088/001/Hello"},
      {"origin 4 with a current RMC fix is named", '/', Byte(22) + Byte(10) + Byte(64 + 24 + 4),
       pos + ">088/001//KPC3/Good RMC fixHello"},
      {"an old GLL fix of origin 7", '/', Byte(22) + Byte(10) + Byte(8 + 7),
       pos + ">088/001//Cngd/Last GLL fixHello"},
      {"a GGA source carries the altitude", '/', Byte(40) + Byte(50) + Byte(16 + 2),
       pos + ">/A=001591 /Hello"},
      {"overlay \"c\" is table character 2", 'c', Byte(22) + Byte(10) + Byte(2),
       "4933.05N205905.81W>088/001/Hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
    std::string line = kHead + std::string(1, c.table) + kLatLon + ">" + c.cst + "Hello";
    DecodeCompressed(w, c.table, line, kP);
    EXPECT_EQ(line, kHead + c.info);
  }
}

TEST(Compressed, CornersOfTheGridStayInTheirColumns) {
  struct Corner {
    std::string lat, lon, pos;
  };
  // All digits 0: 90 N, 180 W. All digits 90 lie just beyond the far corner (753570 / 4186 and
  // / 2093), and still fill exactly the 18 columns.
  std::vector<Corner> corners = {
      {Byte(0) + Byte(0) + Byte(0), Byte(0) + Byte(0) + Byte(0), "9000.00N/18000.00W"},
      {Byte(90) + Byte(90) + Byte(90), Byte(90) + Byte(90) + Byte(90), "9001.28S/18002.57E"},
  };
  for (const auto& c : corners) {
    station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
    std::string line = kHead + "/" + c.lat + "!" + c.lon + "!-" + Byte(0) + Byte(0) + Byte(2);
    DecodeCompressed(w, '/', line, kP);
    EXPECT_EQ(line.substr(20, 18), c.pos);
  }
}

TEST(Compressed, AShortFieldNeverReadsOutsideTheLine) {
  for (std::string tail :
       {std::string(""), std::string("/"), std::string("/abc"), std::string("/abcdefgh>")}) {
    station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
    std::string line = kHead + tail;
    DecodeCompressed(w, '/', line, kP);
    EXPECT_EQ(line.substr(0, 20), kHead);
    EXPECT_GE(line.size(), 38u);
  }
}

}  // namespace
}  // namespace kite::receive
