// Every text page driven by a keystroke script in a headless run of the whole program, after a
// replay of a few stations: the rows of the screen's text dump as the operator sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persist/temp_tree.h"
#include "support/process.h"
#include "support/station_tree.h"

namespace {

namespace fs = std::filesystem;

struct PageRun {
  std::vector<std::string> rows;  // the 43 (or 25) text rows, trailing blanks removed
  int status = -1;
};

// Runs the station on the replay with the keys given and returns the screen it ended on.
PageRun RunPages(const std::string& keys, double exit_after = 40) {
  kite::testing::TempTree tree;
  kite::testing::WriteStationConfig(tree.root(), "N0CALL    @141000z3900.00N/07700.00W-");
  tree.Write("keys.txt", keys);
  const std::string replay = std::string(KITE_SOURCE_DIR) + "/tests/ui/fixtures/pages_replay.txt";
  PageRun run;
  run.status = kite::testing::Run(
      {KITE_BINARY, "--headless", "--data", tree.root(), "--clock", "2024-05-14T10:00:00", "--tnc",
       "file:" + replay, "--keys", tree.path("keys.txt"), "--exit-after",
       std::to_string(exit_after), "--dump-screen", tree.path("out.txt")});
  std::istringstream dump(kite::testing::ReadFile(tree.path("out.txt")));
  for (std::string line; std::getline(dump, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    run.rows.push_back(line);
  }
  return run;
}

TEST(PagesEndToEnd, Explore) {
  PageRun r = RunPages(std::getenv("KITE_KEYS") ? std::getenv("KITE_KEYS") : "<wait 20>P");
  for (std::size_t i = 0; i < r.rows.size(); ++i)
    std::printf("%2zu|%s\n", i + 1, r.rows[i].c_str());
}

}  // namespace
