// The messages page and the bulletin page in headless runs of the whole program: the backup of
// the station holds outgoing and received messages, so the start opens the messages page; the
// keys of a script then work on it. Rows are read from the screen dump, frames from the
// snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persist/backup.h"
#include "platform/devices.h"
#include "station/time_stamps.h"
#include "support/station_run.h"

namespace {

using kite::testing::ScreenRun;

const char* const kOwn = "N0CALL    @141000z3900.00N/07700.00W-";

// A backup of the station with these message lines, as the program saves it.
void WriteBackup(kite::testing::TempTree& tree, const std::vector<std::string>& outgoing,
                 const std::vector<std::string>& received) {
  kite::station::World b(kite::platform::HeadlessDevices({2024, 5, 14, 9, 0, 0}));
  b.DataDir = tree.root();
  kite::station::RebuildTimeStamps(b);
  b.stations.record[0] = kOwn;
  b.status.line[0] = "N0CALL    140900 ";
  b.map.CenterLat = 39;
  b.map.CenterLon = 77;
  b.map.ViewRange = 64;
  for (const auto& l : outgoing) b.msg.TxMsgTable[++b.msg.TxMsgCount] = l;
  for (const auto& l : received) b.msg.RxMsgTable[++b.msg.RxMsgCount] = l;
  std::filesystem::create_directories(tree.path("BAKS"));
  ASSERT_TRUE(kite::persist::SaveBackup(b, "BAKS\\BACKUP.BK"));
}

struct RowText {
  int row;
  const char* text;  // the whole row, trailing blanks removed
};

// A pixel row that is frame in colour 13 from x to the right edge (the ending's save notice
// stands at the left of the row under the window).
struct FrameEdge {
  int y, x = 0;
};

struct PageRunCase {
  const char* name;
  const char* keys;
  std::vector<RowText> rows;
  std::vector<FrameEdge> frames;
};

void PrintTo(const PageRunCase& c, std::ostream* os) { *os << c.name; }

class MessagePagesRun : public ::testing::TestWithParam<PageRunCase> {};

TEST_P(MessagePagesRun, ShowsItsRowsAndFrames) {
  const PageRunCase& c = GetParam();
  kite::testing::StationRunSetup setup;
  setup.own = kOwn;
  setup.replay.clear();  // a port that hears nothing
  // The outgoing lines go out at the first housekeeping steps, which holds the keys a while.
  setup.exit_after = 30;
  setup.prepare = [](kite::testing::TempTree& tree) {
    WriteBackup(tree,
                {"To N0BBB    :QSL on the net tonight{10}", "To N0CCC    :*ACK* meet at noon{11}",
                 "To N0DDD    :bring the antenna{12}", "To BLN1     :Club meeting Friday{13}",
                 "To REPLY    :away from the station"},
                {"N0BBB    :see you there{21}", "N0EEE    :are you on the net?{3}",
                 "N0FFF    :73 and thanks{7}"});
  };
  ScreenRun run = kite::testing::RunStation(c.keys, setup);
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.rgb.empty());
  std::string screen;
  for (const auto& row : run.rows) screen += row + "\n";
  SCOPED_TRACE(screen);
  for (const RowText& r : c.rows) EXPECT_EQ(run.Row(r.row), r.text) << "row " << r.row;
  for (const FrameEdge& f : c.frames)
    for (int x = f.x; x < 640; x += 23) EXPECT_EQ(run.ColourAt(x, f.y), 13) << x << "," << f.y;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MessagePagesRun,
    ::testing::Values(
        // Eight lines on 43 rows: the window starts at row 33, the outgoing frame ends on the
        // top pixels of row 38, the whole block on those of row 41.
        PageRunCase{"MessagesPageAtStart",
                    "<wait 6>",
                    {{2, "   MESSAGES TO/FROM YOU and MSGgroups ALL, CQ, QST, DOS"},
                     {4,
                      "KITE has one page for FROM/TO messages.  More msgs will be rejected.   "
                      "Use S to"},
                     {10, "is next xmission"},
                     {32, ""},
                     {33, "To N0BBB    :QSL on the net tonight"},
                     {34, "To N0CCC    :*ACK* meet at noon"},
                     {36, "To BLN1     :Club meeting Friday"},
                     {37, "To REPLY    :away from the station"},
                     {38, "Fm N0BBB    :see you there"},
                     {40, "Fm N0FFF    :73 and thanks"}},
                    {{32 * 8}, {37 * 8}, {40 * 8, 400}}},
        // K takes the oldest received message away; the window moves down a row and its old top
        // row is blank.
        PageRunCase{"KillTheOldestMessage",
                    "<wait 6>K<wait 1>",
                    {{33, ""},
                     {34, "To N0BBB    :QSL on the net tonight"},
                     {39, "Fm N0EEE    :are you on the net?"},
                     {40, "Fm N0FFF    :73 and thanks"}},
                    {{33 * 8}, {38 * 8}, {40 * 8, 400}}},
        // On 25 rows, five outgoing and three received lines start the window at row 15.
        PageRunCase{"MessagesPageOnTwentyFiveRows",
                    "<wait 6><F7><wait 2>R<wait 1>",
                    {{15, "To N0BBB    :QSL on the net tonight"},
                     {19, "To REPLY    :away from the station"},
                     {20, "Fm N0BBB    :see you there"},
                     {22, "Fm N0FFF    :73 and thanks"}},
                    {{14 * 14}, {19 * 14}, {22 * 14, 400}}},
        PageRunCase{"BulletinPage",
                    "<wait 6>B<wait 1>",
                    {{2, "   BULLETINS OF GENERAL INTEREST"},
                     {42, "To exclude all BLTN groups except selected ones, use INPUT-MY-BLNgrps"}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
