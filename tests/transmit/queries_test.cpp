// The operator's queries: the area query around a point, the directed ones as messages, and
// the waiting query sent by the next housekeeping step.
#include "transmit/queries.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "support/station_world.h"
#include "tnc/tnc_world.h"

namespace kite::transmit {
namespace {

TEST(AreaQueryText, LatitudeLongitudeEastAndRadiusInTheirNumberTexts) {
  struct Case {
    const char* name;
    double lat, lon_east, radius;
    const char* text;
  } cases[] = {
      {"west_of_greenwich", 38.98333, -76.48333, 64, "?KITE? 38.98,-76.483, 64"},
      {"east_of_greenwich", 51.5, 7.25, 4096, "?KITE? 51.5, 7.25  , 4096"},
      {"south_and_far_east", -33.86785, 151.20732, 10, "?KITE?-33.86, 151.20, 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AreaQueryText(c.lat, c.lon_east, c.radius), c.text);
  }
}

TEST(DirectedQueryText, TheWordOfEachLetter) {
  struct Case {
    const char* letter;
    const char* about;
    const char* text;
  } cases[] = {
      {"P", "", ":KX2ABC   :?KITEP }4b"},
      {"M", "", ":KX2ABC   :?KITEM }4b"},
      {"O", "", ":KX2ABC   :?KITEO }4b"},
      {"S", "", ":KX2ABC   :?KITES }4b"},
      {"D", "", ":KX2ABC   :?KITED }4b"},
      {"T", "", ":KX2ABC   :?KITET }4b"},
      {"A", "", ":KX2ABC   :?KITE? }4b"},
      {"Z", "", ":KX2ABC   :?KITE? }4b"},
      {"", "", ":KX2ABC   :?KITE? }4b"},
      {"H", "kx3def", ":KX2ABC   :?KITEH KX3DEF    }4b"},
      {"H", "KX3DEF-15X", ":KX2ABC   :?KITEH KX3DEF-15 }4b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.letter) + " " + c.about);
    EXPECT_EQ(DirectedQueryText("KX2ABC", c.letter, c.about, "4b"), c.text);
  }
  // A call longer than its nine places is cut.
  EXPECT_EQ(DirectedQueryText("KX2ABCDEF-7", "P", "", "4b"), ":KX2ABCDEF:?KITEP }4b");
}

TEST(QueuedQuery, GoesOutAtTheNextHousekeepingStepOnce) {
  auto w = testing::TncWorld();
  platform::NullPort* port = testing::AttachNullPort(*w);
  w->stations.record[0] = "KX1DEM    @010000z3858.80N/07628.80W-Home";
  w->settings.XmtEnable = 0;
  // The first run's query: the plain one.
  w->tx.QueryPending = true;
  kite::app::Housekeeping(*w);
  auto lines = testing::WrittenLines(port->written());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "?KITE?");
  EXPECT_FALSE(w->tx.QueryPending);
  // A later query replaces the one before it; only the last one goes, and only once.
  QueueAreaQuery(*w, 38.98333, -76.48333, 64);
  QueueDirectedQuery(*w, "KX2ABC", "P", "");
  EXPECT_EQ(w->tx.LastQueried, "KX2ABC");
  std::size_t before = port->written().size();
  kite::app::Housekeeping(*w);
  kite::app::Housekeeping(*w);
  lines = testing::WrittenLines(port->written().substr(before));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], ":KX2ABC   :?KITEP }");
  EXPECT_EQ(w->tx.QueryText, ":KX2ABC   :?KITEP }");
}

TEST(QueuedQuery, OnlyTheAreaQueryCountsInTheHour) {
  auto w = testing::TncWorld();
  auto& row = w->stations.hourly[station::MaxStations + 2];
  row = " ";
  QueueDirectedQuery(*w, "KX2ABC", "P", "");
  EXPECT_EQ(row.At(1), ' ');
  QueueAreaQuery(*w, 38.98333, -76.48333, 64);
  QueueAreaQuery(*w, 38.98333, -76.48333, 64);
  EXPECT_EQ(row.At(1), '"');
}

}  // namespace
}  // namespace kite::transmit
