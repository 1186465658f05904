// Every decoder of this family takes outside input: each seed line and every cut of it must
// leave the tables within their bounds (the sanitizer build checks the reads).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "receive/df.h"
#include "receive/dx_spots.h"
#include "receive/query.h"
#include "receive/traffic.h"
#include "receive/vicinity.h"
#include "receive/weather.h"
#include "station/world.h"

using namespace kite;

// Feeds the packet decoders with the first line of each corpus file, cut at each length from empty
// to whole. One World serves all the seeds, so stations, traffic and other state build up from
// call to call and the decoders also meet tables that earlier input has filled. After each cut the
// station count and the traffic index are held against their limits. The checks on the number of
// seeds and of stations fail a run that had little to decode.
TEST(DecoderInputs, SeedLinesAndTheirCutsStayInBounds) {
  std::vector<std::string> seeds;
  for (const auto& e : std::filesystem::directory_iterator(std::string(KITE_SOURCE_DIR) +
                                                           "/fuzz/corpus/dorcvpkt")) {
    std::ifstream f(e.path());
    std::string line;
    std::getline(f, line);
    seeds.push_back(line);
  }
  ASSERT_GT(seeds.size(), 20u);
  station::World w(platform::HeadlessDevices({2024, 5, 10, 12, 0, 0}));
  w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
  w.stations.record[0] = "NOCALL    @101200z3859.11N/07629.11W>";
  w.map.ViewRange = 64;
  for (const auto& seed : seeds) {
    for (std::size_t n = 0; n <= seed.size(); ++n) {
      std::string line = seed.substr(0, n);
      int c = static_cast<int>(line.find(':')) + 1;  // 0 when there is none
      // Without a '>' the npos from find becomes -1. PlaceInVicinity gets that value as it is,
      // while the key below falls back to nine blanks.
      int s = static_cast<int>(line.find('>'));
      std::string key = (line.substr(0, s > 0 ? s : 0) + "         ").substr(0, 9);
      for (int kind : {0, 14, 42, 49}) {
        receive::ParseRawWeather(line, kind);
        std::string rec;
        std::string l = line;
        receive::DecodeRawWeather(w, key, l, kind, c, rec);
      }
      receive::FormatWeather(line, false);
      receive::FormatWeather(line, true);
      receive::AnswerQuery(w, line, c, key, 1);
      receive::AnswerQuery(w, line, c + 1, key, 0);
      receive::StoreTraffic(w, line, c + 1, key, line.substr(0, 9));
      receive::PlaceInVicinity(w, line, s);
      receive::DecodeDxSpot(w, line, c);
      receive::TrueBearing(w, line);
      ASSERT_LE(w.stations.StationCount, station::MaxStations - 1);
      ASSERT_GE(w.decode.TrafficIndex, 0);
      ASSERT_LE(w.decode.TrafficIndex, receive::MsgCapacity);
    }
  }
  EXPECT_GT(w.stations.StationCount, 10);
}
