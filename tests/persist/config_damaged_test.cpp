// The whole program with a configuration file cut after its fifth line: it says which line
// could not be read, goes on with the TNC port the file names, and leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/tncsim_process.h"

namespace fs = std::filesystem;

namespace {

TEST(DamagedConfig, ACutFileIsReportedAndTheTncPortStillOpens) {
  fs::path tree = kite::testing::FreshTestDir("cut_config");
  kite::testing::CopyShippedTree(tree);
  kite::testing::WriteStationConfig(tree, "NOCALL    @101200z3900.00N/07700.00W/PHG5230");
  std::string whole = kite::testing::ReadFile(tree / "CFIG860.KIT");
  std::string cut;
  std::size_t at = 0;
  for (int i = 0; i < 5; ++i) at = whole.find("\r\n", at) + 2;
  cut = whole.substr(0, at);
  std::ofstream(tree / "CFIG860.KIT", std::ios::binary | std::ios::trunc) << cut;

  kite::testing::TncSimProcess sim("cut_config");
  ASSERT_FALSE(sim.device.empty());
  fs::path err = tree / "stderr.txt", screen = tree / "screen.txt";
  pid_t pid = kite::testing::StartProgram(
      {KITE_BINARY, "--headless", "--data", tree.string(), "--tnc", sim.device, "--clock",
       "2024-05-10T12:00:00", "--exit-after", "20", "--dump-screen", screen.string()},
      kite::testing::EnvironmentWith({}), "", err.string());
  ASSERT_GT(pid, 0);
  EXPECT_EQ(kite::testing::WaitExit(pid, 20), 0);
  std::string said = kite::testing::ReadFile(err);
  EXPECT_NE(said.find("CFIG860.KIT line 6 unreadable: defaults from there on, TNC on COM1:"),
            std::string::npos)
      << said;
  EXPECT_NE(kite::testing::ReadFile(screen).find("line 6 unreadable"), std::string::npos);
  EXPECT_TRUE(sim.WaitFor("CMD MYCALL NOCALL")) << "the TNC was initialised";
  EXPECT_EQ(kite::testing::ReadFile(tree / "CFIG860.KIT"), cut) << "the file is kept";
  fs::remove_all(tree);
}

}  // namespace
