// The plots of the traffic table: weather-service warning areas marked on the map's place
// labels by severity and expiry, and the traffic plot's links between the stations.
#include "map/warnings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/png_colours.h"
#include "map/map_draw.h"
#include "map/map_world.h"
#include "map/plot.h"
#include "map/png_golden.h"
#include "map/projection.h"

namespace kite::map {
namespace {

// Puts warning and traffic lines into a headless map and checks the pixels that the plots leave.
// The fixture loads a small map into slot 0, a test fills the traffic table, a plot call draws
// from it, and the result is read back at a label's projected position, so the map must be set up
// before any lookup. Tests that must tell colour 0 from an untouched screen clear it to 3 first.
struct Place {
  const char* text;
  float lat, lon, range;
};
// Labels of the map in memory: counties of two states and one state's own label.
const Place kPlaces[] = {
    {"VA_FAIRFAX", 38.85f, 77.30f, 16}, {"VA_LOUDOUN", 39.10f, 77.65f, 16},
    {"VA_STATE", 38.20f, 78.20f, 40},   {"MD_HOWARD", 39.25f, 76.90f, 16},
    {"Baltimore", 39.29f, 76.61f, 64},
};

struct Warned : ::testing::Test {
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  Warned() {
    testing::SetUpMap(w, 38.8f, 77.3f, 128);
    auto& s = w.maps.Slot[0];
    s.SlotMapName = "T";
    s.OriginLat = 40;
    s.OriginLon = 80;
    s.UnitsPerDegree = 100;
    s.Points[1] = {0, 6};
    s.Points[2] = {1, 100};
    s.Points[3] = {500, 100};
    s.PointCount = 3;
    int i = 0;
    for (const Place& p : kPlaces) {
      // Raised before use: the labels fill entries 1 to 5, and the count equals the last index.
      ++i;
      s.Labels[i].Text = p.text;
      s.Labels[i].Lat = p.lat;
      s.Labels[i].Lon = p.lon;
      s.Labels[i].Range = p.range;
    }
    s.LabelCount = i;
    w.maps.CurrentSlot = 0;
  }
  // Row i also becomes the newest, because TrafficIndex is set to it; several lines must be added
  // in rising order.
  void Traffic(int i, const std::string& line) {
    w.decode.TrafficTable[i] = line;
    w.decode.TrafficIndex = i;
  }
  // The -2 for an unknown label equals none of the expected colours, so a misspelt name fails its
  // check.
  int At(const char* label) {
    for (const Place& p : kPlaces)
      if (std::string(p.text) == label)
        return w.screen().PixelAt(static_cast<int>(Xval(w, p.lon)),
                                  static_cast<int>(Yval(w, p.lat)));
    return -2;
  }
};

// A 3 in the cases is the cleared screen, that is, no mark. The character before the time picks
// the colour, not the letter ahead of it: D+ gives 2 and D* gives 5, W! gives 4 and W: nothing.
// Against the local 151200, 151800 is still drawn and 151159, one minute past, is not.
struct WarnCase {
  const char* name;
  std::string line;
  // The colour at each label after the plot; an area of a state also marks the state's label.
  int fairfax, loudoun, state, howard;
};
// Google Test finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const WarnCase& c, std::ostream* os) { *os << c.name; }

class Severities : public Warned, public ::testing::WithParamInterface<WarnCase> {};
TEST_P(Severities, MarkTheirAreas) {
  const WarnCase& c = GetParam();
  w.screen().Clear(3);  // a CANCL circle in colour 0 shows on the cleared colour
  Traffic(5, c.line);
  PlotWarningAreas(w);
  EXPECT_EQ(At("VA_FAIRFAX"), c.fairfax);
  EXPECT_EQ(At("VA_LOUDOUN"), c.loudoun);
  EXPECT_EQ(At("VA_STATE"), c.state);
  EXPECT_EQ(At("MD_HOWARD"), c.howard);
  EXPECT_EQ(At("Baltimore"), 3) << "a place label is no area";
}
// The local day, hour and minute is 151200.
INSTANTIATE_TEST_SUITE_P(
    Lines, Severities,
    ::testing::Values(
        WarnCase{"WarnBeforeExpiry", "K1NWS>NWS-W!151800z,VA_FAIRFAX,MD_HOWARD", 4, 3, 4, 4},
        WarnCase{"WarnAfterExpiry", "K1NWS>NWS-W!151159z,VA_FAIRFAX,MD_HOWARD", 3, 3, 3, 3},
        WarnCase{"StateFieldMarksTheWholeState", "K1NWS>NWS-A?151800z,VA_STATE", 6, 6, 6, 3},
        WarnCase{"CancelInColourZero", "K1NWS>NWS-C-151800z,VA_LOUDOUN", 3, 0, 0, 3},
        WarnCase{"AdvisoryLastFieldBeforeBrace", "K1NWS>NWS-D+151800z,VA_LOUDOUN{A1B2C", 3, 2, 2,
                 3},
        WarnCase{"DrillAndTest", "K1NWS>NWS-D*151800z,VA_FAIRFAX", 5, 3, 5, 3},
        WarnCase{"NoSeverityMark", "K1NWS>NWS-W:151800z,VA_FAIRFAX", 3, 3, 3, 3},
        WarnCase{"OnlyUnderscoreFields", "K1NWS>NWS-W!151800z,FAIRFAX,VA_LOUDOUN", 3, 4, 4, 3}),
    [](const auto& i) { return std::string(i.param.name); });

// Both lines mark the same label, so the order shows: 4 then 0 leaves 0, the reverse would leave
// 4.
TEST_F(Warned, TheOldestIsDrawnFirstAndTheNewestOnTop) {
  w.screen().Clear(3);
  Traffic(2, "K1NWS>NWS-W!151800z,VA_FAIRFAX");
  Traffic(3, "K1NWS>NWS-C-151800z,VA_FAIRFAX");  // the newest: its cancel is drawn last
  PlotWarningAreas(w);
  EXPECT_EQ(At("VA_FAIRFAX"), 0);
}

TEST_F(Warned, MonochromeDrawsCirclesWithoutFilling) {
  w.display.DisplayModeNumber = 2;
  Traffic(1, "K1NWS>NWS-W!151800z,VA_FAIRFAX");
  PlotWarningAreas(w);
  EXPECT_EQ(At("VA_FAIRFAX"), 0);
  int lit = 0;
  // A filled circle would also light the pixels between its two edges, so the count along this row
  // tells outline from disc.
  for (int x = 0; x < 640; ++x)
    lit += w.screen().PixelAt(x, static_cast<int>(Yval(w, 38.85f))) == 4;
  EXPECT_EQ(lit, 2) << "the circle crosses the label's row twice";
}

TEST_F(Warned, ShowCountysCirclesEveryAreaLabel) {
  // The text is matched within the label, so a bare underscore takes in the counties and passes
  // over Baltimore.
  MarkArea(w, 3, 1, "_", 5);
  EXPECT_EQ(At("VA_FAIRFAX"), 5);
  EXPECT_EQ(At("MD_HOWARD"), 5);
  EXPECT_EQ(At("Baltimore"), 0);
}

TEST_F(Warned, RedrawMarksTheAreasBeforeTheLines) {
  Traffic(1, "K1NWS>NWS-W!151800z,VA_STATE");
  w.maps.RedrawMode = 0;
  PltLines(w);
  PlotLabels(w);
  EXPECT_EQ(At("VA_FAIRFAX"), 4);
  EXPECT_TRUE(testing::MatchesGoldenPng(w.screen(), "warning_plot"));
  // Counts the golden file, not the screen, so an image regenerated without the areas or the
  // border fails even if it matches the drawing.
  auto colours = testing::ColourCounts(testing::GoldenPng("warning_plot").string());
  EXPECT_GT(colours[4], 2000) << "the filled WARN areas";
  EXPECT_GT(colours[6], 0) << "the map's border line";
  w.map.WarningAreas = false;
  // The second plot must also wipe the first: this pixel was 4 above and has to be 0 now.
  w.maps.RedrawMode = 0;
  PltLines(w);
  EXPECT_EQ(At("VA_FAIRFAX"), 0) << "No-countys leaves the areas unmarked";
}

TEST_F(Warned, TrafficLinksSenderAndAddressee) {
  auto& t = w.stations;
  t.record[1] = "K1AAA     @151200z3850.00N/07720.00W-";
  t.record[2] = "K1BBB     @151200z3905.00N/07650.00W-";
  t.record[3] = "K1CCC     @151200z3840.00N/07740.00W-";
  t.StationCount = 3;
  w.maps.FeatureCalls = 0;
  Traffic(1, "K1AAA>K1BBB:see you on the net");
  Traffic(2, "K1CCC>K9ZZZ:the addressee is not heard");
  PlotTraffic(w);
  // A colour-15 line half way between the first two; nothing but the symbol at the third.
  int mx = static_cast<int>((Xval(w, 77 + 20.0f / 60) + Xval(w, 76 + 50.0f / 60)) / 2);
  int my = static_cast<int>((Yval(w, 38 + 50.0f / 60) + Yval(w, 39 + 5.0f / 60)) / 2);
  int lit = 0;
  // The midpoint is truncated to whole pixels, so a 5 by 5 window is searched in case the line
  // passes beside it.
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) lit += w.screen().PixelAt(mx + dx, my + dy) == 15;
  EXPECT_GT(lit, 0);
  int cx = static_cast<int>(Xval(w, 77 + 40.0f / 60)),
      cy = static_cast<int>(Yval(w, 38 + 40.0f / 60));
  int symbol = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx) symbol += w.screen().PixelAt(cx + dx, cy + dy) != 0;
  EXPECT_GT(symbol, 0) << "the sender's symbol";
  EXPECT_EQ(w.screen().PixelAt(cx + 15, cy), 0) << "no circle around a sender without addressee";
}

}  // namespace
}  // namespace kite::map
