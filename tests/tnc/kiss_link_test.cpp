// The station against a KISS TNC peer on a real pty and on a TCP connection: frames heard
// become station records, the station's packets reach the peer as exact AX.25 UI frames, and a
// peer that stops and starts again is reached again by itself.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/startup.h"
#include "platform/kiss_port.h"
#include "platform/local_listener.h"
#include "platform/open_port.h"
#include "platform/pty_pair.h"
#include "station/station_table.h"
#include "support/kiss_frames.h"
#include "support/process.h"
#include "support/station_tree.h"
#include "tnc/send_packet.h"
#include "tnc/tnc_link.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing::Framed;
using testing::Shifted;

// A KISS TNC at the far end of the line, that can be stopped and started again.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual std::string Spec() = 0;
  virtual void Send(const std::string& bytes) = 0;
  virtual std::string Receive(double seconds, const std::string& until) = 0;
  virtual void Stop() = 0;
  // Starts again; true once the station's line is connected to it within `seconds`.
  virtual bool StartAndWait(station::World& w, double seconds) = 0;
};

// Steps the station's main loop for up to `seconds` of real time or until `done` holds.
template <typename Done>
bool RunUntil(station::World& w, double seconds, Done done) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    app::MainLoopPass(w);
    if (done()) return true;
  }
  return done();
}

// The status box shows a notice in the pass that takes it from the port, and it stands there
// until the box's next refresh (an idle pass may sleep until then): it is looked for before
// each further pass.
bool Shown(station::World& w, const std::string& notice) {
  auto shown = [&] { return w.screen().RowText(1).find(notice) != std::string::npos; };
  bool seen = shown() || RunUntil(w, 1, shown);
  if (!seen) ADD_FAILURE() << w.screen().RowText(1);
  return seen;
}

bool LinkUp(station::World& w) {
  auto* k = dynamic_cast<platform::KissPort*>(w.dev.tnc.get());
  return k && k->LinkUp();
}

// A pty whose slave is reached through a fixed link name, as a software TNC offers it; a
// restart makes a new pty behind the same name.
class PtyPeer : public Peer {
 public:
  PtyPeer() {
    dir_ = fs::temp_directory_path() / ("kite_kiss_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Make();
  }
  ~PtyPeer() override { fs::remove_all(dir_); }
  std::string Spec() override { return "kiss:" + (dir_ / "tnc").string(); }
  void Send(const std::string& bytes) override { pty_->Send(bytes); }
  std::string Receive(double seconds, const std::string& until) override {
    return pty_->Receive(seconds, until);
  }
  void Stop() override {
    pty_.reset();
    fs::remove(dir_ / "tnc");
  }
  bool StartAndWait(station::World& w, double seconds) override {
    Make();
    return RunUntil(w, seconds, [&] { return LinkUp(w); });
  }

 private:
  void Make() {
    pty_ = std::make_unique<testing::PtyPair>();
    fs::remove(dir_ / "tnc");
    fs::create_symlink(pty_->slave, dir_ / "tnc");
  }
  fs::path dir_;
  std::unique_ptr<testing::PtyPair> pty_;
};

// A software TNC listening on a TCP port of 127.0.0.1; a restart listens on the same port.
class TcpPeer : public Peer {
 public:
  TcpPeer() { Listen(0); }
  ~TcpPeer() override {
    if (conn_ >= 0) ::close(conn_);
    if (listen_ >= 0) ::close(listen_);
  }
  std::string Spec() override { return "kiss-tcp:127.0.0.1:" + std::to_string(port_); }
  void Send(const std::string& bytes) override {
    Accept(0);
    ::send(conn_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  std::string Receive(double seconds, const std::string& until) override {
    Accept(0);
    return testing::RecvFor(conn_, seconds, until);
  }
  void Stop() override {
    if (conn_ >= 0) ::close(conn_);
    if (listen_ >= 0) ::close(listen_);
    conn_ = listen_ = -1;
  }
  bool StartAndWait(station::World& w, double seconds) override {
    Listen(port_);
    return RunUntil(w, seconds, [&] { return Accept(0) && LinkUp(w); });
  }

 private:
  void Listen(int port) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 4);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  bool Accept(int wait_ms) {
    if (conn_ >= 0) return true;
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0) return false;
    conn_ = ::accept(listen_, nullptr, nullptr);
    return conn_ >= 0;
  }
  int listen_ = -1, conn_ = -1, port_ = 0;
};

// The record of a station heard, or empty.
std::string RecordOf(station::World& w, const std::string& call) {
  station::FindStation(w, call);
  int i = w.stations.CurrentStation;
  return i > 0 ? w.stations.record[static_cast<std::size_t>(i)].Text() : std::string();
}

::testing::AssertionResult ViewHas(station::World& w, const std::string& line) {
  std::string seen;
  for (const auto& l : w.view.line) {
    if (l == line) return ::testing::AssertionSuccess();
    if (!l.empty()) seen += "\n  [" + l + "]";
  }
  return ::testing::AssertionFailure() << "the view buffer holds" << seen;
}

using PeerFactory = std::unique_ptr<Peer> (*)();
struct PeerCase {
  const char* name;
  PeerFactory make;
};

void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class KissRoundTrip : public ::testing::TestWithParam<PeerCase> {};

TEST_P(KissRoundTrip, FramesBothWaysAndReconnectAfterARestart) {
  std::unique_ptr<Peer> peer = GetParam().make();
  auto w = testing::TncWorld(true);
  w->stations.record[0] = "N0CALL-9";
  w->tnc.TncPath = " VIA WIDE1-1,WIDE2-2";
  // Periodic transmission off: the frames the peer gets are the test's own.
  w->settings.XmtEnable = 0;
  w->dev.tnc = platform::MakePort(w->clock(), peer->Spec());
  OpenPorts(*w);
  auto* kiss = dynamic_cast<platform::KissPort*>(w->dev.tnc.get());
  ASSERT_NE(kiss, nullptr);
  // The initialisation left the TNC layer in converse mode with the station's settings.
  EXPECT_FALSE(kiss->CommandMode());
  EXPECT_EQ(platform::Ax25AddressText(kiss->MyCall()), "N0CALL-9");
  EXPECT_EQ(kiss->UnprotoDest().call, "KITTFC");
  ASSERT_EQ(kiss->UnprotoVia().size(), 2u);
  EXPECT_EQ(platform::Ax25AddressText(kiss->UnprotoVia()[1]), "WIDE2-2");

  // The station's packet: destination with its command bit, source, two digipeaters not yet
  // repeated, the end bit on the last, UI control, no layer 3, and a frame-end byte escaped.
  const std::string info = "!4903.50N/07201.75W-Kiss \xC0 and \xDB";
  SendPacket(*w, 2, info);
  const std::string expected = std::string("\xC0\x00", 2) + "\x96\x92\xA8\xA8\x8C\x86\xE0" +
                               "\x9C\x60\x86\x82\x98\x98\x72" + "\xAE\x92\x88\x8A\x62\x40\x62" +
                               "\xAE\x92\x88\x8A\x64\x40\x65" + "\x03\xF0" +
                               "!4903.50N/07201.75W-Kiss \xDB\xDC and \xDB\xDD" + "\xC0";
  std::string got = peer->Receive(3, expected);
  EXPECT_NE(got.find(expected), std::string::npos) << "the peer got " << got.size() << " bytes";

  // A frame heard through one digipeater: a record, and the monitor line the dispatcher took.
  std::string heard = Shifted("KITE", 0, 0x80) + Shifted("W1ABC", 7, 0) +
                      Shifted("WIDE1", 1, 0x80) + Shifted("WIDE2", 1, 0x01) + "\x03\xF0" +
                      "!4104.25N/07302.50W>Kiss peer";
  peer->Send(Framed(heard));
  ASSERT_TRUE(RunUntil(*w, 3, [&] { return !RecordOf(*w, "W1ABC-7").empty(); }));
  EXPECT_EQ(RecordOf(*w, "W1ABC-7").substr(18, 18), "4104.25N/07302.50W");
  EXPECT_TRUE(ViewHas(*w, "W1ABC-7>KITE,WIDE1-1*,WIDE2-1:!4104.25N/07302.50W>Kiss peer"));

  // A connected-mode frame and a frame with a broken address are counted and dropped.
  std::string iframe = Shifted("W1ABC", 0, 0x80) + Shifted("W2XYZ", 0, 0x01) + "\x00\xF0hi";
  std::string broken = Shifted("KITE", 0, 0x80) + "\x9C\x61\x86\x82\x98\x98\x61" + "\x03\xF0x";
  peer->Send(Framed(iframe) + Framed(broken));
  ASSERT_TRUE(RunUntil(*w, 3, [&] { return kiss->counts().dropped == 2; }));
  EXPECT_TRUE(Shown(*w, "KISS drop: address"));

  // The peer goes away and comes back: the line is back within 5 s, and traffic goes on.
  peer->Stop();
  ASSERT_TRUE(RunUntil(*w, 3, [&] { return !LinkUp(*w); }));
  // A packet keyed meanwhile is not sent, and the station says so.
  auto log = testing::FreshTestDir("kiss-port-log") / "port.log";
  w->tnc.PortLogPath = log.string();
  SendPacket(*w, 2, ">while away");
  EXPECT_EQ(kiss->counts().not_sent, 1);
  EXPECT_EQ(kiss->counts().frames_sent, 1);
  EXPECT_TRUE(Shown(*w, "Not sent: KISS down"));
  std::string logged = testing::ReadAll(log.string());
  EXPECT_NE(logged.find(" >while away [not sent]\n"), std::string::npos) << logged;
  w->tnc.PortLogPath.clear();
  auto restarted = Clock::now();
  ASSERT_TRUE(peer->StartAndWait(*w, 5));
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - restarted).count(), 5.0);
  EXPECT_TRUE(Shown(*w, "KISS link back"));
  heard = Shifted("KITE", 0, 0x80) + Shifted("W3DEF", 0, 0x01) + "\x03\xF0" +
          "!4200.00N/07100.00W-Back again";
  peer->Send(Framed(heard));
  EXPECT_TRUE(RunUntil(*w, 3, [&] { return !RecordOf(*w, "W3DEF").empty(); }));
  SendPacket(*w, 2, ">still here");
  got = peer->Receive(3, "still here\xC0");
  EXPECT_NE(got.find(std::string("\x03\xF0>still here\xC0")), std::string::npos);
  EXPECT_EQ(got.find("while away"), std::string::npos);
  // The station's settings in the TNC layer lived through it.
  EXPECT_EQ(platform::Ax25AddressText(kiss->MyCall()), "N0CALL-9");
}

INSTANTIATE_TEST_SUITE_P(
    Peers, KissRoundTrip,
    ::testing::Values(PeerCase{"Pty", [] { return std::unique_ptr<Peer>(new PtyPeer); }},
                      PeerCase{"Tcp", [] { return std::unique_ptr<Peer>(new TcpPeer); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself, started with --tnc kiss-tcp:..., hears stations through the KISS TNC and
// answers a directed query with a UI frame from its call through the path it was given.
TEST(KissProgram, AnswersAQueryThroughAKissTcpTnc) {
  auto tree = testing::FreshTestDir("kiss-program");
  kite::testing::CopyShippedTree(tree);
  testing::WriteStationConfig(tree, "N0CALL-5  @101200z3859.11N/07629.11W/PHG5230");
  testing::LocalListener peer;
  testing::Child station =
      testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
                      "kiss-tcp:127.0.0.1:" + std::to_string(peer.port), "--exit-after", "40"});
  ASSERT_GT(station.pid, 0);
  int conn = peer.Accept();
  ASSERT_GE(conn, 0);
  // Heard once the station has set its TNC up: two stations direct, then a query for them.
  std::this_thread::sleep_for(std::chrono::seconds(6));
  const std::string ui = "\x03\xF0";
  std::string frames =
      Framed(Shifted("KIT860", 0, 0x80) + Shifted("N3REF", 0, 0x01) + ui +
             "!3859.11N/07629.11W#PHG5360 digi") +
      Framed(Shifted("KIT860", 0, 0x80) + Shifted("N3WX", 0, 0) + Shifted("WIDE1", 1, 0x01) + ui +
             "!3901.00N/07631.00W_090/005g010t050") +
      Framed(Shifted("KIT860", 0, 0x80) + Shifted("WB2QRY", 0, 0) + Shifted("WIDE1", 1, 0x01) + ui +
             ":N0CALL-5 :?KITED{01");
  ::send(conn, frames.data(), frames.size(), MSG_NOSIGNAL);
  const std::string head = std::string("\xC0\x00", 2) + Shifted("KITTFC", 0, 0x80) +
                           Shifted("N0CALL", 5, 0) + Shifted("WIDE", 0, 0) +
                           Shifted("WIDE", 0, 0x01) + ui;
  std::string got = testing::RecvFor(conn, 25, "N3REF N3WX");
  ::kill(station.pid, SIGTERM);
  EXPECT_EQ(station.Wait(10), 0);
  ::close(conn);
  auto at = got.find(head + ":WB2QRY   :Dir= N3REF N3WX");
  EXPECT_NE(at, std::string::npos) << got.size() << " bytes came";
  fs::remove_all(tree);
}

// A station to start in a temporary tree, its TNC a KISS TCP port of 127.0.0.1.
struct KissStation {
  fs::path tree = testing::FreshTestDir("kiss-station");
  KissStation() {
    kite::testing::CopyShippedTree(tree);
    testing::WriteStationConfig(tree, "N0CALL-5  @101200z3859.11N/07629.11W/PHG5230");
  }
  ~KissStation() { fs::remove_all(tree); }
  testing::Child Start(int port, double seconds, const std::string& keys = "") {
    std::ofstream(tree / "keys.txt", std::ios::binary) << keys;
    return testing::Spawn({KITE_BINARY, "--headless", "--data", tree.string(), "--tnc",
                           "kiss-tcp:127.0.0.1:" + std::to_string(port), "--exit-after",
                           std::to_string(seconds), "--keys", (tree / "keys.txt").string(),
                           "--port-log", (tree / "port.log").string(), "--dump-screen",
                           (tree / "screen.txt").string()});
  }
  std::string Row(int r) {
    std::istringstream rows(testing::ReadAll((tree / "screen.txt").string()));
    std::string row;
    for (int i = 0; i < r && std::getline(rows, row);) ++i;
    return row;
  }
};

// The TNC is not there when the program starts and opens its port: the first connection, made
// by the port's own retries, is told as every later return is, and traffic flows.
TEST(KissProgram, TheFirstConnectionAfterFailedOpensIsToldAsTheLinkBack) {
  KissStation station;
  // Bound and not yet listening: connections are refused until the TNC "starts".
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  // The notice stands in the status box until the next refresh of the box: the screen is
  // looked at every second.
  std::string dumps;
  for (int k = 1; k <= 11; ++k) dumps += "<wait 1><dump s" + std::to_string(k) + ">";
  testing::Child kite = station.Start(ntohs(a.sin_port), 12, dumps);
  ASSERT_GT(kite.pid, 0);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  ::listen(fd, 1);
  pollfd p{fd, POLLIN, 0};
  ASSERT_GT(::poll(&p, 1, 8000), 0) << "the station did not connect";
  int conn = ::accept(fd, nullptr, nullptr);
  std::string frame = Framed(Shifted("KITE", 0, 0x80) + Shifted("W1ABC", 0, 0x01) + "\x03\xF0" +
                             "!4104.25N/07302.50W>First contact");
  ::send(conn, frame.data(), frame.size(), MSG_NOSIGNAL);
  EXPECT_EQ(kite.Wait(20), 0);
  ::close(conn);
  ::close(fd);
  bool told = false;
  for (int k = 1; k <= 11; ++k) {
    std::istringstream rows(
        testing::ReadAll((station.tree / ("s" + std::to_string(k) + ".txt")).string()));
    std::string row;
    std::getline(rows, row);
    told = told || row.find("KISS link back") != std::string::npos;
  }
  EXPECT_TRUE(told) << station.Row(1);
  std::string backup = testing::ReadAll((station.tree / "BAKS" / "BACKUP.BK").string());
  EXPECT_NE(backup.find("\np,W1ABC     !"), std::string::npos) << "the station heard nothing";
}

// The TNC goes away, and the operator keys a CQ before it is back: the status box says the
// packet was not sent, and so does the port log.
TEST(KissProgram, APacketKeyedWhileTheLinkIsDownIsToldAsNotSent) {
  KissStation station;
  auto peer = std::make_unique<testing::LocalListener>();
  // The notice stands in the status box until the box's next refresh: the screen is looked
  // at right after the command and every half second.
  std::string keys = "<wait 7>XC<dump n0>";
  for (int k = 1; k <= 3; ++k) keys += "<wait 0.5><dump n" + std::to_string(k) + ">";
  testing::Child kite = station.Start(peer->port, 9, keys);
  ASSERT_GT(kite.pid, 0);
  int conn = peer->Accept();
  ASSERT_GE(conn, 0);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ::close(conn);
  peer.reset();
  EXPECT_EQ(kite.Wait(20), 0);
  bool told = false;
  for (int k = 0; k <= 3; ++k) {
    std::istringstream rows(
        testing::ReadAll((station.tree / ("n" + std::to_string(k) + ".txt")).string()));
    std::string row;
    std::getline(rows, row);
    told = told || row.find("Not sent: KISS down") != std::string::npos;
  }
  EXPECT_TRUE(told) << station.Row(1);
  std::string log = testing::ReadAll((station.tree / "port.log").string());
  EXPECT_NE(log.find(" Ping! CQ [not sent]\n"), std::string::npos) << log;
  // What went out while the TNC was there carries no mark.
  EXPECT_NE(log.find(" MYCALL N0CALL-5\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace kite::tnc
