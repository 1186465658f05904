// Queries and their automatic replies.
#include "receive/query.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/serial.h"
#include "station/basic.h"
#include "station/world.h"

using namespace kite;

namespace {

// Calls HeardDirectList, QueryAnswers and AnswerQuery directly on a headless world with a fixed
// clock and a known own position. An answer shows up in one of three ways: as the strings
// QueryAnswers returns, as a report, object or message time moved forward, or as packets written
// to the null TNC port. General and Directed build the heard line and set p, which has to fit the
// form of the line. The calls pass 1 as the last argument with a general query and 0 with a
// directed one.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};
const std::string kOwn = "KX1OWN    @101200z3859.11N/07629.11W>";

// Both report times start 1000 seconds ahead, so a query that reschedules a report is told apart
// from one that leaves it alone. The map centre is the own position in degrees, west positive:
// 29.11 minutes is 0.485 degree.
struct Station {
  station::World w{platform::HeadlessDevices(kStart)};
  Station() {
    w.stations.record[0] = kOwn;
    w.map.CenterLat = 38.985f;
    w.map.CenterLon = 76.485f;
    w.tx.NextPositTime = w.Now() + 1000;
    w.tx.NextStatusTime = w.Now() + 1000;
  }
};

// A general query: P is the header's ':'.
std::string General(const std::string& info, int& p) {
  // p is a column counted from 1, so the zero-based find result gets 1 added. For this header the
  // ':' is column 22.
  std::string line = "WB2QRY>KIT860,WIDE1-1:" + info;
  p = static_cast<int>(line.find(':')) + 1;
  return line;
}

// A directed query: P is the message's data-type ':'.
std::string Directed(const std::string& text, int& p) {
  std::string line = "WB2QRY>KIT860::KX1OWN   :" + text;
  // Column 14 ends the header and column 15 is the message's ':'. The nine-column addressee
  // follows at p+1 and the text at p+11, so a header of another length needs another p.
  p = 15;
  return line;
}

}  // namespace

TEST(HeardDirectList, CutTo62Characters) {
  Station s;
  auto& t = s.w.stations;
  t.StationCount = 21;
  // A '*' in the first column of a path marks a station heard direct. Twenty calls at six
  // characters with their blank would take 120, so the limit of 62 keeps ten calls and two
  // characters of the next.
  for (int i = 1; i <= 20; ++i) t.path[i] = "*N3S" + std::to_string(10 + i) + ">KIT860:";
  t.path[21] = " W3VIA>KIT860,WIDE*:";  // heard through a digipeater: not listed
  std::string list = receive::HeardDirectList(s.w);
  EXPECT_EQ(list.size(), 62u);
  EXPECT_EQ(list.substr(0, 12), "N3S11 N3S12 ");
  EXPECT_EQ(list.find("W3VIA"), std::string::npos);
  // A call longer than the ">" window is taken as 8 characters.
  t.StationCount = 1;
  t.path[1] = "*KB3ABCDE-1>KIT860:";
  EXPECT_EQ(receive::HeardDirectList(s.w), "KB3ABCDE ");
}

TEST(AnswerQuery, InformationAnswers) {
  Station s;
  auto& t = s.w.stations;
  // The answers end in this number, "}42"; the 01 the query came with is not sent back.
  s.w.msg.LastMsgNumber = "42";
  t.StationCount = 2;
  t.record[1] = "N3WX      @101200z3859.11N/07629.11W_360/010";
  t.path[1] = "*N3WX>KIT860:";
  // One byte holds one hour's count as 32 plus the count, so a blank is 0. These three bytes stand
  // for 3, 0 and 12 and come out as "3  . 12", with a dot for a zero.
  t.hourly[1] = std::string(1, char(32 + 3)) + " " + char(32 + 12);
  t.record[2] = "WB2QRY    @101200z4100.00N/07400.00W>";
  t.path[2] = " WB2QRY>KIT860,WIDE1-1*:";
  t.CurrentStation = 2;
  int p;
  struct Case {
    std::string text;
    std::vector<std::string> answers;
  };
  // The counts answer comes after the station's record in object form: ';', the name in nine
  // columns, '*', then the rest, padded with blanks to 80 characters. An empty list means no text
  // goes back; ?KITEP is such a case because it works by moving the position time.
  const Case cases[] = {
      {"?KITED }01", {":WB2QRY   :Dir= N3WX }42"}},
      {"?KITEH N3WX      }01",
       {";N3WX     *101200z3859.11N/07629.11W_360/010" + std::string(36, ' '),
        ":WB2QRY   :Hrd N3WX  3  . 12  .  .  .  .  .  .  .  .  . }42"}},
      // The name ends at a blank or at the message number's "{".
      {"?KITEH N3WX{01",
       {";N3WX     *101200z3859.11N/07629.11W_360/010" + std::string(36, ' '),
        ":WB2QRY   :Hrd N3WX  3  . 12  .  .  .  .  .  .  .  .  . }42"}},
      {"?KITEH N3WX {01",
       {";N3WX     *101200z3859.11N/07629.11W_360/010" + std::string(36, ' '),
        ":WB2QRY   :Hrd N3WX  3  . 12  .  .  .  .  .  .  .  .  . }42"}},
      {"?KITEH K9NONE    }01", {}},
      {"?KITEH           }01", {}},  // no name: nothing, not the whole table
      // The query's own path, not the one its station was heard on before.
      {"?KITET }01", {":WB2QRY   :PATH=  WB2QRY>KIT860::}42"}},
      {"?KITEP }01", {}},
  };
  for (const auto& c : cases) {
    std::string line = Directed(c.text, p);
    EXPECT_EQ(receive::QueryAnswers(s.w, line, p, "WB2QRY"), c.answers) << c.text;
  }
}

TEST(AnswerQuery, CountsEveryQueryInTheQueryRow) {
  Station s;
  int p;
  std::string line = General("?KITE?", p);
  receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 1);
  // The clock has not moved, so this repeat falls inside the 30 seconds in which a querier is
  // answered once. It still has to be counted.
  receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 1);
  EXPECT_EQ(s.w.stations.hourly[station::MaxStations + 2].At(1), char(32 + 2));
}

// A station still on the first-run call sign (or none) answers nothing, though it counts the
// queries it hears.
TEST(AnswerQuery, AStationWithoutItsCallSignAnswersNothing) {
  for (const char* own : {"NOCALL    @101200z3859.11N/07629.11W>", ""}) {
    SCOPED_TRACE(own);
    Station s;
    // The own record is replaced after the fixture has filled it, so only the call sign differs
    // from a station that would answer.
    s.w.stations.record[0] = own;
    float far = s.w.tx.NextPositTime;
    int p;
    std::string general = General("?KITE?", p);
    receive::AnswerQuery(s.w, general, p, "WB2QRY   ", 1);
    EXPECT_EQ(s.w.tx.NextPositTime, far);
    // Addressed to NOCALL, so with the first record it names this very station and still gets no
    // answer.
    std::string directed = "WB2QRY>KIT860::NOCALL   :?KITED{01";
    receive::AnswerQuery(s.w, directed, 15, "WB2QRY   ", 1);
    EXPECT_EQ(s.w.decode.Answers.sent_count, 0);
    EXPECT_EQ(s.w.stations.hourly[station::MaxStations + 2].At(1), char(32 + 2));
    EXPECT_TRUE(s.w.tnc.NoCallTold);
  }
}

TEST(AnswerQuery, GeneralQueryWithoutAreaOnVhfHasTheRandomDelay) {
  for (std::uint32_t seed : {1u, 777u, 123456u}) {
    Station s;
    s.w.dev.random = std::make_unique<platform::Random>(seed);
    // A second generator with the same seed foretells the delay. This works only while the delay
    // uses the first number drawn, so another draw before it in AnswerQuery would break the match.
    platform::Random same(seed);
    float now = s.w.Now();
    int p;
    std::string line = General("?KITE?", p);
    receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 1);
    // The whole seconds run from 5 to 64: a draw of 0.5 gives 5 + 30 = 35. The status report
    // follows the position by 4 seconds so that the two do not go out together.
    float d = 5 + station::Int(same.Next() * 60);
    EXPECT_FLOAT_EQ(s.w.tx.NextPositTime, now + d) << seed;
    EXPECT_FLOAT_EQ(s.w.tx.NextStatusTime, now + d + 4) << seed;
    EXPECT_GE(s.w.tx.NextPositTime - now, 5);
    EXPECT_LT(s.w.tx.NextPositTime - now, 65);
  }
}

TEST(AnswerQuery, DirectedReportQueriesHaveNoRandomPart) {
  struct Case {
    std::string text;
    float hf;
    float posit, status;  // delay after now, -1 unchanged
  };
  // The base delay is 5 seconds, or 10 with HfMode at -1. The status stays 4 seconds behind even
  // when it alone is asked for, hence 9 for ?KITES. Where -1 stands, the time must still be the
  // fixture's now + 1000.
  const Case cases[] = {
      {"?KITEP }01", 0, 5, -1},
      {"?KITEP }01", -1, 10, -1},
      {"?KITES }01", 0, -1, 9},
      {"?KITE? }01", 0, 5, 9},  // every report, and no area in a directed query
  };
  for (const auto& c : cases) {
    Station s;
    s.w.settings.HfMode = c.hf;
    float now = s.w.Now();
    int p;
    std::string line = Directed(c.text, p);
    receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 0);
    EXPECT_FLOAT_EQ(s.w.tx.NextPositTime, c.posit < 0 ? now + 1000 : now + c.posit) << c.text;
    EXPECT_FLOAT_EQ(s.w.tx.NextStatusTime, c.status < 0 ? now + 1000 : now + c.status) << c.text;
  }
}

TEST(AnswerQuery, AreaQueries) {
  struct Case {
    const char* name;
    std::string area;
    bool rescheduled;
  };
  // The area is latitude, longitude and range in miles. The query's -76.483 meets the own 76.485
  // only after its sign is turned, and 76.483 as sent lies on the other side of the world. 43.30
  // is 4.3 degrees north, about 300 miles, so range 50 misses and 500 reaches.
  const Case cases[] = {
      // The own station stands at 38.985 N 76.485 W; longitudes are sent east-positive.
      {"inside", " 38.98,-76.483, 64", true},
      {"300 miles north, range 50", " 43.30,-76.483, 50", false},
      {"east of Greenwich", " 38.98,76.483 , 64", false},
      {"300 miles north, range 500", " 43.30,-76.483, 500", true},
  };
  for (const auto& c : cases) {
    Station s;
    float now = s.w.Now();
    int p;
    std::string line = General("?KITE?" + c.area, p);
    receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 1);
    // Only the fact of a change is checked, since the delay itself is covered by the tests above.
    EXPECT_EQ(s.w.tx.NextPositTime != now + 1000, c.rescheduled) << c.name;
  }
}

TEST(AnswerQuery, ObjectsTwoSecondsApartAndMessagesInOrder) {
  Station s;
  auto& t = s.w.stations;
  float now = s.w.Now();
  t.StationCount = 3;
  t.nextTime[1] = now + 500;
  // A time of 0 must stay 0, or the station would start sending an object that is not its own. It
  // also uses up no slot: objects 1 and 3 get 9 and 11 seconds, two apart.
  t.nextTime[2] = 0;  // not an own object
  t.nextTime[3] = now + 500;
  s.w.msg.TxMsgCount = 2;
  s.w.msg.TxMsgDue[1] = now + 900;
  s.w.msg.TxMsgDue[2] = now + 3;
  int p;
  std::string line = Directed("?KITEO }01", p);
  receive::AnswerQuery(s.w, line, p, "WB2QRY   ", 0);
  EXPECT_FLOAT_EQ(t.nextTime[1], now + 9);
  EXPECT_FLOAT_EQ(t.nextTime[2], 0);
  EXPECT_FLOAT_EQ(t.nextTime[3], now + 11);
  EXPECT_FLOAT_EQ(s.w.msg.TxMsgDue[1], now + 900);  // only objects were asked for
  line = Directed("?KITEM }01", p);
  receive::AnswerQuery(s.w, line, p, "WB2ASK   ", 0);  // one querier is answered once in 30 s
  EXPECT_FLOAT_EQ(s.w.msg.TxMsgDue[1], now + 9 + 1);
  // A message due sooner than the query would place it keeps its time; a query never puts one off.
  EXPECT_FLOAT_EQ(s.w.msg.TxMsgDue[2], now + 3);
}

TEST(AnswerQuery, HeardCountsAnswerAtMostThreeStations) {
  Station s;
  auto& t = s.w.stations;
  t.StationCount = 150;
  // Every name begins with K, so the query for "K" matches all 150 as a prefix and only the limit
  // of three stops the answer. The blanks keep '@' in column 11.
  for (int i = 1; i <= 150; ++i)
    t.record[i] = "K" + std::to_string(1000 + i) + "     @101200z3859.11N/07629.11W>";
  int p;
  std::string line = Directed("?KITEH K        }01", p);
  std::vector<std::string> answers = receive::QueryAnswers(s.w, line, p, "WB2QRY");
  ASSERT_EQ(answers.size(), 6u);  // the record and the counts of the first three matches
  EXPECT_EQ(answers[0].substr(0, 6), ";K1001");
  EXPECT_EQ(answers[4].substr(0, 6), ";K1003");
  // Through the TNC: six packets go out for the one query.
  s.w.settings.TncPortOn = -1;
  // QueryAnswers above only builds the texts. Here the port must be switched on and open for
  // AnswerQuery to write, and each packet ends in one carriage return, which is what gets counted.
  s.w.dev.tnc->Open(9600);
  receive::AnswerQuery(s.w, line, p, "WB2QRY", 0);
  const std::string& sent = dynamic_cast<platform::NullPort&>(*s.w.dev.tnc).written();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\r'), 6);
}
