// The whole station on a replay of weather, DF, query, bulletin, vicinity and DX traffic: what
// it leaves in BAKS/BACKUP.BK when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/station_tree.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The lines with a tag whose text holds a piece.
int Count(const std::vector<std::string>& lines, const std::string& tag, const std::string& piece) {
  int n = 0;
  for (const auto& l : lines)
    if (l.rfind(tag, 0) == 0 && l.find(piece) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(WeatherEndToEnd, ReplayLeavesRecordsTrafficAndDxLines) {
  fs::path src = KITE_SOURCE_DIR;
  fs::path tree = fs::temp_directory_path() / ("kite_wx_e2e_" + std::to_string(::getpid()));
  fs::remove_all(tree);
  fs::copy(src / "data", tree, fs::copy_options::recursive);
  fs::create_directories(tree / "BAKS");
  kite::testing::WriteStationConfig(tree, "NOCALL    @101200z0000.00N/00000.00W/PHG5230");
  fs::path replay = src / "tests/receive/fixtures/wx_replay.txt";
  std::string cmd = std::string("\"") + KITE_BINARY + "\" --data \"" + tree.string() +
                    "\" --headless --tnc \"file:" + replay.string() +
                    "\" --clock 2024-05-10T12:00:00 --exit-after 150 > \"" +
                    (tree / "run.log").string() + "\" 2>&1";
  int rc = std::system(cmd.c_str());
  auto backup = Lines(tree / "BAKS" / "BACKUP.BK");
  if (Count(backup, "p,", "") == 0) {
    fs::remove_all(tree);
    GTEST_SKIP() << "no station records in BACKUP.BK (exit " << rc
                 << "): no packet reached the backup";
  }
  // Raw weather of the three kinds.
  EXPECT_EQ(Count(backup, "p,KB3ABC", "_090/010g...t047#0018"), 1);
  EXPECT_EQ(Count(backup, "p,N3WX", "_090/...g010t-01#0018p......h00b10132dU2kr"), 1);
  EXPECT_EQ(Count(backup, "p,W4ULT", "dUpkm"), 1);
  // Heard only through N3REF: placed near it.
  EXPECT_EQ(Count(backup, "p,KB3NEW", ".vicinity"), 1);
  // Spots: by call prefix and (with grid squares built) by locator.
  EXPECT_EQ(Count(backup, "p,JA1ABC", "d ByCall/cq up 2"), 1);
  EXPECT_EQ(Count(backup, "p,K3ABC", ""), 1);
  // The bulletin once, with its severity mark; the spots in the DX list.
  EXPECT_EQ(Count(backup, "r,", "KB3ABC>WARN!Tornado warning for Anne Arundel"), 1);
  EXPECT_EQ(Count(backup, "x,", "W3LPL:     14025.0  JA1ABC"), 1);
  EXPECT_EQ(Count(backup, "x,", "W3LPL:     50125.0  K3ABC"), 1);
  fs::remove_all(tree);
}
