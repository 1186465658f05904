// Finding a call, a record's position and a stamp's age read at once: the same answers as
// reading every record in turn and every field through Val.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/devices.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "station/time_stamps.h"

namespace kite::station {
namespace {

struct Random {
  std::uint64_t s = 88172645463325252ull;
  std::size_t operator()(std::size_t n) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::size_t>(s % n);
  }
  // A text of `n` characters drawn from `alphabet`.
  std::string Text(std::size_t n, std::string_view alphabet) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) t += alphabet[(*this)(alphabet.size())];
    return t;
  }
};

// The first index first..StationCount whose columns 1-9 hold the key, record by record.
int ReadEveryRecord(const World& w, std::string_view call, int first) {
  std::string key(call.substr(0, 9));
  key.resize(9, ' ');
  for (int i = std::max(first, 0); i <= std::min(w.stations.StationCount, MaxStations - 1); ++i)
    if (w.stations.record[static_cast<std::size_t>(i)].View().substr(0, 9) == key) return i;
  return -1;
}

TEST(StationReading, CallIndexAnswersAsReadingEveryRecord) {
  World w(platform::HeadlessDevices({2024, 3, 15, 12, 0, 0}));
  RebuildTimeStamps(w);
  Random rnd;
  // Few calls, so that entries come back, are renamed onto each other and repeat.
  auto call = [&] { return "C" + std::to_string(rnd(300)); };
  for (int step = 0; step < 30000; ++step) {
    auto& t = w.stations;
    switch (rnd(10)) {
      case 0:
      case 1:
      case 2:
        FindOrAddStation(w, call());
        break;
      case 3:  // an entry marked, so that it survives an overflow
        if (t.StationCount > 0)
          t.record[1 + rnd(static_cast<std::size_t>(t.StationCount))].SetAt(10, 'T');
        break;
      case 4:
        KillStation(w, 1 + static_cast<int>(rnd(static_cast<std::size_t>(t.StationCount) + 2)));
        break;
      case 5: {  // renamed in part through a reference, as the update step merges
        StationRecord& r = t.record[rnd(MaxStations + 2)];
        r.Put(1, call(), rnd(2) == 0 ? 9 : 3);
        r.SetAt(1 + rnd(10), 'C');
        break;
      }
      case 6:  // a whole record written, the scratch rows included
        t.record[rnd(MaxStations + 2)] = call() + "  !151200z4903.50N/07201.75W>";
        break;
      case 7:
        if (rnd(200) == 0) SortTables(w);
        break;
      default: {
        std::string c = rnd(20) == 0 ? std::string() : call();
        int first = static_cast<int>(rnd(MaxStations + 2)) - 1;
        ASSERT_EQ(StationIndex(w, c, first), ReadEveryRecord(w, c, first))
            << "step " << step << " call \"" << c << "\" from " << first;
        ASSERT_EQ(StationIndex(w, c), ReadEveryRecord(w, c, 0)) << "step " << step;
      }
    }
  }
}

TEST(StationReading, PositionColumnsReadAsVal) {
  Random rnd;
  StationRecord r("AB1CD     !151200z");
  // Mostly plain digits and the point where it belongs; sometimes blanks, signs and junk.
  auto field = [&](std::size_t n, bool point_at_1) {
    std::string t;
    for (std::size_t i = 0; i < n; ++i) {
      bool plain = rnd(8) != 0;
      if (plain)
        t += point_at_1 && i == 1 ? '.' : static_cast<char>('0' + rnd(10));
      else
        t += " .-+&Hx9"[rnd(8)];
    }
    return t;
  };
  for (int step = 0; step < 100000; ++step) {
    std::string lat = field(2, false) + field(1, false) + field(4, true) + "NSns"[rnd(4)];
    std::string lon = field(3, false) + field(1, false) + field(4, true) + "WEwe"[rnd(4)];
    r.Put(19, lat + "/" + lon, 18);
    auto plain = [&](int deg_col, int deg_len, int hemi, char negative) {
      auto v = [&](int c, int len) { return Val(r.ColsView(c, len)); };
      int m = deg_col + deg_len;
      double d = v(deg_col, deg_len) + (10 * v(m, 1) + v(m + 1, 4)) / 60;
      return r.At(hemi) == negative || r.At(hemi) == negative + 32 ? -d : d;
    };
    double want_lat = plain(19, 2, 26, 'S'), want_lon = plain(28, 3, 36, 'E');
    double got_lat = RecordLatitude(r), got_lon = RecordLongitude(r);
    // The same doubles to the bit.
    ASSERT_EQ(std::memcmp(&got_lat, &want_lat, sizeof got_lat), 0) << lat << " " << got_lat;
    ASSERT_EQ(std::memcmp(&got_lon, &want_lon, sizeof got_lon), 0) << lon << " " << got_lon;
    ASSERT_EQ(HasPosition(r), want_lat != 0 || want_lon != 0) << lat << "/" << lon;
  }
}

// Stamp fields that are not two plain digits read as Val reads them.
TEST(StationReading, StampFieldsWithBlanksOrSignsReadAsVal) {
  World w(platform::HeadlessDevices({2027, 1, 1, 2, 0, 0}));  // ZuluStamp 010200z
  RebuildTimeStamps(w);
  struct {
    const char* stamp;
    float age;
  } cases[] = {
      {"@01 100z", 1},              // a blank before a digit reads as the digit
      {"@0101-5z", 1 + 5.0f / 60},  // a sign in the minutes: minus five
      {"@01011 z", 59.0f / 60},     // a blank after a digit ends the number
      {"@ 10100z", 1},              // so does one in the day
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(StampAge(w, c.stamp), c.age) << c.stamp;
}

}  // namespace
}  // namespace kite::station
