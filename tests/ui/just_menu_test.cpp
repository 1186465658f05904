// The JUST menu driven by keys: the symbol-group selection each letter sets.
#include "ui/menus/just_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/recording_keys.h"
#include "../support/station_world.h"
#include "map/map_world.h"
#include "platform/devices.h"

namespace kite::ui {
namespace {

// The selection and the returned text are kept apart because they differ when no group is chosen:
// the map keeps its old group and the menu returns an empty string.
struct JustCase {
  const char* name;
  const char* keys;
  const char* selection;  // what the map shows afterwards
  const char* returned;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const JustCase& c, std::ostream* os) { *os << c.name; }

class Just : public ::testing::TestWithParam<JustCase> {};
TEST_P(Just, ChoosesItsGroup) {
  const JustCase& c = GetParam();
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  // A group is set beforehand so that the "NothingChosen" case can show that it survives.
  w.map.SymbolSelection = "DoW";
  testing::UseKeys(w, c.keys);
  EXPECT_EQ(JustMenu(w), c.returned);
  EXPECT_EQ(w.map.SymbolSelection, c.selection);
}
// The name function feeds the test names, so the names must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Letters, Just,
    ::testing::Values(JustCase{"Active", "A", "DoA", "DoA"}, JustCase{"Digis", "D", "DoD", "DoD"},
                      JustCase{"Hf", "H", "DoH", "DoH"}, JustCase{"Mobiles", "M", "DoM", "DoM"},
                      JustCase{"AllGroups", "N", "DoN", "DoN"}, JustCase{"Vhf", "V", "DoV", "DoV"},
                      JustCase{"Weather", "W", "DoW", "DoW"},
                      JustCase{"Objects", "O", "obj", "obj"},
                      JustCase{"Special", "S", "spcl", "spcl"},
                      JustCase{"NothingChosen", "<Enter>", "DoW", ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Just, IconsShowEveryStationAndLabelOnlyTheMarked) {
  station::World w{platform::HeadlessDevices(testing::FixtureStart())};
  testing::PrepareStation(w);
  testing::SetUpMap(w);
  w.map.SymbolSelection = "DoW";
  testing::UseKeys(w, "I");
  EXPECT_EQ(JustMenu(w), "");
  EXPECT_EQ(w.map.SymbolSelection, "");
  // "I" leaves two marks: an empty selection, which shows all stations, and "*", which limits the
  // labels. Choosing a group has to clear the second, as the "D" below checks.
  EXPECT_EQ(w.map.DisplayModeKey, "*");
  testing::UseKeys(w, "D");
  EXPECT_EQ(JustMenu(w), "DoD");
  EXPECT_EQ(w.map.DisplayModeKey, "") << "a group chosen afterwards is a selection again";
}

}  // namespace
}  // namespace kite::ui
