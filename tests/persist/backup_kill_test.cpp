// A station killed (SIGKILL) at any moment of its ending save: the backup is always the old
// file or the new one whole, and a replacement file left half-written does not outlive the
// next save.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace kite {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The old backup: the station without the fixture's last stations.
const std::string kOldFile =
    "c, 39 , 77 , 64 \r\nl,N0CALL    151200\r\n"
    "d,*K9OLD>KITE:\r\np,K9OLD     @151100z4000.00N/07500.00W-old\r\n"
    "n,N0CALL   \r\nn,K9OLD    !\r\n";

struct KillRun {
  fs::path tree, backup, fresh;
  std::vector<std::string> args;
  explicit KillRun(const std::string& what, const std::vector<std::string>& switches,
                   const std::function<void(station::World&)>& adjust = {}) {
    tree = testing::FreshTestDir(what);
    fs::create_directories(tree / "BAKS");
    testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-", 0, adjust);
    const std::string fixture = KITE_SOURCE_DIR "/tests/persist/fixtures/receive_replay.txt";
    backup = tree / "BAKS" / "BACKUP.BK";
    fresh = tree / "BAKS" / "BACKUP.BK.new";
    args = {KITE_BINARY,    "--headless",
            "--data",       tree.string(),
            "--tnc",        "file:" + fixture,
            "--clock",      "2024-03-15T12:00:00",
            "--exit-after", "60"};
    args.insert(args.end(), switches.begin(), switches.end());
  }
  ~KillRun() { fs::remove_all(tree); }

  // Runs the station `runs` times (KITE_KILL_RUNS), each killed at a random moment of a whole
  // run or just after it; `prepare` sets the files up before each run and
  // `check` looks at what the kill left. `run_seconds` is the time of a whole run.
  template <typename Prepare, typename Check>
  void Kills(double run_seconds, Prepare prepare, Check check, double from = 0.4) {
    int runs = 40;
    if (const char* n = std::getenv("KITE_KILL_RUNS")) runs = std::atoi(n);
    std::mt19937 rng(12345);
    // The save is the last thing a run does: the kills fall in its second half (from `from` of
    // the run) and just after.
    std::uniform_real_distribution<double> at(from * run_seconds, 1.1 * run_seconds);
    for (int i = 0; i < runs; ++i) {
      prepare();
      pid_t pid = testing::StartProgram(args, testing::EnvironmentWith({}));
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::duration<double>(at(rng)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      check(i);
    }
  }
  // The time of one whole run, in seconds.
  double TimedRun() {
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(testing::Run(args, 30), 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

TEST(BackupKill, TheBackupIsAlwaysTheOldOrTheNewFileWhole) {
  KillRun k("kill", {});
  const std::string& old_file = kOldFile;
  std::ofstream(k.backup, std::ios::binary) << old_file;
  double run_seconds = k.TimedRun();
  // The new backup: after a whole run over the fixture.
  std::string new_file = ReadFile(k.backup);
  ASSERT_NE(new_file, old_file);
  ASSERT_NE(new_file.find("p,K9OLD"), std::string::npos);

  int old_seen = 0, new_seen = 0, left_over = 0, runs = 0;
  k.Kills(
      run_seconds, [&] { std::ofstream(k.backup, std::ios::binary | std::ios::trunc) << old_file; },
      [&](int i) {
        std::string now = ReadFile(k.backup);
        ASSERT_TRUE(now == old_file || now == new_file) << "run " << i << ":\n" << now;
        (now == old_file ? old_seen : new_seen) += 1;
        left_over += fs::exists(k.fresh);
        ++runs;
      });
  std::printf("%d kills: %d old, %d new, %d with a replacement left over\n", runs, old_seen,
              new_seen, left_over);
  // Whatever a kill left behind, the next save leaves no replacement file.
  std::ofstream(k.fresh, std::ios::binary) << "half a save";
  ASSERT_EQ(testing::Run(k.args, 30), 0);
  EXPECT_FALSE(fs::exists(k.fresh));
  EXPECT_EQ(ReadFile(k.backup).find("half a save"), std::string::npos);
}

// A run that does not reload the backup ("/N") keeps it as BACKUP.OLD before replacing it: at
// every moment BACKUP.BK is the old or the new file whole, BACKUP.OLD the generation before or
// the old backup whole, and the new backup is never there without the old one kept.
TEST(BackupKill, TheKeptOldBackupIsWholeBeforeTheBackupIsReplaced) {
  KillRun k("kill_old", {"/N"});
  const fs::path kept = k.tree / "BAKS" / "BACKUP.OLD";
  const std::string older = "c, 40 , 75 , 64 \r\np,K9OLDER   @141100z4000.00N/07500.00W-older\r\n";
  auto prepare = [&] {
    std::ofstream(k.backup, std::ios::binary | std::ios::trunc) << kOldFile;
    std::ofstream(kept, std::ios::binary | std::ios::trunc) << older;
  };
  prepare();
  double run_seconds = k.TimedRun();
  std::string new_file = ReadFile(k.backup);
  ASSERT_EQ(ReadFile(kept), kOldFile);
  ASSERT_EQ(new_file.find("p,K9OLD"), std::string::npos) << "a run without the reload";

  int kept_seen = 0, new_seen = 0, runs = 0;
  k.Kills(
      run_seconds, prepare,
      [&](int i) {
        ++runs;
        std::string now = ReadFile(k.backup), old_now = ReadFile(kept);
        ASSERT_TRUE(now == kOldFile || now == new_file) << "run " << i << ":\n" << now;
        ASSERT_TRUE(old_now == older || old_now == kOldFile) << "run " << i << ":\n" << old_now;
        if (now == new_file) {
          ASSERT_EQ(old_now, kOldFile) << "run " << i << ": replaced before the old one was kept";
          ++new_seen;
        }
        kept_seen += old_now == kOldFile;
      },
      0.2);
  std::printf(
      "%d kills: %d before the old backup was kept, %d after, %d of them with the new one\n", runs,
      runs - kept_seen, kept_seen, new_seen);
}

// The files a save asked for by name writes besides the backup (the watch-point file, a named
// backup, the track history and the log), and those the ending's save writes with logging on:
// a kill at any moment leaves each of them absent or whole, never cut.
TEST(BackupKill, TheHistoryLogAndNamedFilesAreAbsentOrWhole) {
  KillRun k("kill_named", {}, [](station::World& w) { w.settings.LoggingOn = -1; });
  const fs::path keys = k.tree / "keys.txt";
  std::ofstream(keys, std::ios::binary) << "<wait 50>FST<Enter><wait 1>FSNAMED<Enter>";
  k.args.insert(k.args.end(), {"--keys", keys.string()});
  const std::vector<std::string> files = {"HSTS/TRAFFIC.HST", "BAKS/NAMED.BK", "HSTS/TK151200.HST",
                                          "LOGS/BL151200.LOG", "BAKS/BACKUP.BK"};
  auto prepare = [&] {
    for (const std::string& f : files) fs::remove(k.tree / f);
  };
  prepare();
  double run_seconds = k.TimedRun();
  std::map<std::string, std::string> whole;
  for (const std::string& f : files) {
    whole[f] = ReadFile(k.tree / f);
    ASSERT_FALSE(whole[f].empty()) << f;
  }
  ASSERT_NE(whole["HSTS/TK151200.HST"].find("AB1CD     "), std::string::npos);
  ASSERT_NE(whole["LOGS/BL151200.LOG"].find(">Net tonight 8pm"), std::string::npos);

  std::map<std::string, int> seen;
  int runs = 0;
  k.Kills(run_seconds, prepare, [&](int i) {
    ++runs;
    for (const std::string& f : files) {
      if (!fs::exists(k.tree / f)) continue;
      ASSERT_EQ(ReadFile(k.tree / f), whole[f]) << "run " << i << ": " << f << " cut";
      seen[f] += 1;
    }
  });
  std::printf("%d kills:", runs);
  for (const std::string& f : files) std::printf(" %s whole %d,", f.c_str(), seen[f]);
  std::printf("\n");
}

}  // namespace
}  // namespace kite
