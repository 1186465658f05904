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
  // The first row of first..last whose field satisfies `match`, or -1. A long range is looked
  // through in storage order, each stored field once, and a match found there is traced back
  // to its row.
  template <typename Match>
  int FirstRow(std::size_t first, std::size_t last, Match match) const {
    if (first > last) return -1;
    if (last - first < kStationRows / 2) {
      for (std::size_t i = first; i <= last; ++i)
        if (match(data_[slot_[i]])) return static_cast<int>(i);
      return -1;
    }
    std::size_t best = kStationRows;
    for (std::size_t s = 0; s < kStationRows; ++s) {
      if (!match(data_[s])) continue;
      auto row = static_cast<std::size_t>(std::find(slot_.begin(), slot_.end(), s) - slot_.begin());
      if (row >= first && row <= last) best = std::min(best, row);
    }
    return best == kStationRows ? -1 : static_cast<int>(best);
  }
  // Rows a and b exchange places.
  void Swap(std::size_t a, std::size_t b) { std::swap(slot_[a], slot_[b]); }

 private:
  std::array<T, kStationRows> data_{};
  std::array<std::uint8_t, kStationRows> slot_{};
};

}  // namespace kite::station
