#pragma once
// One field of the station table (or the lines of the status or log table), read and written by
// table index (0 the own station, 1..StationCount in the order the entries were added). Where an
// entry's field is stored does not follow its index: a deletion or a move renumbers the entries by
// exchanging small storage numbers, the same in every field, instead of copying the fields of every
// later entry. The record field also keeps a call index: which storage slots hold which key in
// columns 1-9.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "station/call_key.h"

namespace kite::station {

// The rows every field can be reached at: the record's and the hourly counts' extra rows.
inline constexpr std::size_t kStationRows = 173;

// The keys of the stored records by storage slot, with a chain of slots for each hash of a key.
// A slot handed out for writing is marked; a look-up first reads the keys of the marked slots
// again, so it always sees the records as they stand. A reference kept for writing columns 1-9
// is therefore taken after the last look-up before the write, never held across one.
class CallIndex {
 public:
  static constexpr std::uint8_t kNone = 0xFF;
  static_assert(kStationRows < kNone);

  CallIndex() {
    bucket_.fill(kNone);
    linked_.fill(false);
    for (std::size_t s = 0; s < kStationRows; ++s) Touch(s);
  }
  void Touch(std::size_t slot) { dirty_[slot / 64] |= std::uint64_t{1} << (slot % 64); }

  // Reads the key of every marked slot from `columns(slot)`, its columns 1-9.
  template <typename Columns>
  void Refresh(Columns columns) {
    for (std::size_t word = 0; word < dirty_.size(); ++word) {
      for (std::uint64_t bits = dirty_[word]; bits != 0; bits &= bits - 1) {
        auto s =
            static_cast<std::uint8_t>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
        CallKey k = CallKey::At(columns(s));
        if (linked_[s]) {
          if (key_[s] == k) continue;
          Unlink(s);
        }
        key_[s] = k;
        Link(s);
      }
      dirty_[word] = 0;
    }
  }
  // Calls visit(slot) for every slot whose key is `key` (as of the last refresh).
  template <typename Visit>
  void ForEach(const CallKey& key, Visit visit) const {
    for (std::uint8_t s = bucket_[key.Hash()]; s != kNone; s = next_[s])
      if (key_[s] == key) visit(s);
  }

 private:
  void Link(std::uint8_t s) {
    std::uint8_t& head = bucket_[key_[s].Hash()];
    next_[s] = head;
    prev_[s] = kNone;
    if (head != kNone) prev_[head] = s;
    head = s;
    linked_[s] = true;
  }
  void Unlink(std::uint8_t s) {
    if (prev_[s] != kNone)
      next_[prev_[s]] = next_[s];
    else
      bucket_[key_[s].Hash()] = next_[s];
    if (next_[s] != kNone) prev_[next_[s]] = prev_[s];
    linked_[s] = false;
  }

  std::array<CallKey, kStationRows> key_{};
  std::array<std::uint8_t, 256> bucket_{};
  std::array<std::uint8_t, kStationRows> next_{}, prev_{};
  std::array<bool, kStationRows> linked_{};
  std::array<std::uint64_t, (kStationRows + 63) / 64> dirty_{};
};

// `Keyed` fields are records whose columns 1-9 are the station's key.
template <typename T, std::size_t N, bool Keyed = false>
class StationColumn {
  static_assert(N <= kStationRows);

 public:
  StationColumn() {
    for (std::size_t i = 0; i < kStationRows; ++i) slot_[i] = static_cast<std::uint8_t>(i);
  }
  T& operator[](std::size_t i) {
    if constexpr (Keyed) index_.Touch(slot_[i]);
    return data_[slot_[i]];
  }
  const T& operator[](std::size_t i) const { return data_[slot_[i]]; }
  static constexpr std::size_t size() { return N; }

  // Rows from+1 .. to+1 move down to from .. to; row to+1 keeps its value (it is now also at
  // row to), as when every field was copied one row down.
  void ShiftDown(std::size_t from, std::size_t to) {
    if (to < from) return;
    // The slot of row `from` goes to row to+1 and takes the field of the slot now at row to;
    // both are known before the renumbering.
    std::uint8_t freed = slot_[from], kept = slot_[to + 1];
    Advance(from, to + 1);
    data_[freed] = data_[kept];
    if constexpr (Keyed) index_.Touch(freed);
  }
  // Row `from` moves to `to` (from < to), the rows between one down.
  void Rotate(std::size_t from, std::size_t to) {
    if (to <= from) return;
    Advance(from, to);
  }
  // Rows a and b exchange places.
  void Swap(std::size_t a, std::size_t b) { std::swap(slot_[a], slot_[b]); }

  // The first row of first..last whose columns 1-9 hold `key`, or -1. The call index names
  // the slots that hold the key, and each is traced back to its row.
  int FirstRowOf(const CallKey& key, std::size_t first, std::size_t last) const requires Keyed {
    if (first > last) return -1;
    index_.Refresh([this](std::size_t s) { return data_[s].View().data(); });
    constexpr int kFew = 4;
    std::uint8_t found[kFew];
    int n = 0;
    index_.ForEach(key, [&](std::uint8_t s) {
      if (n < kFew) found[n] = s;
      ++n;
    });
    if (n > kFew) {
      // Many copies of one key (blank rows): the rows are looked through in order.
      std::bitset<kStationRows> mask;
      index_.ForEach(key, [&](std::uint8_t s) { mask.set(s); });
      for (std::size_t r = first; r <= last; ++r)
        if (mask.test(slot_[r])) return static_cast<int>(r);
      return -1;
    }
    std::size_t best = kStationRows;
    for (int k = 0; k < n; ++k) {
      const void* at = std::memchr(slot_.data(), found[k], slot_.size());
      auto row = static_cast<std::size_t>(static_cast<const std::uint8_t*>(at) - slot_.data());
      if (row >= first && row <= last) best = std::min(best, row);
    }
    return best == kStationRows ? -1 : static_cast<int>(best);
  }

 private:
  struct NoIndex {};

  // Slots of rows from+1 .. to move one row down and row from's slot goes to row to.
  void Advance(std::size_t from, std::size_t to) {
    std::uint8_t first = slot_[from];
    std::memmove(slot_.data() + from, slot_.data() + from + 1, to - from);
    slot_[to] = first;
  }

  std::array<T, kStationRows> data_{};
  std::array<std::uint8_t, kStationRows> slot_{};
  mutable std::conditional_t<Keyed, CallIndex, NoIndex> index_;
};

}  // namespace kite::station
