// The whole program, headless: 32 000 status packets each asking for a word in Morse. The
// tones do not pile up in memory, and the sound file of the run is written as it goes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace fs = std::filesystem;

namespace {

// Runs the station over `count` Morse status packets; its peak memory in kilobytes.
long RunOverMorsePackets(const fs::path& tree, int count, const std::string& seconds,
                         const std::vector<std::string>& more) {
  {
    std::ofstream f(tree / "morse.txt");
    for (int i = 0; i < count; ++i)
      f << "K" << i % 150 << "XY>KITE:>status %CQDX" << i << " and more\n";
  }
  std::vector<std::string> args = {KITE_BINARY,    "--headless",
                                   "--data",       tree.string(),
                                   "--tnc",        "file:" + (tree / "morse.txt").string(),
                                   "--clock",      "2024-03-15T12:00:00",
                                   "--exit-after", seconds};
  args.insert(args.end(), more.begin(), more.end());
  pid_t pid = kite::testing::StartProgram(args, kite::testing::EnvironmentWith({}));
  if (pid <= 0) return -1;
  int status = 0;
  rusage use{};
  if (::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return use.ru_maxrss;
}

fs::path MorseTree(const std::string& what) {
  fs::path tree = kite::testing::FreshTestDir(what);
  fs::create_directories(tree / "BAKS");
  kite::testing::WriteStationConfig(tree, "N0CALL    @151200z3900.00N/07700.00W-");
  return tree;
}

TEST(MorseMemory, ThirtyTwoThousandMorseStatusPacketsStayUnderThirtyMegabytes) {
  fs::path tree = MorseTree("morse_memory");
  long peak = RunOverMorsePackets(tree, 32000, "400000", {});
  ASSERT_GT(peak, 0);
  std::printf("peak memory %.1f MB\n", peak / 1024.0);
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer's shadow memory and quarantine are no measure of the station's own.
  (void)peak;
#else
  EXPECT_LT(peak, 30 * 1024);
#endif
  // Every packet was heard: the last one is the latest status.
  std::string backup = kite::testing::ReadFile(tree / "BAKS" / "BACKUP.BK");
  EXPECT_NE(backup.find("%CQDX31999 and more"), std::string::npos);
  fs::remove_all(tree);
}

TEST(MorseMemory, TheSoundFileIsWrittenAsTheRunGoes) {
  fs::path tree = MorseTree("morse_sound");
  fs::path wav = tree / "run.wav";
  ASSERT_GT(RunOverMorsePackets(tree, 20, "300", {"--sound", wav.string()}), 0);
  std::string sound = kite::testing::ReadFile(wav);
  ASSERT_GT(sound.size(), 44u);
  EXPECT_EQ(sound.substr(0, 4), "RIFF");
  std::uint32_t data = 0;
  for (int i = 0; i < 4; ++i)
    data |= static_cast<std::uint32_t>(static_cast<unsigned char>(sound[40 + i])) << (8 * i);
  EXPECT_EQ(data, sound.size() - 44);
  // Some of it is tone, not only silence.
  EXPECT_NE(sound.find(std::string("\x00\x20", 2), 44), std::string::npos);
  fs::remove_all(tree);
}

}  // namespace
