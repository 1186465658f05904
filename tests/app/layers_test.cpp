// The include directions of the source tree: platform stands on nothing, the station ground on
// the platform, the subsystems on the ground and on each other in one direction, the ui on the
// subsystems, and only the app includes the ui. And the writes: each member of the World that a
// subsystem's state struct makes is written by that subsystem's folder only; the others call
// its functions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

// --- writes across folders ---

// A member of the World and the folder of the header that defines its state struct.
struct Member {
  std::string name;    // "tx"
  std::string folder;  // "transmit"
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The folder under src/ of the header that defines each struct.
std::map<std::string, std::string> StructFolders() {
  const fs::path src = fs::path(KITE_SOURCE_DIR) / "src";
  const std::regex def("\\bstruct\\s+(\\w+)\\s*\\{");
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file() || e.path().extension() != ".h") continue;
    std::string text = ReadFile(e.path());
    std::string folder = FolderOf(fs::relative(e.path(), src).generic_string());
    for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it)
      out.emplace((*it)[1], folder);
  }
  return out;
}

// The members of `struct World`, each with its owning folder.
std::vector<Member> WorldMembers() {
  std::string world = ReadFile(fs::path(KITE_SOURCE_DIR) / "src/station/world.h");
  auto begin = world.find("struct World {");
  std::string body = world.substr(begin, world.find("\n};", begin) - begin);
  const std::regex member("\\n\\s+([\\w:]+)\\s+(\\w+)(\\s*=[^;]*)?;");
  auto folders = StructFolders();
  std::vector<Member> out;
  for (std::sregex_iterator it(body.begin(), body.end(), member), end; it != end; ++it) {
    std::string type = (*it)[1];
    if (type.rfind("std::", 0) == 0) continue;
    auto colon = type.rfind("::");
    if (colon != std::string::npos) type = type.substr(colon + 2);
    out.push_back({(*it)[2], folders[type]});
  }
  return out;
}

struct Write {
  std::string file;    // "receive/query.cpp"
  std::string target;  // "tx.NextPositTime", or "tx" for a non-const reference to all of it
  int line;
  std::string text;
};

// Which folder owns each member whose state a subsystem's struct makes.
std::map<std::string, std::string> SubsystemOwners(const std::vector<Member>& members) {
  std::map<std::string, std::string> owner;
  for (const auto& m : members)
    if (kSubsystems.count(m.folder)) owner[m.name] = m.folder;
  return owner;
}

// The writes of one file (`file` as "receive/query.cpp") to members another folder owns: an
// assignment, an increment, a modifying call (Put, push_back, clear, ...), or a non-const
// reference bound to the member or a part of it.
std::vector<Write> WritesIn(const std::string& file, std::istream& in,
                            const std::map<std::string, std::string>& owner) {
  std::string names;
  for (const auto& [name, folder] : owner) names += (names.empty() ? "" : "|") + name;
  const std::string member = "\\bw\\.(" + names + ")\\b((?:\\.\\w+|\\[[^\\]]*\\])*)";
  const std::regex assign(member + "\\s*(?:[-+*/|&^]?=(?!=)|\\+\\+|--)");
  const std::regex pre("(?:\\+\\+|--)\\s*" + member);
  const std::regex call(member +
                        "\\.(?:Put|push_back|emplace_back|pop_back|clear|erase|insert|append|"
                        "assign|resize|swap|fill)\\s*\\(");
  const std::regex ref("([\\w:<>]+)\\s*&\\s*\\w+\\s*=\\s*" + member + "\\s*;");
  const std::regex const_before("\\bconst\\s*$");
  std::vector<Write> out;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string code = line.substr(0, line.find("//"));
    auto note = [&](const std::smatch& m, int group) {
      std::string name = m[group];
      if (owner.at(name) == FolderOf(file)) return;
      std::string target = name + std::string(m[group + 1]);
      target = target.substr(0, target.find('['));
      out.push_back({file, target, n, line});
    };
    for (const auto* rx : {&assign, &pre, &call})
      for (std::sregex_iterator it(code.begin(), code.end(), *rx), end; it != end; ++it)
        note(*it, 1);
    for (std::sregex_iterator it(code.begin(), code.end(), ref), end; it != end; ++it) {
      std::string before = code.substr(0, static_cast<std::size_t>(it->position(0)));
      if ((*it)[1] != "const" && !std::regex_search(before, const_before)) note(*it, 2);
    }
  }
  return out;
}

// Every such write in the source tree.
std::vector<Write> CrossWrites() {
  auto owner = SubsystemOwners(WorldMembers());
  const fs::path src = fs::path(KITE_SOURCE_DIR) / "src";
  std::vector<Write> out;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    auto found = WritesIn(fs::relative(e.path(), src).generic_string(), in, owner);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

// Writes that still cross from another folder into a subsystem's state. Each entry names a
// file and what it writes there; the list only ever shrinks.
const std::set<std::pair<std::string, std::string>> kAllowedWrites = {
    {"app/run.cpp", "tnc.PortLogPath"},
    {"app/startup.cpp", "map.WeatherLabel"},
    {"persist/backup.cpp", "map"},
    {"persist/backup_load.cpp", "decode.DxTable"},
    {"persist/backup_load.cpp", "decode.TrafficIndex"},
    {"persist/backup_load.cpp", "decode.TrafficTable"},
    {"persist/backup_load.cpp", "map.CenterLat"},
    {"persist/backup_load.cpp", "map.CenterLon"},
    {"persist/backup_load.cpp", "map.ViewRange"},
    {"persist/backup_load.cpp", "msg"},
    {"persist/backup_load.cpp", "msg.RxMsgCount"},
    {"persist/backup_load.cpp", "msg.TxMsgCount"},
    {"persist/backup_load.cpp", "tx.ModeLetter"},
    {"persist/config.cpp", "map"},
    {"persist/config.cpp", "map.HomeLat"},
    {"persist/config.cpp", "map.HomeLon"},
    {"persist/config.cpp", "map.HomeRange"},
    {"receive/nmea.cpp", "localGps"},
    {"receive/nmea.cpp", "localGps.FixGood"},
    {"receive/nmea.cpp", "localGps.FixLock"},
    {"receive/query.cpp", "msg.TxMsgDue"},
    {"receive/station_update.cpp", "map"},
    {"tnc/send_packet.cpp", "tx.LastTxTime"},
    {"tnc/tnc_link.cpp", "map.HomeLat"},
    {"tnc/tnc_link.cpp", "map.HomeLon"},
    {"tnc/tnc_link.cpp", "map.HomeRange"},
    {"tnc/tnc_link.cpp", "tx.LastTxTime"},
    {"tnc/tnc_link.cpp", "tx.NextPositTime"},
    {"tnc/tnc_link.cpp", "tx.NextStatusTime"},
    {"transmit/beacons.cpp", "tnc.TncPath"},
    {"ui/commands.cpp", "localGps.LastGpsFixTime"},
    {"ui/commands.cpp", "localGps.OwnQrt"},
    {"ui/commands.cpp", "map"},
    {"ui/commands.cpp", "map.CycleIndex"},
    {"ui/commands.cpp", "map.DetailRange"},
    {"ui/commands.cpp", "map.PerspectiveView"},
    {"ui/commands.cpp", "map.ViewRange"},
    {"ui/commands.cpp", "maps"},
    {"ui/commands.cpp", "maps.RegionHint"},
    {"ui/cursor_station.cpp", "map"},
    {"ui/df_entry.cpp", "decode.DfReportTime"},
    {"ui/first_run.cpp", "map.CenterLat"},
    {"ui/first_run.cpp", "map.CenterLon"},
    {"ui/first_run.cpp", "map.ViewRange"},
    {"ui/key_dispatch.cpp", "map.MouseListRow"},
    {"ui/menus/callsign_formats.cpp", "maps"},
    {"ui/menus/cw_menu.cpp", "tx.CwStatusNotice"},
    {"ui/menus/features.cpp", "maps"},
    {"ui/menus/maps.cpp", "map"},
    {"ui/menus/maps.cpp", "map.SymbolSelection"},
    {"ui/menus/maps.cpp", "maps"},
    {"ui/menus/maps.cpp", "maps.KeepChoice"},
    {"ui/menus/maps.cpp", "maps.RedrawMode"},
    {"ui/menus/xmt_menu.cpp", "tnc.LastXmtMenuTime"},
    {"ui/menus/xmt_menu.cpp", "tx.ModeLetter"},
    {"ui/pages/traffic.cpp", "decode.TrafficTable"},
    {"ui/position_entry.cpp", "map"},
    {"ui/symbol_chart.cpp", "symbols.ChartOffset"},
};

std::string Show(const Write& x) {
  return x.file + ":" + std::to_string(x.line) + " writes " + x.target + ": " + x.text;
}

TEST(Layers, EveryWorldMemberHasAnOwningFolder) {
  auto members = WorldMembers();
  ASSERT_FALSE(members.empty());
  std::map<std::string, std::string> owner;
  for (const auto& m : members) {
    EXPECT_FALSE(m.folder.empty()) << "no header defines the state of " << m.name;
    owner[m.name] = m.folder;
  }
  EXPECT_EQ(owner["tx"], "transmit");
  EXPECT_EQ(owner["decode"], "receive");
  EXPECT_EQ(owner["map"], "map");
  EXPECT_EQ(owner["stations"], "station");
}

// The scan itself: a write of the beacon schedule from the receive folder is found, a read is
// not.
TEST(Layers, TheWriteScanFindsAForeignWrite) {
  auto members = WorldMembers();
  struct Case {
    const char* name;
    const char* line;
    bool found;
  } cases[] = {
      {"assignment", "  w.tx.NextPositTime = now + d;", true},
      {"compound", "  w.tx.PositPeriod *= 2;", true},
      {"increment", "  ++w.decode.TrafficIndex;", true},
      {"indexed", "  w.decode.TrafficTable[3] = text;", true},
      {"modifying call", "  w.msg.TxMsgTable[1].Put(2, \"x\");", true},
      {"reference", "  auto& m = w.map;", true},
      {"comparison", "  if (w.tx.NextPositTime == now) return;", false},
      {"const reference", "  const auto& m = w.map;", false},
      {"read", "  float t = w.tx.NextPositTime;", false},
  };
  auto owner = SubsystemOwners(members);
  for (const auto& c : cases) {
    std::istringstream in(std::string("void Probe(World& w) {\n") + c.line + "\n}\n");
    auto found = WritesIn("tnc/probe.cpp", in, owner);
    EXPECT_EQ(!found.empty(), c.found) << c.name;
  }
  // The beacon schedule written from the receive folder.
  std::istringstream schedule("  if (position) w.tx.NextPositTime = now + d;\n");
  auto found = WritesIn("receive/query.cpp", schedule, owner);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].target, "tx.NextPositTime");
  // The owner's own folder writes it freely.
  std::istringstream own("  w.tx.NextPositTime = now + d;\n");
  EXPECT_TRUE(WritesIn("transmit/beacons.cpp", own, owner).empty());
}

TEST(Layers, SubsystemStateIsWrittenByItsOwnFolder) {
  for (const auto& x : CrossWrites())
    EXPECT_TRUE(kAllowedWrites.count({x.file, x.target})) << Show(x);
}

TEST(Layers, EveryAllowedWriteStillExists) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& x : CrossWrites()) seen.insert({x.file, x.target});
  for (const auto& a : kAllowedWrites)
    EXPECT_TRUE(seen.count(a)) << a.first << " no longer writes " << a.second
                               << ": drop it from the list";
}

}  // namespace
