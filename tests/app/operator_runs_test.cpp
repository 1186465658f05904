// What an operator meets by key in the real program, headless with a key script: the way out
// through the FILE menu, the notice of a command not built yet, the path question, the first
// run's questions and a TNC port that cannot be opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace kite::app {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) { return testing::ReadAll(p.string()); }
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}
bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A run of the station on a tree of its own, its keys typed from a script and its TNC port a
// replay file (a TNC that answers nothing), on the simulated clock from noon.
struct StationRun {
  fs::path dir, tree;
  std::string screen, port_log, err;
  int status = -1;

  StationRun(const std::string& what, bool configured) {
    dir = testing::FreshTestDir(what);
    tree = dir / "tree";
    testing::CopyShippedTree(tree);
    if (configured) fs::copy_file(tree / "demo" / "CFIG860.KIT", tree / "CFIG860.KIT");
    Write(dir / "replay.txt", "~wait 900\n");
  }
  ~StationRun() { fs::remove_all(dir); }

  void Go(const std::string& keys, double exit_after = 120, std::vector<std::string> env = {},
          const std::string& tnc = {}) {
    Write(dir / "keys.txt", keys);
    std::vector<std::string> argv = {
        KITE_BINARY,     "--data",
        tree.string(),   "--headless",
        "--clock",       clock,
        "--tnc",         tnc.empty() ? "file:" + (dir / "replay.txt").string() : tnc,
        "--keys",        (dir / "keys.txt").string(),
        "--exit-after",  std::to_string(exit_after),
        "--dump-screen", (dir / "screen.txt").string(),
        "--port-log",    (dir / "port.log").string()};
    pid_t pid =
        testing::StartProgram(argv, testing::EnvironmentWith(env), {}, (dir / "err.txt").string());
    status = testing::WaitExit(pid, 60);
    screen = Read(dir / "screen.txt");
    port_log = Read(dir / "port.log");
    err = Read(dir / "err.txt");
  }
  std::string clock = "2026-01-01T12:00:00";
};

// --- the way out ---

TEST(FileMenu, QuitRestoresTheTncSavesTheBackupAndEnds) {
  StationRun run("file-quit", true);
  // P after the quit would show the positions page if the program were still running.
  run.Go("<wait 3>FQ<Enter><wait 5>P<wait 5>");
  EXPECT_EQ(run.status, 0) << run.err;
  // The TNC gets its beacon text and the operator's settings back.
  EXPECT_TRUE(Has(run.port_log, " B E 30\n")) << run.port_log;
  EXPECT_TRUE(Has(run.port_log, " AUTOLF ON\n")) << run.port_log;
  EXPECT_TRUE(Has(run.screen, "Wait while using RESTORE.TNC to restore TNC parameters..."))
      << run.screen;
  EXPECT_FALSE(Has(run.screen, "POSITIONS")) << run.screen;
  EXPECT_TRUE(Has(Read(run.tree / "BAKS" / "BACKUP.BK"), "l,KX1DEM"));
}

TEST(FileMenu, QuitSavesUnderTheNameAnswered) {
  StationRun run("file-quit-name", true);
  run.Go(
      "<wait 3>FQ"
      "EVENING<Enter><wait 5>");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(Read(run.tree / "BAKS" / "EVENING.BK"), "l,KX1DEM"));
}

TEST(FileMenu, EscapeEndsAtOnceWithoutRestoringTheTnc) {
  StationRun run("file-escape", true);
  run.Go("<wait 3>F<Esc><wait 5>P<wait 5>");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(Has(run.port_log, " B E 30\n")) << run.port_log;
  EXPECT_FALSE(Has(run.screen, "POSITIONS")) << run.screen;
  // The heard stations are kept, as at every other ending.
  EXPECT_TRUE(fs::exists(run.tree / "BAKS" / "BACKUP.BK"));
}

TEST(FileMenu, SaveProposesTheTimeNamedFile) {
  StationRun run("file-save", true);
  run.Go("<wait 3>FS<Enter><wait 2>");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(run.tree / "BAKS" / "BK011200.BK"));
}

// Each command that is not built yet says so instead of doing nothing in silence.
TEST(PendingCommands, SayTheyAreNotAvailableYet) {
  struct Case {
    const char* keys;
    const char* name;
  };
  const Case cases[] = {
      {"LT", "LIST Telemetry"},
      {"LO", "LIST OrbitTLM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    StationRun run("pending", true);
    run.Go(std::string("<wait 3>") + c.keys + "<wait 1>", 10);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.screen, std::string(" not available yet: ") + c.name)) << run.screen;
  }
}

// --- the path question ---

// What the path question sent: from its "UN" to the "conv" that ends it (the beacons send
// their path too, before and after it).
std::string PathDialogue(const std::string& log) {
  auto from = log.find(" UN\n");
  if (from == std::string::npos) return {};
  auto conv = log.find(" conv\n", from);
  return log.substr(from, conv == std::string::npos ? std::string::npos : conv + 6 - from);
}

TEST(PathQuestion, ShowsWhatItWaitsForWhileTheTncIsAsked) {
  StationRun run("path-wait", true);
  // The run ends while the TNC that answers nothing is still awaited.
  run.Go("<wait 3>U", 6);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.screen, " Asking the TNC for its path...   (Esc leaves, the path stays)"))
      << run.screen;
}

TEST(PathQuestion, EscapeLeavesWithTheOldPath) {
  struct Case {
    const char* name;
    const char* keys;
  };
  // Escape while the TNC is asked, and Escape in the question itself after a path was typed.
  for (const Case& c : {Case{"while asking", "<wait 3>U<wait 1><Esc><wait 2>"},
                        Case{"in the question", "<wait 3>U<wait 9>RELAY<Esc><wait 2>"}}) {
    SCOPED_TRACE(c.name);
    StationRun run("path-escape", true);
    run.Go(c.keys, 30);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(run.screen, " Path unchanged: VIA WIDE,WIDE")) << run.screen;
    // The TNC was asked and put back in converse mode; no new path was given to it.
    std::string dialogue = PathDialogue(run.port_log);
    EXPECT_TRUE(Has(dialogue, " UN\n")) << run.port_log;
    EXPECT_FALSE(Has(dialogue, " UN KITtfc")) << run.port_log;
    EXPECT_EQ(dialogue.substr(dialogue.size() - 5), "conv\n") << run.port_log;
  }
}

TEST(PathQuestion, KeysTypedWhileTheTncIsAskedAreNotTheAnswer) {
  StationRun run("path-typeahead", true);
  // "RELAY" comes while the TNC is asked; Enter in the question keeps the offered path, which
  // a TNC that answered nothing leaves as it was.
  run.Go("<wait 3>URELAY<wait 9><Enter><wait 10>", 30);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(Has(run.port_log, "RELAY")) << run.port_log;
  // The set-up's path, and the same path again from the question.
  std::string dialogue = PathDialogue(run.port_log);
  EXPECT_EQ(
      Count(run.port_log.substr(0, run.port_log.find(dialogue)), " UN KITtfc VIA WIDE,WIDE\n"), 1)
      << run.port_log;
  EXPECT_EQ(Count(dialogue, " UN KITtfc VIA WIDE,WIDE\n"), 1) << run.port_log;
}

// --- a TNC port that cannot be opened ---

TEST(TncPort, ThatCannotBeOpenedSaysWhyAndIsTriedAgain) {
  struct Case {
    const char* name;
    const char* reason;
  };
  for (const Case& c :
       {Case{"absent", "No such file or directory"}, Case{"a directory", "Is a directory"},
        Case{"a plain file", "Inappropriate ioctl for device"}}) {
    SCOPED_TRACE(c.name);
    StationRun run("tnc-trouble", true);
    fs::path port = run.dir / "ttyUSB0";
    if (std::string(c.name) == "a directory") fs::create_directory(port);
    if (std::string(c.name) == "a plain file") Write(port, "");
    run.Go("<wait 5>", 5, {}, port.string());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string said = "TNC port " + port.string() + ": " + c.reason + ", retrying";
    EXPECT_EQ(Count(run.err, said), 1) << run.err;
    // (The notice row holds the first 80 characters of it.)
    EXPECT_TRUE(Has(run.screen, (" " + said).substr(0, 80))) << run.screen;
  }
}

// --- the first run ---

// The first-run questions up to the time zone, each answered with Enter but the call sign.
const char* const kFirstRunToZone =
    "KX1NEW<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

// The own status line of the backup: the local and UTC stamps the zone answers gave.
std::string OwnStatus(const StationRun& run) {
  std::string b = Read(run.tree / "BAKS" / "BACKUP.BK");
  auto at = b.find("l,KX1NEW");
  return at == std::string::npos ? b : b.substr(at, b.find('\r', at) - at);
}

TEST(FirstRun, TheZoneQuestionsOfferTheSystemClocksZone) {
  struct Case {
    const char* name;
    const char* tz;
    const char* clock;
    const char* zulu;  // the UTC stamp of local noon on the first of the month
  };
  const Case cases[] = {
      {"New York in winter", "EST5EDT,M3.2.0,M11.1.0", "2026-01-01T12:00:00", ">011700z"},
      {"New York in summer", "EST5EDT,M3.2.0,M11.1.0", "2026-07-01T12:00:00", ">011600z"},
      {"UTC", "UTC0", "2026-07-01T12:00:00", ">011200z"},
      {"Berlin in summer", "CET-1CEST,M3.5.0,M10.5.0/3", "2026-07-01T12:00:00", ">011000z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRun run("first-run-zone", false);
    run.clock = c.clock;
    run.Go(std::string(kFirstRunToZone) + "<Enter><Enter><wait 3>", 5, {std::string("TZ=") + c.tz});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Has(OwnStatus(run), c.zulu)) << OwnStatus(run);
  }
}

TEST(FirstRun, AsksTheOwnPositionAndCentresTheViewThere) {
  StationRun run("first-run-position", false);
  // A longitude of 271 degrees is refused and asked again.
  run.Go(std::string(kFirstRunToZone) +
             "<Enter><Enter>4221.37N<Enter>27103.85W<Enter><wait 3>"
             "4221.37N<Enter>07103.75W<Enter><wait 3>",
         10, {"TZ=UTC0"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The cursor readout is the centre of the view: the own station's place.
  EXPECT_TRUE(Has(run.screen, "  4221.37N")) << run.screen;
  EXPECT_TRUE(Has(run.screen, " 07103.75W")) << run.screen;
  EXPECT_TRUE(Has(Read(run.tree / "BAKS" / "BACKUP.BK"), "c, 42.35")) << "the view's centre";
}

TEST(FirstRun, ThePortQuestionShowsWhatEachComNumberOpens) {
  StationRun run("first-run-ports", false);
  Write(run.tree / "SYSTEM" / "PORTS.TXT", "* ports\r\nCOM2 kiss-tcp:127.0.0.1:8001\r\n");
  // The run ends while the TNC port question waits.
  run.Go("KX1NEW<Enter><Enter><wait 60>1<Enter>", 5, {"TZ=UTC0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      Has(run.screen,
          " COM1 /dev/ttyS0  COM2 kiss-tcp:127.0.0.1:8001  COM3 /dev/ttyS2  COM4 /dev/ttyS3"))
      << run.screen;
  EXPECT_TRUE(Has(run.screen,
                  " or a device (/dev/ttyUSB0), tcp:HOST:PORT, kiss:DEVICE or kiss-tcp:HOST:PORT"))
      << run.screen;
}

TEST(FirstRun, ThePortQuestionTakesADeviceForCom1) {
  StationRun run("first-run-device", false);
  fs::path ports = run.tree / "SYSTEM" / "PORTS.TXT";
  Write(ports, "* ports\r\nCOM1 /dev/ttyS0\r\nCOM2 /dev/ttyS1\r\n");
  // A port form that names no port is asked again; the device keeps its small letters.
  run.Go("KX1NEW<Enter><Enter>tcp:nohost<Enter><wait 2>/dev/ttyUSB3<Enter><wait 2>", 10,
         {"TZ=UTC0"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read(ports), "* ports\r\nCOM1 /dev/ttyUSB3\r\nCOM2 /dev/ttyS1\r\n");
}

TEST(FirstRun, AnEmptyPositionAnswerLeavesItUnknown) {
  StationRun run("first-run-no-position", false);
  run.Go(std::string(kFirstRunToZone) + "<Enter><Enter><Enter><Enter><wait 3>", 10, {"TZ=UTC0"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The first run's view stays: nothing was placed at 0 N 0 W.
  EXPECT_TRUE(Has(run.screen, "  3858.79N")) << run.screen;
}

}  // namespace
}  // namespace kite::app
