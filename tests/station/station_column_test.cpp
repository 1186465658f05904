// A station table field renumbered in place reads, at every row, what a field whose rows are
// copied one by one reads: deletions (with the row past the end left as it was), moves of one
// entry to a later row and exchanges, in a long random run.
#include "station/station_column.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "station/tables.h"

namespace kite::station {
namespace {

TEST(StationColumn, RenumberingReadsAsCopyingRows) {
  constexpr std::size_t kRows = MaxStations + 2;
  StationColumn<StationRecord, kRows> column;
  std::array<StationRecord, kStationRows> copied{};
  for (std::size_t i = 0; i < kRows; ++i) {
    column[i] = "ROW" + std::to_string(i);
    copied[i] = column[i];
  }
  std::uint64_t s = 12345;
  auto next = [&](std::size_t n) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::size_t>(s % n);
  };
  for (int step = 0; step < 20000; ++step) {
    std::size_t a = 1 + next(MaxStations - 1), b = 1 + next(MaxStations - 1);
    if (a > b) std::swap(a, b);
    switch (next(4)) {
      case 0:  // a deletion: rows a+1..b+1 move down to a..b
        column.ShiftDown(a, b);
        for (std::size_t r = a; r <= b; ++r) copied[r] = copied[r + 1];
        break;
      case 1: {  // a kept entry moves to a later row
        column.Rotate(a, b);
        StationRecord kept = copied[a];
        for (std::size_t r = a; r < b; ++r) copied[r] = copied[r + 1];
        copied[b] = kept;
        break;
      }
      case 2:
        column.Swap(a, b);
        std::swap(copied[a], copied[b]);
        break;
      default: {  // a write through the row
        std::string text = "NEW" + std::to_string(step);
        column[a] = text;
        copied[a] = text;
        break;
      }
    }
    if (step % 1000 != 999) continue;
    for (std::size_t r = 0; r < kRows; ++r) {
      ASSERT_EQ(column[r].View(), copied[r].View()) << "step " << step << " row " << r;
    }
  }
}

}  // namespace
}  // namespace kite::station
