#pragma once
// One field of the station table, read and written by table index (0 the own station,
// 1..StationCount in the order the entries were added). Where an entry's field is stored does
// not follow its index: a deletion or a move renumbers the entries by exchanging small storage
// numbers, the same in every field, instead of copying the fields of every later entry.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace kite::station {

// The rows every field can be reached at: the record's and the hourly counts' extra rows.
inline constexpr std::size_t kStationRows = 173;

template <typename T, std::size_t N>
class StationColumn {
  static_assert(N <= kStationRows);

 public:
  StationColumn() {
    for (std::size_t i = 0; i < kStationRows; ++i) slot_[i] = static_cast<std::uint8_t>(i);
  }
  T& operator[](std::size_t i) { return data_[slot_[i]]; }
  const T& operator[](std::size_t i) const { return data_[slot_[i]]; }
  static constexpr std::size_t size() { return N; }

  // Rows from+1 .. to+1 move down to from .. to; row to+1 keeps its value (it is now also at
  // row to), as when every field was copied one row down.
  void ShiftDown(std::size_t from, std::size_t to) {
    if (to < from) return;
    std::rotate(slot_.begin() + from, slot_.begin() + from + 1, slot_.begin() + to + 2);
    data_[slot_[to + 1]] = data_[slot_[to]];
  }
  // Row `from` moves to `to` (from < to), the rows between one down.
  void Rotate(std::size_t from, std::size_t to) {
    if (to <= from) return;
    std::rotate(slot_.begin() + from, slot_.begin() + from + 1, slot_.begin() + to + 1);
  }
  // Rows a and b exchange places.
  void Swap(std::size_t a, std::size_t b) { std::swap(slot_[a], slot_[b]); }

 private:
  std::array<T, kStationRows> data_{};
  std::array<std::uint8_t, kStationRows> slot_{};
};

}  // namespace kite::station
