// A station killed (SIGKILL) at any moment of its ending save: the backup is always the old
// file or the new one whole, and a replacement file left half-written does not outlive the
// next save.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

TEST(BackupKill, TheBackupIsAlwaysTheOldOrTheNewFileWhole) {
  fs::path tree = testing::FreshTestDir("kill");
  fs::create_directories(tree / "BAKS");
  testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
  const std::string fixture = KITE_SOURCE_DIR "/tests/persist/fixtures/receive_replay.txt";
  const fs::path backup = tree / "BAKS" / "BACKUP.BK";
  const fs::path fresh = tree / "BAKS" / "BACKUP.BK.new";
  const std::vector<std::string> args = {
      KITE_BINARY, "--headless",          "--data",       tree.string(), "--tnc", "file:" + fixture,
      "--clock",   "2024-03-15T12:00:00", "--exit-after", "60"};
  // The old backup: the station without the fixture's last stations; the new one: after a
  // whole run over it.
  std::string old_file =
      "c, 39 , 77 , 64 \r\nl,N0CALL    151200\r\n"
      "d,*K9OLD>KITE:\r\np,K9OLD     @151100z4000.00N/07500.00W-old\r\n"
      "n,N0CALL   \r\nn,K9OLD    !\r\n";
  std::ofstream(backup, std::ios::binary) << old_file;
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(testing::Run(args, 30), 0);
  double run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::string new_file = ReadFile(backup);
  ASSERT_NE(new_file, old_file);
  ASSERT_NE(new_file.find("p,K9OLD"), std::string::npos);

  int runs = 40;
  if (const char* n = std::getenv("KITE_KILL_RUNS")) runs = std::atoi(n);
  std::mt19937 rng(12345);
  // The save is the last thing a run does: the kills fall in its second half and just after.
  std::uniform_real_distribution<double> at(0.4 * run_seconds, 1.1 * run_seconds);
  int old_seen = 0, new_seen = 0, left_over = 0;
  for (int i = 0; i < runs; ++i) {
    std::ofstream(backup, std::ios::binary | std::ios::trunc) << old_file;
    pid_t pid = testing::StartProgram(args, testing::EnvironmentWith({}));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(at(rng)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::string now = ReadFile(backup);
    ASSERT_TRUE(now == old_file || now == new_file) << "run " << i << ":\n" << now;
    (now == old_file ? old_seen : new_seen) += 1;
    left_over += fs::exists(fresh);
  }
  std::printf("%d kills: %d old, %d new, %d with a replacement left over\n", runs, old_seen,
              new_seen, left_over);
  // Whatever a kill left behind, the next save leaves no replacement file.
  std::ofstream(fresh, std::ios::binary) << "half a save";
  ASSERT_EQ(testing::Run(args, 30), 0);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_EQ(ReadFile(backup).find("half a save"), std::string::npos);
  fs::remove_all(tree);
}

}  // namespace
}  // namespace kite
