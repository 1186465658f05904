// The traffic list of other stations' messages and weather-service bulletins.
#include "receive/traffic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "station/world.h"

using namespace kite;

namespace {

// Feeds message packets to StoreTraffic and looks at the table, the screen and the printer file
// afterwards. TrafficLine forms the stored line from source, addressee and text, and StoreTraffic
// puts it in a ring of 40 entries unless it is a repeat or an acknowledgement. TrafficIndex names
// the entry written last, so an unchanged index means nothing was stored.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};

// A message packet; P is the data-type ':' so the addressee is at P+1 and the text at P+11.
void Store(station::World& w, const std::string& source, const std::string& addressee,
           const std::string& text, const std::string& via = "KIT860") {
  // The addressee field of a message is always nine columns, so a short name is filled with blanks
  // and a long one cut; otherwise the text would not start at p+11.
  std::string to = (addressee + "         ").substr(0, 9);
  std::string line = source + ">" + via + "::" + to + ":" + text;
  int p = static_cast<int>(line.find("::")) + 2;
  receive::StoreTraffic(w, line, p, source, addressee);
}

}  // namespace

TEST(TrafficLine, SourceAddresseeAndSeverity) {
  struct Case {
    std::string source, addressee, line;
  };
  // The head is 12 columns wide up to and including the mark, so a longer source leaves less of
  // the addressee, which keeps its right end. KB3ABC and '>' take 7, leaving 4 for WARN; KB3ABC-12
  // leaves 1, the T of TEST. A short addressee is filled with blanks, as DXmail shows.
  const Case cases[] = {
      {"KB3ABC", "NWS-WARN", "KB3ABC>WARN!Tornado"},
      {"KB3ABC", "NWS-WATCH", "KB3ABC>ATCH?Tornado"},
      {"N3A", "NWS-ADVIS", "N3A>S-ADVIS+Tornado"},
      {"KB3ABC-12", "NWS-TEST", "KB3ABC-12>T=Tornado"},
      {"KB3ABC", "NWS-CANCL", "KB3ABC>ANCL-Tornado"},
      {"KB3ABC", "NWS-DRILL", "KB3ABC>RILL*Tornado"},
      {"KB3ABC", "N3XYZ", "KB3ABC>3XYZ:Tornado"},
      {"W3A", "DXmail", "W3A>DXmail :Tornado"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(receive::TrafficLine(c.source, c.addressee, "Tornado"), c.line) << c.addressee;
}

TEST(StoreTraffic, RingOfFortyWithoutRepeatsOrAcks) {
  station::World w(platform::HeadlessDevices(kStart));
  auto& d = w.decode;
  Store(w, "KB3ABC", "NWS-WARN", "Tornado warning for Anne Arundel until 1500z");
  ASSERT_EQ(d.TrafficIndex, 1);
  EXPECT_EQ(d.TrafficTable[1].Trimmed(),
            "KB3ABC>WARN!Tornado warning for Anne Arundel until 1500z");
  // The same bulletin through another digipeater, and an acknowledgement: not stored.
  Store(w, "KB3ABC", "NWS-WARN", "Tornado warning for Anne Arundel until 1500z", "KIT860,WIDE2-1");
  Store(w, "N3XYZ", "KB3ABC", "ack12");
  EXPECT_EQ(d.TrafficIndex, 1);
  for (int i = 2; i <= 41; ++i) Store(w, "N3XYZ", "KB3ABC", "line " + std::to_string(i));
  EXPECT_EQ(d.TrafficIndex, 1);  // the 41st new line goes to entry 1
  EXPECT_EQ(d.TrafficTable[1].Trimmed(), "N3XYZ>B3ABC:line 41");
  EXPECT_EQ(d.TrafficTable[2].Trimmed(), "N3XYZ>B3ABC:line 2");
}

TEST(StoreTraffic, LongTextsAreComparedOnWhatTheLineHolds) {
  station::World w(platform::HeadlessDevices(kStart));
  std::string text(90, 'x');
  Store(w, "KB3ABC", "N3XYZ", text);
  // A line holds 80 characters: 12 of head and 68 of text. The repeat check has to compare the cut
  // form, or a long text would never match its own stored copy.
  EXPECT_EQ(w.decode.TrafficTable[1].Text(), "KB3ABC>3XYZ:" + std::string(68, 'x'));
  Store(w, "KB3ABC", "N3XYZ", text + "y");  // differs only past what a line keeps
  EXPECT_EQ(w.decode.TrafficIndex, 1);
}

TEST(StoreTraffic, TrafficPageAndPrinter) {
  auto dir = std::filesystem::temp_directory_path() / "kite_traffic_test";
  std::filesystem::create_directories(dir);
  auto out = dir / "printer.txt";
  // A printer file left by an earlier run could satisfy the search below without anything being
  // printed.
  std::filesystem::remove(out);
  station::World w(platform::HeadlessDevices(kStart));
  w.dev.printer = std::make_unique<platform::FilePrinter>(out.string());
  w.display.DisplayMode = "TRAF";
  w.settings.PrintMode = 16;
  Store(w, "KB3ABC", "NWS-WARN", "Flood watch");
  EXPECT_EQ(w.screen().RowText(w.display.PromptRow - 1).substr(0, 23), "KB3ABC>WARN!Flood watch");
  // The world still owns the printer here, so the text must reach the file when the line is
  // stored, not when the printer is closed.
  std::ifstream f(out);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("KB3ABC>WARN!Flood watch"), std::string::npos);
  std::filesystem::remove_all(dir);
}
