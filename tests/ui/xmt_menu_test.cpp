// The XMT menu and what it opens: the query menu, and the own status and position questions,
// driven by keys and read from what reaches the TNC port.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "station/basic.h"
#include "support/station_world.h"
#include "tnc/tnc_world.h"
#include "ui/menus/menus.h"
#include "ui/menus/query_menu.h"
#include "ui/mscatter_entry.h"
#include "ui/position_entry.h"
#include "ui/status_entry.h"

namespace kite::ui {
namespace {

// Runs the transmit and query menus and the entry dialogues on a simulated world and compares what
// they leave in its state and on a NullPort. A test builds a Station, queues the keys before the
// call that reads them, then checks the result. Sent returns what was written since its last call,
// so a call whose result is dropped just moves that mark forward. The query menu stores its text,
// and a later Housekeeping pass writes it out.
struct Station {
  std::unique_ptr<station::World> w = testing::TncWorld();
  platform::NullPort* port = testing::AttachNullPort(*w);
  std::size_t seen = 0;
  explicit Station(const std::string& keys = "") {
    w->stations.record[0] = "KX1DEM    @010000z3858.80N/07628.80W-Home";
    w->status.line[0] = "KX1DEM    011200 >011700zOn the air";
    w->display.DisplayMode = " MP";
    station::RebuildTimeStamps(*w);
    Keys(keys);
  }
  void Keys(const std::string& keys) {
    dynamic_cast<platform::ScriptKeyboard&>(*w->dev.keyboard).Type(keys);
  }
  std::vector<std::string> Sent() {
    std::string all = port->written();
    auto lines = testing::WrittenLines(all.substr(seen));
    seen = all.size();
    return lines;
  }
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(QueryMenu, LeavesEachQueryForTheNextHousekeepingStep) {
  // Addressees are upper-cased and padded to nine columns, so skx2abc picks S and then gives
  // ":KX2ABC   :". In heard_other the second answer is the station asked about, and in no_entry a
  // key outside the menu gives the same text as A.
  struct Case {
    const char* name;
    const char* keys;
    const char* text;
  } cases[] = {
      {"area_vhf", "R<Enter>", "?KITE? 38.98,-76.483, 64"},
      {"area_radius", "R100<Enter>", "?KITE? 38.98,-76.483, 100"},
      {"position", "PKX2ABC<Enter>", ":KX2ABC   :?KITEP }4b"},
      {"status", "Skx2abc<Enter>", ":KX2ABC   :?KITES }4b"},
      {"heard_other", "HKX2ABC<Enter>kx3def<Enter>", ":KX2ABC   :?KITEH KX3DEF    }4b"},
      {"trace", "TKX2ABC<Enter>", ":KX2ABC   :?KITET }4b"},
      {"everything", "AKX2ABC<Enter>", ":KX2ABC   :?KITE? }4b"},
      {"no_entry", "XKX2ABC<Enter>", ":KX2ABC   :?KITE? }4b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.keys);
    auto& w = *s.w;
    // Cursor longitude counts west as positive, while the query text has it negative: 76.48333
    // becomes -76.483.
    w.map.CursorLat = 38.98333f;
    w.map.CursorLon = 76.48333f;
    // Directed queries end in } and this number, giving }4b; the two area queries carry none.
    w.msg.LastMsgNumber = "4b";
    // Even with XmtEnable at 0 the pending query goes out, and the exact comparison below shows
    // that it goes alone.
    w.settings.XmtEnable = 0;
    QueryMenu(w);
    EXPECT_TRUE(w.tx.QueryPending);
    EXPECT_EQ(w.tx.QueryText, c.text);
    EXPECT_TRUE(s.Sent().empty()) << "the menu itself sends nothing";
    app::Housekeeping(w);
    EXPECT_EQ(s.Sent(), std::vector<std::string>{c.text});
    EXPECT_FALSE(w.tx.QueryPending);
  }
}

TEST(QueryMenu, AGatedPathAsksOneStationAndTheLastOneIsTheDefault) {
  Station s("RKX2ABC<Enter>");
  auto& w = *s.w;
  // With GATE in the path the R entry takes a callsign instead of a radius and addresses its
  // ?KITE? to that station. No message number is set here, so the text ends in a bare }.
  w.tnc.TncPath = " VIA RELAY,GATE,WIDE";
  QueryMenu(w);
  EXPECT_EQ(w.tx.QueryText, ":KX2ABC   :?KITE? }");
  EXPECT_EQ(w.tx.LastQueried, "KX2ABC");
  // The next directed query offers the station asked last.
  s.Keys("P<Enter>");
  QueryMenu(w);
  EXPECT_EQ(w.tx.QueryText, ":KX2ABC   :?KITEP }");
  // On HF the area's radius starts at 4096 miles.
  w.tnc.TncPath = " VIA WIDE";
  w.settings.HfMode = -1;
  s.Keys("R<Enter>");
  QueryMenu(w);
  EXPECT_EQ(w.tx.QueryText, "?KITE? 0, 0  , 4096");
}

TEST(XmtMenu, EachEntrySendsAtOnce) {
  struct Case {
    const char* name;
    const char* keys;
    const char* line;  // a line that must be among those sent
  } cases[] = {
      {"status", "S", ">011700zOn the air"},    {"posit", "P", "=3858.80N/07628.80W-Home"},
      {"all", "A", "=3858.80N/07628.80W-Home"}, {"cq", "C", "Ping! CQ"},
      {"last_ack", "L", ":KX2ABC   :ack4b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.keys);
    auto& w = *s.w;
    w.msg.LastAck = ":KX2ABC   :ack4b";
    w.clock().Sleep(20);  // clear of the 8-second rule
    XmtMenu(w);
    EXPECT_TRUE(Has(s.Sent(), c.line));
    // The command sent what it was asked to; the next beacon pass keeps to the schedule.
    w.tx.NextStatusTime = w.tx.NextPositTime = w.Now() + 600;
    w.clock().Sleep(5);
    // Drops what the command wrote, so that the next Sent holds the housekeeping pass alone.
    s.Sent();
    app::Housekeeping(w);
    EXPECT_EQ(s.Sent(), std::vector<std::string>{});
  }
}

TEST(XmtMenu, QueryEntryLeavesTheQueryAndTooRapidCommandsWait) {
  Station s("QR<Enter>");
  auto& w = *s.w;
  w.map.CursorLat = 38.98333f;
  w.map.CursorLon = 76.48333f;
  w.clock().Sleep(20);
  XmtMenu(w);
  EXPECT_EQ(w.tx.QueryText, "?KITE? 38.98,-76.483, 64");
  EXPECT_TRUE(w.tx.QueryPending);
  // Three seconds later the next command is held back.
  w.clock().Sleep(3);
  s.Keys("C");
  s.Sent();
  XmtMenu(w);
  EXPECT_FALSE(Has(s.Sent(), "Ping! CQ"));
  // The prompt counts down from the eight-second spacing: 8 - 3 = 5 seconds left.
  EXPECT_NE(
      w.screen().RowText(w.display.PromptRow).find(" Transmitting too rapidly.  (Wait 5 secs)..."),
      std::string::npos);
}

TEST(EnterStatus, ANewTextGoesOutNowWithAShortPeriod) {
  Station s("Back at 5 pm<Enter>");
  auto& w = *s.w;
  w.tx.StatusPeriod = 900;
  // With the status due 800 seconds ahead, it can go out five seconds later only if EnterStatus
  // has brought its time forward.
  w.tx.NextStatusTime = w.Now() + 800;
  EnterStatus(w);
  const std::string status = ">" + w.time.ZuluStamp + "Back at 5 pm";
  EXPECT_EQ(w.status.line[0].Trimmed(), "KX1DEM    " + w.time.LocalStamp + status);
  EXPECT_EQ(w.tx.StatusPeriod, 8);
  EXPECT_EQ(w.tx.NextStatusTime, w.Now());
  w.clock().Sleep(5);
  s.Sent();
  app::Housekeeping(w);
  EXPECT_TRUE(Has(s.Sent(), status));
}

TEST(EnterStatus, EmptyOrLockedKeepsTheStatus) {
  struct Case {
    const char* name;
    const char* keys;
    float locked;
  } cases[] = {{"empty", "<Enter>", 0},
               {"n_clears_the_answer", "N<Enter>", 0},
               {"locked", "Gone<Enter>", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.keys);
    s.w->settings.Locked = c.locked;
    EnterStatus(*s.w);
    EXPECT_EQ(s.w->status.line[0].Trimmed(), "KX1DEM    011200 >011700zOn the air");
    // Nothing in this test sets the period, so 300 is the starting value; an accepted text would
    // have made it 8.
    EXPECT_EQ(s.w->tx.StatusPeriod, 300);
  }
}

TEST(EnterOwnPosition, TheAnswerBecomesTheOwnPosition) {
  // An empty answer keeps the old part. A short one leaves blanks, so 39 becomes "39  .  N", and a
  // view range of 64 blanks the decimals, so 3858.80N becomes "3858.  N".
  struct Case {
    const char* name;
    float range;
    const char* keys;
    const char* field;
  } cases[] = {
      {"as_it_was", 1, "<Enter><Enter>", "3858.80N/07628.80W"},
      {"new_latitude", 1, "3901.25N<Enter><Enter>", "3901.25N/07628.80W"},
      {"short_answers_keep_the_blanks", 1, "39<Enter>077<Enter>", "39  .  N/077  .  W"},
      {"wide_view_blanks_digits", 64, "<Enter><Enter>", "3858.  N/07628.  W"},
      {"bad_then_good", 1, "3858.80X<Enter><Enter>3858.80N<Enter><Enter>", "3858.80N/07628.80W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Station s(c.keys);
    s.w->map.ViewRange = c.range;
    EnterOwnPosition(*s.w);
    // The callsign takes columns 1 to 10 and @010000z columns 11 to 18, so the position starts at
    // 19 and runs for 8 + 1 + 9 = 18 columns.
    EXPECT_EQ(s.w->stations.record[0].Cols(19, 18), c.field);
  }
}

TEST(MscatterSetup, HeadingPowerAndTextBecomeTheStatus) {
  Station s("270<Enter>400<Enter>QRV<Enter>10<Enter><Enter>");
  auto& w = *s.w;
  MscatterSetup(w);
  EXPECT_EQ(w.settings.MeteorScatterMode, -1);
  EXPECT_EQ(w.rx.PathLimit, 4);
  EXPECT_EQ(w.status.line[0].Trimmed(), "KX1DEM    " + w.time.LocalStamp + ">011700zQRV^R2");
  EXPECT_EQ(w.tx.MscatterDuty, 10);
  // The position in Station's own record is 38.98 N 76.48 W, north of 38 and east of 95.
  EXPECT_EQ(w.tx.MscatterSector, 1) << "north-east of 38 N 95 W";
  EXPECT_EQ(w.settings.UnprotoPath, "");
  EXPECT_EQ(w.tnc.TncPath, "");
}

}  // namespace
}  // namespace kite::ui
