// The include directions of the source tree: platform stands on nothing, the station ground on
// the platform, the subsystems on the ground and on each other in one direction, the ui on the
// subsystems, and only the app includes the ui.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;      // "receive/dispatch.cpp"
  std::string header;    // "messaging/receive_message.h"
  std::string from, to;  // their folders
};

const std::set<std::string> kSubsystems = {"receive", "messaging", "tnc",    "transmit",
                                           "map",     "gps",       "persist"};

// Includes that still run against the directions. Each entry names one include line; the list
// only ever shrinks.
const std::set<std::pair<std::string, std::string>> kAllowed = {
    // The dispatcher hands messages to message reception, which answers the queries and stores
    // the traffic they carry with the receive subsystem's decoders.
    {"receive/dispatch.cpp", "messaging/receive_message.h"},
    // The replay port splits its file into lines with the ground's line splitter.
    {"platform/replay_port.cpp", "station/basic.h"},
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

std::vector<Include> AllIncludes() {
  const fs::path src = fs::path(KITE_SOURCE_DIR) / "src";
  const std::regex include_line("^\\s*#\\s*include\\s*\"([^\"]+)\"");
  std::vector<Include> out;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string file = fs::relative(e.path(), src).generic_string();
    std::ifstream in(e.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include_line)) {
        std::string header = m[1];
        if (header.find('/') == std::string::npos) continue;
        out.push_back({file, header, FolderOf(file), FolderOf(header)});
      }
  }
  return out;
}

bool Allowed(const Include& i) { return kAllowed.count({i.file, i.header}) > 0; }

// Every include but the allowed ones.
std::vector<Include> Checked() {
  std::vector<Include> out;
  for (const auto& i : AllIncludes())
    if (!Allowed(i)) out.push_back(i);
  return out;
}

// A subsystem's plain state struct, which the World aggregates.
bool IsStateHeader(const std::string& header) {
  return header.size() > 8 && header.substr(header.size() - 8) == "_state.h";
}

std::string Show(const Include& i) { return i.file + " includes " + i.header; }

TEST(Layers, PlatformIncludesNothingAbove) {
  for (const auto& i : Checked()) {
    if (i.from == "platform") {
      EXPECT_EQ(i.to, "platform") << Show(i);
    }
  }
}

TEST(Layers, StationStandsOnThePlatformOnly) {
  for (const auto& i : Checked()) {
    if (i.from != "station" || i.to == "station" || i.to == "platform") continue;
    // The World is made of the subsystems' plain state structs.
    bool state = i.file == "station/world.h" && kSubsystems.count(i.to) && IsStateHeader(i.header);
    EXPECT_TRUE(state) << Show(i);
  }
}

TEST(Layers, StateHeadersIncludeNothingAboveTheStation) {
  for (const auto& i : AllIncludes())
    if (IsStateHeader(i.file)) {
      EXPECT_TRUE(i.to == "station" || i.to == "platform") << Show(i);
    }
}

TEST(Layers, SubsystemsNeverIncludeTheUiOrTheApp) {
  for (const auto& i : Checked()) {
    if (kSubsystems.count(i.from)) {
      EXPECT_TRUE(i.to != "ui" && i.to != "app") << Show(i);
    }
  }
}

TEST(Layers, OnlyTheAppIncludesTheUi) {
  for (const auto& i : Checked()) {
    if (i.from != "app" && i.from != "ui") {
      EXPECT_NE(i.to, "ui") << Show(i);
    }
    if (i.from == "ui") {
      EXPECT_NE(i.to, "app") << Show(i);
    }
  }
}

// Any loop among the subsystems' folders, found by a depth-first walk; the first include of
// each step is named.
TEST(Layers, SubsystemsIncludeEachOtherInOneDirection) {
  std::map<std::string, std::map<std::string, Include>> edges;
  for (const auto& i : Checked())
    if (kSubsystems.count(i.from) && kSubsystems.count(i.to) && i.from != i.to)
      edges[i.from].emplace(i.to, i);
  std::map<std::string, int> state;  // 1 on the walk, 2 done
  std::vector<Include> walk;
  std::string loop;
  std::function<void(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    for (const auto& [to, inc] : edges[f]) {
      if (!loop.empty()) return;
      walk.push_back(inc);
      if (state[to] == 1) {
        for (const auto& step : walk)
          if (!loop.empty() || step.from == to) loop += "\n  " + Show(step);
      } else if (state[to] == 0) {
        visit(to);
      }
      walk.pop_back();
    }
    state[f] = 2;
  };
  for (const auto& s : kSubsystems)
    if (state[s] == 0 && loop.empty()) visit(s);
  EXPECT_EQ(loop, "") << "a loop of includes among the subsystems:" << loop;
}

TEST(Layers, EveryAllowedIncludeStillExists) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& i : AllIncludes()) seen.insert({i.file, i.header});
  for (const auto& a : kAllowed)
    EXPECT_TRUE(seen.count(a)) << a.first << " no longer includes " << a.second
                               << ": drop it from the list";
}

}  // namespace
