// The transmit parts of the housekeeping step: the countdown codes, the status box with a
// pending query, the missing-digipeat warning, the mode notice and the NETCON cycle.
#include "transmit/housekeeping.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/devices.h"
#include "station/time_stamps.h"
#include "tnc/tnc_world.h"

namespace kite::transmit {
namespace {

using Station = std::unique_ptr<station::World>;

// A station on its TNC port ("COM1:", a port that keeps what is written), transmitting, with
// its call sign set and the time stamps of its clock.
Station OnTheAir(platform::NullPort*& port) {
  // The other helpers count on this clock standing at 10:00:00: the status box test reads "1000 "
  // from the screen, and the mode notice test sleeps 7 s to reach 10:00:07.
  auto w = testing::TncWorld();
  w->stations.record[0] = "KB3ABC-9  @041000z3859.11N/07629.11W-";
  port = testing::AttachNullPort(*w);
  w->screen().SetMode(9);
  w->screen().SetTextRows(43);
  station::RebuildTimeStamps(*w);
  return w;
}

// The tests cut this text with zero-based offsets, so substr(60, 20) takes offsets 60 to 79, and
// substr(53, 27) ends at the same edge.
std::string Row(station::World& w, int row) { return w.screen().RowText(row); }

// The label is followed by two characters. A time already past gives "--", less than a minute
// gives whole seconds cut down (59.5 gives 59, not 60), and less than ten minutes gives the minute
// digit and "m". From 600 s on, a mark stands for the tens of minutes and a digit for the rest:
// 700 s is 11 min 40 s, so "'1", and 2580 s is 43 min, so "f3".
TEST(Countdown, TheTwoCharacterCodes) {
  struct Case {
    const char* name;
    float in;
    // A std::string, because two rows build their mark from a character code above 127.
    std::string shown;
  } cases[] = {
      {"overdue", -1, "S--"},
      {"now", 0, "S0 "},
      {"seven_seconds", 7.5f, "S7 "},
      {"fifty_nine_seconds", 59.5f, "S59"},
      {"sixty_one_seconds", 61, "S1m"},
      {"two_minutes", 125, "S2m"},
      {"nine_minutes", 599, "S9m"},
      {"ten_minutes", 600, "S'0"},
      {"eleven_minutes", 700, "S'1"},
      {"twenty_minutes", 1200, "S\"0"},
      {"thirty_minutes", 1800, std::string("S") + static_cast<char>(240) + "0"},
      {"forty_three_minutes", 2580, "Sf3"},
      {"fifty_five_minutes", 3300, std::string("S") + static_cast<char>(175) + "5"},
  };
  for (const auto& c : cases) {
    auto w = testing::TncWorld();
    // Countdown takes the moment something is due, not the seconds left, so the offset is added to
    // the world's own clock.
    EXPECT_EQ(Countdown(*w, "S", w->Now() + c.in), c.shown) << c.name;
  }
}

TEST(StatusBox, CountsDownToTheReportsAndSendsAPendingQuery) {
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  float now = w->Now();
  // The two offsets lie on either side of the minute, so one refresh shows both forms: 59.5 s as
  // "S59" and 61 s as "P1m".
  w->tx.NextStatusTime = now + 59.5f;
  w->tx.NextPositTime = now + 61;
  w->tx.QueryPending = true;
  w->tx.QueryText = "?KITE?";
  StatusBoxRefresh(*w);
  EXPECT_EQ(Row(*w, 1).substr(55, 5), "1000 ") << Row(*w, 1);  // the local time beside it
  EXPECT_EQ(station::RTrim(Row(*w, 1).substr(60, 20)), "ToGo:S59 P1m") << Row(*w, 1);
  // The carriage return belongs to the expected text: the query must go out as a finished line.
  EXPECT_NE(port->written().find("?KITE?\r"), std::string::npos) << port->written();
  // The flag alone says whether a query is waiting. The text outlives the send, so it can't be
  // used to tell.
  EXPECT_FALSE(w->tx.QueryPending);
  EXPECT_EQ(w->tx.QueryText, "?KITE?");  // kept for the next time
  // Sent once: the next refresh sends nothing more.
  std::size_t before = port->written().size();
  // The clock has not moved and the query text is still there, so the cleared flag is what must
  // keep this refresh from writing.
  StatusBoxRefresh(*w);
  EXPECT_EQ(port->written().size(), before);
}

TEST(StatusBox, WhatTheBoxShows) {
  struct Case {
    const char* name;
    // Switches of the station are floats, -1 for on and 0 for off.
    float tnc_on, xmt;
    bool objects, messages;
    // With transmitting off, "OFF! " takes the place of "ToGo:" and the countdowns stay. Without a
    // TNC port the box is blank even with objects and messages waiting.
    std::string box;
  } cases[] = {
      {"transmitting", -1, -1, false, false, "ToGo:S-- P--"},
      {"transmitting_off", -1, 0, false, false, "OFF! S-- P--"},
      {"own_objects_due", -1, -1, true, false, "ToGo:S-- P-- O--"},
      {"messages_waiting", -1, -1, false, true, "ToGo:S-- P-- M--"},
      {"no_tnc_port", 0, -1, true, true, ""},
  };
  for (const auto& c : cases) {
    platform::NullPort* port = nullptr;
    auto w = OnTheAir(port);
    w->settings.TncPortOn = c.tnc_on;
    w->settings.XmtEnable = c.xmt;
    w->tx.ObjectsDue = c.objects;
    w->msg.TxMsgCount = c.messages ? 1 : 0;
    w->msg.MsgPending = c.messages;
    // All four times are 5 s past, so each countdown that appears reads "--" and the rows differ
    // just by which parts are shown. O and M must stay away when nothing is due or waiting,
    // although their times have passed too.
    w->tx.NextStatusTime = w->tx.NextPositTime = w->tx.NextObjectTime = w->msg.NextMsgPass =
        w->Now() - 5;
    StatusBoxRefresh(*w);
    std::string box = Row(*w, 1).substr(60, 20);
    EXPECT_EQ(station::RTrim(box), c.box) << c.name;
  }
}

// A dozing screen holds back the query as well as the drawing. The query stays pending instead of
// being dropped, so a later refresh can still send it.
TEST(StatusBox, NothingWhileTheScreenDozes) {
  platform::NullPort* port = nullptr;
  auto w = OnTheAir(port);
  w->display.Quiet = -1;
  w->tx.QueryPending = true;
  w->tx.QueryText = "?KITE?";
  StatusBoxRefresh(*w);
  EXPECT_EQ(station::Trim(Row(*w, 1)), "");
  EXPECT_TRUE(w->tx.QueryPending);
}

// The own packet sent through a digipeater path and not heard back: the warning comes at the
// first step more than 13 s after it, and once.
TEST(MissingDigipeat, WarnedOnceAtTheFirstStepAfterThirteenSeconds) {
  // The leading blank is part of the text, and the check below compares from the first column of
  // the prompt row.
  const std::string warning = " KITE did not see a DIGIpeat of your last packet...  ";
  struct Case {
    const char* name;
    const char* path;
    float heard_after;  // the own packet heard back this long after it went (-1: never)
    float meteor;
    bool warned;
  } cases[] = {
      {"not_heard_back", " VIA WIDE,WIDE", -1, 0, true},
      {"heard_back", " VIA WIDE,WIDE", 2, 0, false},
      {"through_a_gateway", " VIA GATE,WIDE", -1, 0, false},
      {"no_digipeater", "", -1, 0, false},
      {"meteor_scatter", " VIA WIDE,WIDE", -1, -1, false},
  };
  for (const auto& c : cases) {
    platform::NullPort* port = nullptr;
    auto w = OnTheAir(port);
    w->tnc.TncPath = c.path;
    w->settings.MeteorScatterMode = c.meteor;
    float sent = w->Now();
    w->tx.LastTxTime = sent;
    // Never heard is expressed as a time 100 s before the send: an own packet heard earlier must
    // not count as the echo of this one.
    w->rx.OwnHeardTime = c.heard_after < 0 ? sent - 100 : sent + c.heard_after;
    int prompt = w->display.PromptRow;
    // The steps of the next 40 seconds, every 5 s from 4 s on.
    std::vector<float> shown;
    // The steps fall at 4, 9, 14 and so on to 39 s. The first one past 13 s is 14, and the five
    // after it would reveal a repeated warning.
    for (float at = 4; at < 40; at += 5) {
      // The sleep is worked out from the send time, so time spent inside a refresh does not shift
      // the later steps.
      w->clock().Sleep(sent + at - w->Now());
      // Without clearing, a warning drawn at 14 s would still stand there at 19 s and be counted a
      // second time.
      w->screen().ClearRow(prompt);
      StatusBoxRefresh(*w);
      if (Row(*w, prompt).rfind(warning, 0) == 0) {
        shown.push_back(at);
        EXPECT_EQ(w->screen().ColourAt(prompt, 2), 15) << c.name;
      }
    }
    if (c.warned) {
      // Fatal on purpose: shown[0] below must not be read from an empty vector.
      ASSERT_EQ(shown.size(), 1u) << c.name;
      EXPECT_EQ(shown[0], 14) << c.name;
    } else {
      EXPECT_TRUE(shown.empty()) << c.name;
    }
  }
}

// The notice is a head and a tail. The head is " Mode is set to  ", or PRINT with its list when
// printing is on. PrintMode is a sum of bits: 1 + 4 + 64 lists Blns, Obj and Pos, and 2 lists
// Msgs.
TEST(ModeNotice, EveryTailInItsOrder) {
  struct Case {
    const char* name;
    std::function<void(station::World&)> set;
    const char* shown;  // empty: nothing shown
  } cases[] = {
      {"nothing_special", [](station::World&) {}, ""},
      {"printing", [](station::World& w) { w.settings.PrintMode = 1 + 4 + 64; },
       "PRINT Blns,Obj,Pos"},
      {"printing_messages_only", [](station::World& w) { w.settings.PrintMode = 2; }, "PRINT,Msgs"},
      {"vicinity_off", [](station::World& w) { w.settings.VicinityOff = -1; },
       " Mode is set to  VcntyOFF"},
      {"daily_save", [](station::World& w) { w.settings.MidnightSave = -1; },
       " Mode is set to  DAILY-SV"},
      {"special", [](station::World& w) { w.settings.SpecialMode = -1; },
       " Mode is set to  SPECIAL"},
      {"waypoints_off", [](station::World& w) { w.localGps.WaypointsOn = 0; },
       " Mode is set to  WayPTs off"},
      {"ziplan", [](station::World& w) { w.settings.ZipLanMode = -1; }, " Mode is set to  ZipLan"},
      {"master", [](station::World& w) { w.settings.RelayKey = "K"; }, " Mode is set to  MASTER"},
      {"nmea_log", [](station::World& w) { w.localGps.NmeaLog = -1; }, " Mode is set to  NMEA LOG"},
      {"space", [](station::World& w) { w.settings.SpaceMode = -1; }, " Mode is set to  SPACE"},
      {"space_success",
       [](station::World& w) {
         w.settings.SpaceMode = -1;
         // SpaceMode alone shows SPACE; this flag on top of it turns the tail into SUCCESS.
         w.tx.SpaceRelayed = true;
       },
       " Mode is set to  SUCCESS"},
      {"autospace", [](station::World& w) { w.settings.AutoSpace = -1; }, " Mode is set to  AUTO!"},
      {"grid",
       [](station::World& w) {
         w.settings.GridFormat = -1;
         w.tx.GridLocator = "FM18lw";
       },
       " Mode is set to  GS=FM18lw"},
      {"alternate_net", [](station::World& w) { w.settings.AltNetTo = "KITtst"; },
       " Mode is set to  KITtst"},
      {"the_last_that_holds_wins",
       [](station::World& w) {
         // Printing changes the head to PRINT, and one tail follows it. Both VicinityOff and
         // ZipLanMode are set, yet ZipLan is shown, so the order of the checks in the step
         // matters.
         w.settings.PrintMode = 8;
         w.settings.VicinityOff = -1;
         w.settings.ZipLanMode = -1;
       },
       "PRINTZipLan"},
      {"meteor_scatter",
       [](station::World& w) {
         w.settings.MeteorScatterMode = -1;
         w.tx.MscatterSector = 2;
         w.tx.MscatterDuty = 10;
       },
       "MScat Sectr 2 10% Secs 07"},
  };
  for (const auto& c : cases) {
    platform::NullPort* port = nullptr;
    auto w = OnTheAir(port);
    // The meteor scatter row depends on this: its "Secs 07" is the second of the clock at the
    // refresh.
    w->clock().Sleep(7);  // 10:00:07
    c.set(*w);
    StatusBoxRefresh(*w);
    std::string area = station::RTrim(Row(*w, 2).substr(53, 27));
    EXPECT_EQ(area, c.shown) << c.name;
    // An empty expectation means nothing was drawn, so there is no colour to check.
    if (*c.shown) {
      EXPECT_EQ(w->screen().ColourAt(2, 55), 15) << c.name;
    }
  }
}

// Live objects at stations 3 and 7 of ten.
struct Netcon : ::testing::Test {
  std::unique_ptr<station::World> w = testing::TncWorld();
  void SetUp() override {
    w->stations.StationCount = 10;
    // Records count their characters from 1 and the mark is character 11. Even the longest name
    // here, "N0ONE-10" with two blanks, fills 10, so stations without a mark have none by
    // accident. Counting starts at station 1 because record 0 is the own station.
    for (int i = 1; i <= 10; ++i) w->stations.record[i] = "N0ONE-" + std::to_string(i) + "  ";
    w->stations.record[3].SetAt(11, '*');
    w->stations.record[7].SetAt(11, '*');
    w->pages.NetconPeriod = 30;
    // One second more than the period of 30, so the first step of each test is due.
    w->tx.LastNetconTime = w->Now() - 31;
  }
};

TEST_F(Netcon, SendsTheNextLiveObjectFromTheIndex) {
  w->pages.NetconIndex = 4;
  const float before = w->Now();
  EXPECT_EQ(NetconStep(*w), 7);
  // The index moves on by one from where it stood, not past the station sent: the search from 4
  // found 7, but the next one starts at 5.
  EXPECT_EQ(w->pages.NetconIndex, 5);
  // The send itself waits a moment for the transmitter.
  EXPECT_GE(w->tx.LastNetconTime, before);
  EXPECT_LE(w->tx.LastNetconTime, w->Now());
  // Not again before the period has passed.
  w->clock().Sleep(29);
  // A step that is not due returns -1 and must leave the index alone, or stations would be skipped
  // while waiting.
  EXPECT_EQ(NetconStep(*w), -1);
  EXPECT_EQ(w->pages.NetconIndex, 5);
}

TEST_F(Netcon, WrapsToTheFirstStationPastTheLast) {
  w->pages.NetconIndex = 10;
  EXPECT_EQ(NetconStep(*w), 3);
  // 10 + 1 lies past the last station, so the index returns to 1, not to 0, which would switch the
  // cycle off.
  EXPECT_EQ(w->pages.NetconIndex, 1);
}

// Index 0 is the off state. The fixture has live objects and a period that has run out, so the
// index is the sole reason nothing goes out, and the step must not advance it.
TEST_F(Netcon, OffSendsNothing) {
  w->pages.NetconIndex = 0;
  EXPECT_EQ(NetconStep(*w), -1);
  EXPECT_EQ(w->pages.NetconIndex, 0);
}

TEST(NetconCycle, GoesOnAcrossMidnight) {
  // Built without the fixture, because the clock has to start just after midnight, at 00:00:10.
  station::World w(platform::HeadlessDevices({2024, 5, 5, 0, 0, 10}));
  w.stations.StationCount = 1;
  w.stations.record[1] = "N0ONE-1   *";
  w.pages.NetconIndex = 1;
  w.pages.NetconPeriod = 15;
  // Times are seconds of the day, so the plain difference is 10 - 86390 = -86380. A day of 86400 s
  // must be added to get the 20 s that exceed the period of 15.
  w.tx.LastNetconTime = 86390;  // 23:59:50, 20 s ago
  EXPECT_EQ(NetconStep(w), 1);
}

}  // namespace
}  // namespace kite::transmit
