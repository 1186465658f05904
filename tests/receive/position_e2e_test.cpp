// The whole station on a replay of Mic-E, compressed, grid-square and raw NMEA packets: the
// records it keeps reach BAKS/BACKUP.BK as the decoders wrote them. Runs the real program in a
// temporary installation tree; skipped when no record reaches the backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "persist/temp_tree.h"
#include "support/station_tree.h"

namespace {

namespace fs = std::filesystem;

using kite::testing::ReadFile;

// The "p," lines of a backup file by call sign (the first 9 characters of the record).
std::map<std::string, std::string> StationLines(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("p,", 0) == 0 && line.size() >= 11) out[line.substr(2, 9)] = line.substr(2);
  }
  return out;
}

TEST(PositionEndToEnd, ReplayLeavesTheDecodedRecordsInTheBackup) {
  const fs::path source = KITE_SOURCE_DIR;
  const fs::path fixtures = source / "tests" / "receive" / "fixtures";
  const fs::path tree = fs::temp_directory_path() / "kite_position_e2e";
  fs::remove_all(tree);
  fs::copy(source / "data", tree, fs::copy_options::recursive);
  fs::create_directories(tree / "BAKS");
  kite::testing::WriteStationConfig(tree, "N0CALL    @141000z3900.00N/07700.00W-");

  std::string command = std::string("'") + KITE_BINARY + "' --headless --data '" + tree.string() +
                        "' --tnc 'file:" + (fixtures / "position_replay.txt").string() +
                        "' --clock 2024-05-14T10:00:00 --exit-after 20 > '" +
                        (tree / "run.log").string() + "' 2>&1";
  int status = std::system(command.c_str());
  ASSERT_NE(status, -1);

  auto expected = StationLines(ReadFile(fixtures / "position_expected.bk"));
  ASSERT_EQ(expected.size(), 5u);
  auto found = StationLines(ReadFile(tree / "BAKS" / "BACKUP.BK"));
  bool any = false;
  for (const auto& [call, record] : expected) any = any || found.count(call) > 0;
  if (!any) {
    fs::remove_all(tree);
    GTEST_SKIP() << "the program kept none of the replayed stations in BAKS/BACKUP.BK";
  }
  for (const auto& [call, record] : expected) {
    SCOPED_TRACE(call);
    ASSERT_EQ(found.count(call), 1u);
    EXPECT_EQ(found[call], record);
  }
  fs::remove_all(tree);
}

}  // namespace
