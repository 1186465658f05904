// Satellite and meteor-scatter operation: the Autospace trigger, the end of a relayed
// success, and the meteor-scatter sends in the station's quarter of the minute.
#include "transmit/space.h"

#include <gtest/gtest.h>

#include "support/station_world.h"
#include "tnc/tnc_world.h"

namespace kite::transmit {
namespace {

// 43200 is noon, and the quarter comes from the seconds within the minute: 43214.9 is still 1,
// 43215 is already 2, and 43260 starts again at 1.
TEST(MinuteQuarter, FifteenSecondsEach) {
  struct Case {
    float time;
    int quarter;
  } cases[] = {{43200, 1}, {43214.9f, 1}, {43215, 2}, {43229, 2}, {43230, 3},
               {43244, 3}, {43245, 4},    {43259, 4}, {43260, 1}};
  for (const auto& c : cases) EXPECT_EQ(MinuteQuarter(c.time), c.quarter) << c.time;
}

// Longitude counts positive to the west, and the quarters are numbered clockwise from the
// north-east. The last case, 38 north and 95 west, lies on both dividing lines and gives 2, so a
// tie counts as south and as east.
TEST(DefaultSector, TheQuarterAroundTheMiddleOfTheCountry) {
  struct Case {
    const char* name;
    double lat, lon;
    int sector;
  } cases[] = {{"north_east", 38.98, 76.48, 1},
               {"south_east", 30.0, 81.0, 2},
               {"south_west", 32.0, 110.0, 3},
               {"north_west", 45.0, 122.0, 4},
               {"on_the_lines", 38.0, 95.0, 2}};
  for (const auto& c : cases) EXPECT_EQ(DefaultSector(c.lat, c.lon), c.sector) << c.name;
}

// The heading wraps to a full circle, is rounded to tens of degrees and written as one digit or
// letter: 270 is 27, an R; -90 wraps to the same R; 356 rounds up to 360 and gives 0. The power
// digit fits the square root of a hundredth of the value, held between 1 and 9: 900 gives 3, 20000
// stops at 9 and -90 at 1.
TEST(MeteorCharacters, HeadingAndPower) {
  struct Case {
    double value;
    char heading, power;
  } cases[] = {{0, '0', '1'},   {90, '9', '1'},    {100, 'A', '1'}, {270, 'R', '2'},
               {350, 'Z', '2'}, {400, '4', '2'},   {900, 'I', '3'}, {8100, 'I', '9'},
               {-90, 'R', '1'}, {20000, 'K', '9'}, {356, '0', '2'}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeadingCharacter(c.value), c.heading) << c.value;
    EXPECT_EQ(PowerCharacter(c.value), c.power) << c.value;
  }
}

struct Meteor {
  std::unique_ptr<station::World> w = testing::TncWorld();
  // Must stay declared after w, because members are initialised in order and this one dereferences
  // it.
  platform::NullPort* port = testing::AttachNullPort(*w);
  Meteor() {
    w->stations.record[0] = "KX1DEM    @010000z3858.80N/07628.80W-Home";
    w->status.line[0] = "KX1DEM    011200 >011700zQRV ms^R5";
    w->settings.MeteorScatterMode = -1;
    // Both paths are made equal, since the tests count written lines and a path command to the TNC
    // would upset the counts.
    w->settings.UnprotoPath = "";
    w->tnc.TncPath = "";
    w->tx.MscatterDuty = 10;
  }
};

// With a duty of 10 % the station sends on about one look in three in its own quarter, nine
// times each; in the other quarters never.
TEST(MscatterStep, TenPercentDutySendsOnAThirdOfTheLooksInItsQuarter) {
  Meteor m;
  auto& w = *m.w;
  int sends = 0, looks = 0;
  for (int sector = 1; sector <= 4; ++sector) {
    w.tx.MscatterSector = sector;
    for (int minute = 0; minute < 200; ++minute) {
      // 12:00:00 plus whole minutes, a look in each quarter at 5 s into it.
      for (int quarter = 1; quarter <= 4; ++quarter) {
        // The last look of a sector is at 43200 + 60 * 199 + 45 + 5 = 55190, and the next sector
        // starts again at 43205. The clock only goes forward, so a day is added then: 43205 -
        // 55190 + 86400 = 74415 s of sleep.
        float at = 43200 + 60 * minute + 15 * (quarter - 1) + 5;
        w.clock().Sleep(at - w.Now() + (at < w.Now() ? 86400 : 0));
        std::size_t before = m.port->written().size();
        SpaceStep(w);
        auto lines = testing::WrittenLines(m.port->written().substr(before));
        if (quarter != sector) {
          EXPECT_TRUE(lines.empty()) << sector << " " << quarter;
          continue;
        }
        ++looks;
        if (lines.empty()) continue;
        ++sends;
        ASSERT_EQ(lines.size(), 9u);
        for (const auto& l : lines) EXPECT_EQ(l, "[FM18sx]QRV ms^R5");
      }
    }
  }
  // Four sectors of 200 minutes give 800 looks in the station's own quarter. For independent draws
  // at one in three the standard deviation is about 0.017, so 0.06 leaves room for chance.
  EXPECT_NEAR(static_cast<double>(sends) / looks, 1.0 / 3, 0.06) << sends << " of " << looks;
}

TEST(MscatterStep, NothingWithTransmittingOff) {
  Meteor m;
  m.w->settings.XmtEnable = 0;
  m.w->tx.MscatterDuty = 99;  // q is 1: every look in the quarter would send
  // Puts the station in its own quarter now; otherwise the silence below could come from the
  // sector and not from XmtEnable.
  m.w->tx.MscatterSector = MinuteQuarter(m.w->Now());
  SpaceStep(*m.w);
  EXPECT_TRUE(m.port->written().empty());
  m.w->settings.XmtEnable = -1;
  // The clock has not moved since the silent step, so the switch alone makes the difference.
  SpaceStep(*m.w);
  EXPECT_EQ(testing::WrittenLines(m.port->written()).size(), 20u);
}

TEST(SpaceStep, AutospaceMakesTheStatusDueWhenASpaceStationIsHeard) {
  struct Case {
    const char* name;
    float auto_space;
    bool relayed;
    float heard_ago;
    bool triggers;
  } cases[] = {
      {"heard_now", -1, false, 2, true},
      {"heard_long_ago", -1, false, 20, false},
      {"already_relayed", -1, true, 2, false},
      {"autospace_off", 0, false, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = testing::TncWorld();
    auto& tx = w->tx;
    w->settings.AutoSpace = c.auto_space;
    w->settings.SpaceMode = -1;
    tx.SpaceRelayed = c.relayed;
    // Five seconds is well inside the ten minutes for which a success is kept, so the step does
    // not clear it before the trigger is judged.
    tx.SpaceRelayedTime = w->Now() - 5;
    w->rx.SpaceHeardTime = w->Now() - c.heard_ago;
    tx.StatusPeriod = 900;
    tx.NextStatusTime = w->Now() + 800;
    SpaceStep(*w);
    if (c.triggers) {
      EXPECT_EQ(tx.StatusPeriod, 4);
      EXPECT_GE(tx.NextStatusTime, w->Now());
      EXPECT_LE(tx.NextStatusTime, w->Now() + 15);
      // The same sighting does not trigger again.
      tx.StatusPeriod = 900;
      SpaceStep(*w);
      EXPECT_EQ(tx.StatusPeriod, 900);
    } else {
      EXPECT_EQ(tx.StatusPeriod, 900);
      EXPECT_EQ(tx.NextStatusTime, w->Now() + 800);
    }
  }
}

TEST(SpaceStep, ARelayedSuccessIsForgottenAfterTenMinutes) {
  auto w = testing::TncWorld();
  auto& tx = w->tx;
  tx.SpaceRelayed = true;
  tx.SpaceRelayedTime = w->Now();
  // 590 s is just short of ten minutes; the 20 s more below make 610 and pass the limit.
  w->clock().Sleep(590);
  SpaceStep(*w);
  EXPECT_TRUE(tx.SpaceRelayed);
  w->clock().Sleep(20);
  SpaceStep(*w);
  EXPECT_FALSE(tx.SpaceRelayed);
}

}  // namespace
}  // namespace kite::transmit
