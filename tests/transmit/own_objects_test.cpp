// The own objects on the air: the form each mark goes out in, the switches that hold them
// back, the decaying timer and its hand-back at the longest period, the position markers and
// the resource line.
#include "transmit/own_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receive/dx_spots.h"
#include "receive/station_update.h"
#include "station/station_table.h"
#include "station/time_stamps.h"
#include "support/station_world.h"
#include "tnc/tnc_world.h"
#include "transmit/beacons.h"

namespace kite::transmit {
namespace {

// Records have fixed columns counted from 1: the name in 1 to 9, the mark at 11, the time stamp
// from 12, the position from 19, the symbol at 37, and the extension or comment from 38. The tests
// below address them by these numbers.
const std::string kOwn = "KX1DEM-9  @010000z3858.80N/07628.80W>000/000Home";
// Padded to the full nine characters of a name; the packet on the air carries the blanks too.
const std::string kObject = "FLOOD1   ";
const std::string kBody = "141000z3859.00N/07629.00W/Road closed";

// A station with its port and, unless the mark is a blank, one object. It is the first station
// added, so the tests find it at index 1.
struct Station {
  std::unique_ptr<station::World> w = testing::TncWorld();
  // Declared after the world because its initialiser uses it; members are initialised in the order
  // they are declared.
  platform::NullPort* port = testing::AttachNullPort(*w);
  std::size_t seen = 0;
  explicit Station(char mark = '+') {
    w->stations.record[0] = kOwn;
    station::RebuildTimeStamps(*w);
    if (mark != ' ') Add(kObject, mark);
  }
  int Add(const std::string& name, char mark) {
    int k = station::FindOrAddStation(*w, name);
    w->stations.record[k] = name + " " + std::string(1, mark) + kBody;
    w->stations.interval[k] = 5;
    // Due from this moment on, so the first step after a short sleep may send it.
    w->stations.nextTime[k] = w->Now();
    return k;
  }
  // The object packets written since the last look.
  std::vector<std::string> Sent() {
    // Each call returns what was written since the previous one, so a test that calls it twice
    // does not see a packet again. Lines that do not begin with ';', such as commands to the TNC,
    // are dropped.
    std::string all = port->written().substr(seen);
    seen = port->written().size();
    std::vector<std::string> out;
    for (const auto& l : testing::WrittenLines(all))
      if (!l.empty() && l[0] == ';') out.push_back(l);
    return out;
  }
  // The mode letter X marks a send as asked for by the operator. It is cleared afterwards so that
  // later sends in the same test follow the schedule again.
  void Forced(void (*send)(station::World&)) {
    w->tx.ModeLetter = "X";
    send(*w);
    w->tx.ModeLetter.clear();
  }
};

// The mark '+' is this station's own note that it is responsible for the object, and it is
// replaced by '*' on the air. A killed object keeps its '_'. Objects with '*' in the table belong
// to others and are not sent from here.
TEST(SendObjects, EachMarkGoesOutInItsForm) {
  struct Case {
    const char* name;
    char mark;
    const char* sent;  // empty: nothing goes out
  } cases[] = {
      {"live_is_sent_as_anybodys", '+', ";FLOOD1   *141000z3859.00N/07629.00W/Road closed"},
      {"killed_is_sent_killed", '_', ";FLOOD1   _141000z3859.00N/07629.00W/Road closed"},
      {"heard_is_not_scheduled_here", '*', ""},
      {"station_is_not_an_object", '@', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.mark);
    s.w->clock().Sleep(5);
    SendObjects(*s.w);
    std::vector<std::string> want;
    if (*c.sent) want.push_back(c.sent);
    // Whole lists are compared, so an extra packet fails as well as a missing one.
    EXPECT_EQ(s.Sent(), want);
  }
}

// The two switches differ in strength: a forced send gets past XmtEnable, but not past UplinksOn.
TEST(SendObjects, SwitchesHoldThemBack) {
  struct Case {
    const char* name;
    float uplinks, xmt;
    bool forced;
    bool sent;
  } cases[] = {
      {"due", -1, -1, false, true},
      {"uplinks_off", 0, -1, false, false},
      {"uplinks_off_even_forced", 0, -1, true, false},
      {"transmit_off", -1, 0, false, false},
      {"transmit_off_but_forced", -1, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s;
    s.w->tx.UplinksOn = c.uplinks;
    s.w->settings.XmtEnable = c.xmt;
    s.w->clock().Sleep(5);
    if (c.forced)
      s.Forced(SendObjects);
    else
      SendObjects(*s.w);
    EXPECT_EQ(s.Sent().size(), c.sent ? 1u : 0u);
  }
}

TEST(SendObjects, NotDueBeforeItsTimeButForcedAtOnceWithoutTouchingTheSchedule) {
  Station s;
  auto& t = s.w->stations;
  const float due = s.w->Now() + 100;
  t.nextTime[1] = due;
  SendObjects(*s.w);
  EXPECT_TRUE(s.Sent().empty());
  // A pass that sends nothing still has an effect: it records the earliest due time, which the
  // status box counts down to.
  EXPECT_FLOAT_EQ(s.w->tx.NextObjectTime, t.nextTime[1]) << "the earliest due within 600 s";
  s.Forced(SendObjects);
  EXPECT_EQ(s.Sent().size(), 1u);
  // A scheduled send lengthens the interval and sets a new due time. A forced one must leave both
  // as they were, here 5 and 100 s ahead.
  EXPECT_EQ(t.interval[1], 5);
  EXPECT_FLOAT_EQ(t.nextTime[1], due);
}

// The housekeeping step every 5 s for `seconds`: the times at which the object went out.
std::vector<float> SendTimes(Station& s, float seconds) {
  std::vector<float> times;
  float start = s.w->Now();
  while (s.w->Now() - start < seconds) {
    s.w->clock().Sleep(5);
    SendObjects(*s.w);
    // The time is read after the send, so it includes any wait inside it. Times count from the
    // start of this call, not from the start of the test.
    for (std::size_t n = s.Sent().size(); n > 0; --n) times.push_back(s.w->Now() - start);
  }
  return times;
}

TEST(SendObjects, PeriodGrowsAfterEachSendUpToThePathsLimit) {
  Station s;
  std::vector<float> times = SendTimes(s, 7200);
  ASSERT_GE(times.size(), 8u);
  EXPECT_LE(times[0], 6) << "sent within one housekeeping step";
  // Just the early gaps are compared. Once the period has reached its limit the gaps are about
  // equal and no longer grow.
  for (std::size_t i = 2; i < 5; ++i)
    EXPECT_GT(times[i] - times[i - 1], times[i - 1] - times[i - 2]);
  // The default path's two hops hold the period at 900 s; that is below the longest period, so
  // the object stays this station's and goes on being sent.
  EXPECT_EQ(s.w->stations.interval[1], 900);
  EXPECT_EQ(s.w->stations.record[1].At(11), '+');
  // The object is looked at every 5 s, so a send can come up to a step late, plus the time the
  // send itself takes.
  EXPECT_NEAR(times.back() - times[times.size() - 2], 900, 7) << "a housekeeping step apart";
}

// Reaching MaxPeriod ends this station's responsibility: the mark becomes '*', which is not
// scheduled here. The path sets a limit of its own, so the default path stops at 900 s and never
// gets there, while the longer path reaches 1800 s. With MaxPeriod at 600 the short path is
// enough.
TEST(SendObjects, HandedBackWhenThePeriodReachesTheLongest) {
  struct Case {
    const char* name;
    const char* path;
    float max_period;
    char mark;
  } cases[] = {
      {"four_hops_reach_1800", " VIA RELAY,WIDE3-3", 1800, '+'},
      {"one_hop_and_600_longest", "", 600, '+'},
      {"killed_too", " VIA RELAY,WIDE3-3", 1800, '_'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.mark);
    s.w->settings.UnprotoPath = c.path;
    s.w->tnc.TncPath = c.path;
    s.w->settings.MaxPeriod = c.max_period;
    std::vector<float> times = SendTimes(s, 4 * 3600);
    EXPECT_EQ(s.w->stations.record[1].At(11), '*');
    EXPECT_EQ(s.w->stations.interval[1], c.max_period);
    // Nothing goes out after the hand-back.
    float last = times.back();
    // Two more of the longest periods leave room for at least one send, if the object were still
    // scheduled.
    EXPECT_TRUE(SendTimes(s, 2 * c.max_period).empty()) << "last sent at " << last;
  }
}

// The stem is the three characters before the dash: in KX1DEM-9 the dash is at 7, which gives DEM.
// A dash at 3, as in K1-A, leaves too few, so the first blank at 5 is used and gives "1-A". With
// neither, the last three of the nine are taken, FGH.
TEST(SavePosMarker, KeyIsTheCallsStemAndARunningNumber) {
  struct Case {
    const char* name;
    const char* own;
    const char* first;
    const char* second;
  } cases[] = {
      {"dash_at_7", "KX1DEM-9", "DEM1", "DEM2"},
      {"no_dash", "KX1DEM", "DEM1", "DEM2"},
      {"dash_at_5", "W1AB-12", "1AB1", "1AB2"},
      {"dash_too_early_uses_blank", "K1-A", "1-A1", "1-A2"},
      {"full_call_without_blank", "AB1CDEFGH", "FGH1", "FGH2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(' ');
    s.w->stations.record[0].Put(1, c.own, 9);
    EXPECT_EQ(MarkerKey(*s.w), c.first);
    // Asking for a key uses up its number, so a second call with nothing changed gives the next
    // one.
    EXPECT_EQ(MarkerKey(*s.w), c.second);
  }
}

TEST(SavePosMarker, CopiesTheOwnReportAtRestAndAnUplinkedOneGoesOut) {
  Station s(' ');
  s.w->stations.record[0].Put(38, "045/030Home", 11);
  // The two characters go between name and body, with the mark in column 11. The update function
  // is passed in and the result is the index of the marker's record.
  int fixed = SavePosMarker(*s.w, " *", receive::UpdateStation);
  int sent = SavePosMarker(*s.w, " +", receive::UpdateStation);
  const auto& t = s.w->stations;
  // The marker keeps the course 045 but has speed 000, since it stands where the station was.
  EXPECT_EQ(t.record[fixed].Trimmed(), "DEM1      *010000z3858.80N/07628.80W>045/000Home");
  EXPECT_EQ(t.record[sent].Trimmed(), "DEM2      +010000z3858.80N/07628.80W>045/000Home");
  s.w->clock().Sleep(5);
  SendObjects(*s.w);
  // The '*' marker stays in the table, and just the '+' one is transmitted, with its mark changed
  // like that of other own objects.
  EXPECT_EQ(s.Sent(), std::vector<std::string>{";DEM2     *010000z3858.80N/07628.80W>045/000Home"});
}

TEST(SavePosMarker, OnlyACourseAndSpeedExtensionLosesItsSpeed) {
  struct Case {
    const char* name;
    const char* extension;
    const char* kept;
  } cases[] = {
      {"course_speed", "088/036Run", "088/000Run"},
      {"power_height_gain", "PHG5230Home", "PHG5230Home"},
      {"comment_only", "Home station", "Home station"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(' ');
    // Column 38 holds either an extension or plain comment text, so the copy has to recognise the
    // course/speed form before it blanks three digits.
    s.w->stations.record[0].Put(38, c.extension);
    int k = SavePosMarker(*s.w, " *", receive::UpdateStation);
    EXPECT_EQ(station::RTrim(s.w->stations.record[k].From(38)), c.kept);
  }
}

TEST(SendResource, GoesToItsOwnDestinationAndIsSentAgainOnceKept) {
  Station s(' ');
  std::string line = ResourceLine(*s.w, "Net Hall", "146.520", "Sat 10am", "Simplex", "Ops");
  // The fields are padded to fixed columns and the frequency moves ahead of the name, unlike in
  // the argument list.
  EXPECT_EQ(line, "KX1DEM-9 >146.520   Net Hall     Sat 10am  Simplex              Ops   ");
  s.w->settings.AltNetTo = "";
  SendResource(*s.w, line);
  std::vector<std::string> lines = testing::WrittenLines(s.port->written());
  auto at = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // The destination is switched to RESORC, the line is sent, and the usual destination is put
  // back. The order matters: other packets would go to RESORC if the last command were missing. A
  // line not found gives -1, which fails the chain.
  int resorc = at("UN RESORC"), dx = at("DX de KX1DEM-9 >146.520"), back = at("UN KITtfc");
  EXPECT_GE(resorc, 0);
  EXPECT_GT(dx, resorc);
  EXPECT_GT(back, dx);
  EXPECT_EQ(s.w->settings.AltNetTo, "");
  // XMT Resource sends the kept line again.
  receive::KeepResourceLine(*s.w, line);
  // The search starts here, as the first sending would otherwise satisfy it.
  std::size_t before = s.port->written().size();
  SendResource(*s.w);
  EXPECT_NE(s.port->written().find("DX de KX1DEM-9 >146.520", before), std::string::npos);
}

}  // namespace
}  // namespace kite::transmit
