// The whole station against the TNC simulator on a real pty: the TNC goes away during traffic
// (killed) and a fresh one comes up on the same link; the station sets it up again and
// hears it within a few seconds of its return. A TNC that is not there at the start is told
// of and waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/tncsim_process.h"

namespace fs = std::filesystem;

namespace {

bool Answered(const kite::testing::TncSimProcess& sim) {
  for (const auto& l : sim.LogLines())
    if (l.rfind("TX ", 0) == 0 && l.find("::W") != std::string::npos &&
        l.find(":Dir=") != std::string::npos)
      return true;
  return false;
}

TEST(TncReturn, AReturningTncIsInitialisedAndHeardAgain) {
  fs::path tree = kite::testing::FreshTestDir("tnc_return");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z3900.00N/07700.00W/PHG5230");
  // A query every half second, each from a station of its own (one querier is answered once
  // in 30 s); the second TNC hears other stations than the first, so none is a copy.
  for (int part : {1, 2}) {
    std::ofstream t(tree / ("traffic" + std::to_string(part) + ".txt"));
    for (int i = 10; i < 99; ++i)
      t << "~wait 0.5\nW" << part << "Q" << i << ">KIT860::KX1OWN   :?KITED{" << i << "\n";
  }
  const std::string link = (tree / "tnc").string();
  auto extra = [&](int part) {
    return std::vector<std::string>{"--link", link, "--traffic",
                                    (tree / ("traffic" + std::to_string(part) + ".txt")).string()};
  };
  auto sim = std::make_unique<kite::testing::TncSimProcess>("return1", extra(1));
  ASSERT_FALSE(sim->device.empty());
  kite::testing::Child station = kite::testing::Spawn(
      {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", link, "--exit-after", "40"});
  ASSERT_GT(station.pid, 0);
  ASSERT_TRUE(kite::testing::WaitFor([&] { return Answered(*sim); }, 15));

  // The TNC dies during traffic; a fresh one (in command mode, unconfigured) takes its place.
  ::kill(sim->pid, SIGKILL);
  ::waitpid(sim->pid, nullptr, 0);
  sim->pid = -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  sim = std::make_unique<kite::testing::TncSimProcess>("return2", extra(2));
  ASSERT_FALSE(sim->device.empty());
  auto back = std::chrono::steady_clock::now();
  bool heard = kite::testing::WaitFor([&] { return Answered(*sim); }, 8);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - back).count();
  std::string seen;
  for (const auto& l : sim->LogLines()) seen += l + "\n";
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  ASSERT_TRUE(heard) << seen;
  EXPECT_LT(took, 5.0) << seen;
  std::printf("reception resumed %.2f s after the TNC's return\n", took);
  EXPECT_NE(seen.find("CMD MYCALL KX1OWN"), std::string::npos) << seen;
  fs::remove_all(tree);
}

TEST(TncReturn, ATncAbsentAtTheStartIsToldOfAndSetUpWhenItComes) {
  fs::path tree = kite::testing::FreshTestDir("tnc_absent");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "KX1OWN    @101200z3900.00N/07700.00W/PHG5230");
  const std::string link = (tree / "tnc").string();
  pid_t station = kite::testing::StartProgram(
      {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", link, "--exit-after", "40"},
      kite::testing::EnvironmentWith({}), {}, (tree / "err.txt").string());
  ASSERT_GT(station, 0);
  const std::string said = "kite: TNC port " + link + ": No such file or directory, retrying\n";
  EXPECT_TRUE(kite::testing::WaitFor(
      [&] { return kite::testing::ReadAll((tree / "err.txt").string()) == said; }, 10))
      << kite::testing::ReadAll((tree / "err.txt").string());
  // The TNC is plugged in: the station opens it and sets it up.
  kite::testing::TncSimProcess sim("absent", {"--link", link});
  ASSERT_FALSE(sim.device.empty());
  EXPECT_TRUE(sim.WaitFor("CMD MYCALL KX1OWN", 10));
  ::kill(station, SIGTERM);
  EXPECT_EQ(kite::testing::WaitExit(station, 10), 0);
  fs::remove_all(tree);
}

}  // namespace
