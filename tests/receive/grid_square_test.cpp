// Maidenhead locators to the 18-character position text, shifted inside the square by the call.
#include "receive/grid_square.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/world.h"

namespace kite::receive {
namespace {

struct Case {
  const char* what;
  std::string info;  // from the locator's opening character
  std::string key;
  std::string position;
  char symbol;
};

TEST(GridSquare, LocatorsGiveTheirPositionText) {
  std::vector<Case> cases = {
      // W = 78 - 1/27 = 77.96296, N = 39 + 3/44 = 39.06818; hundredths blank.
      {"FM19 from a call with 3 second and B fourth", "[FM19]", "K3AB     ", "3904.  N/07757.  W",
       'q'},
      // W = 78 - 55/60 - 0.005 - 1/600, N = 39 + 0.005 + 3/1300; minutes units blank too.
      {"FM19LA", "[FM19LA]", "K3AB     ", "390 .  N/0770 .  W", 'G'},
      {"small letters are read in capitals", "[fm19la]", "K3AB     ", "390 .  N/0770 .  W", 'G'},
      {"a blank ends a 4-character locator", "[FM19 xx", "K3AB     ", "3904.  N/07757.  W", 'q'},
      // The missing sub-square is completed with "LL", the middle of the square.
      {"the line ends after the square", "[FM19", "K3AB     ", "392 .  N/0770 .  W", 'G'},
      // W = -140 - 10 - 0, N = -40 + 6 + 27/44.
      {"southern and eastern hemisphere", "[QF56]", "VK2AB    ", "3323.  S/15000.  E", 'q'},
      {"a letter where the square digits belong", "[FMA9]", "K3AB     ", "", 'q'},
      {"a sub-square that starts with a digit", "[FM191A]", "K3AB     ", "", 'G'},
      {"a field letter beyond R leaves the globe", "[ZZ00]", "K3AB     ", "", 'q'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
    std::string line = "K3AB>KITE:" + c.info;
    GridPosition g = ParseGridSquare(w, line, 10, c.key);
    EXPECT_EQ(g.position, c.position);
    EXPECT_EQ(g.symbol, c.symbol);
    EXPECT_EQ(w.error.ErrorContext, "GS done");
  }
}

TEST(GridSquare, StationsOfOneSquareAreSpreadByTheirCalls) {
  station::World w(platform::HeadlessDevices({2024, 5, 14, 10, 0, 0}));
  std::string line = "X>KITE:[FM19]";
  std::string a = ParseGridSquare(w, line, 7, "K3AB     ").position;
  std::string b = ParseGridSquare(w, line, 7, "W8ZZ     ").position;
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(0, 2), b.substr(0, 2));  // the same square
}

}  // namespace
}  // namespace kite::receive
