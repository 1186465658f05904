#pragma once
// The real program on a replay of monitor lines: a configured station in a temporary tree,
// headless, on a simulated clock, its TNC port a replay file, what it sends in a port log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/station_tree.h"

namespace kite::testing {

// The program the runs start: the one built with the tests, or the one KITE_TEST_BINARY names
// (an earlier build, to see a test fail on it).
inline std::string BinaryUnderTest() {
  const char* other = std::getenv("KITE_TEST_BINARY");
  return other && *other ? other : KITE_BINARY;
}

struct ReplayRun {
  std::filesystem::path dir;  // the test's directory: the tree, the replay and the logs
  std::string own = "KX1DEM    @010000z3900.00N/07700.00W-";
  std::function<void(station::World&)> settings;  // changes to the stored configuration
  std::string binary = BinaryUnderTest();
  std::vector<std::string> extra;  // further words of the command line

  // Runs `replay` (in the replay format) for `seconds` of program time from noon; the exit
  // status. The port log, the screen's text rows and the tones are kept in `dir`.
  int Run(const std::string& replay, double seconds) {
    auto tree = dir / "tree";
    std::filesystem::remove_all(tree);
    CopyShippedTree(tree);
    WriteStationConfig(tree, own, 0, settings);
    std::ofstream(dir / "replay.txt", std::ios::binary) << replay;
    std::filesystem::remove(dir / "port.log");
    std::vector<std::string> argv = {binary,          "--headless",
                                     "--data",        tree.string(),
                                     "--clock",       "2026-01-01T12:00:00",
                                     "--tnc",         "file:" + (dir / "replay.txt").string(),
                                     "--port-log",    (dir / "port.log").string(),
                                     "--dump-screen", (dir / "screen.txt").string(),
                                     "--exit-after",  std::to_string(seconds)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return testing::Run(argv, 120);
  }
  // The lines sent on the TNC port, each without its time.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    std::ifstream f(dir / "port.log", std::ios::binary);
    for (std::string l; std::getline(f, l);) out.push_back(l.size() > 9 ? l.substr(9) : "");
    return out;
  }
  // The lines sent that hold `what`.
  int SentWith(const std::string& what) const {
    int n = 0;
    for (const auto& l : Sent()) n += l.find(what) != std::string::npos;
    return n;
  }
  std::string PortLog() const { return ReadAll((dir / "port.log").string()); }
  std::string Screen() const { return ReadAll((dir / "screen.txt").string()); }
};

}  // namespace kite::testing
