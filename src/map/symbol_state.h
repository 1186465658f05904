#pragma once
// What the symbol drawing keeps: the captured cursor pointer, the overlay glyphs read at
// start-up, the symbol-name list of the picker and the symbol chart's alternating offset.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/screen.h"

namespace kite::map {

// The pixels one figure sets, as runs of one colour along a row, relative to its centre,
// packed for copying.
struct SymbolSprite {
  using Run = platform::PixelRun;
  platform::PackedRuns pixels;
};

// Figures already drawn, by key, with the one found last in each of a few slots kept at hand
// (the slots are emptied with the figures).
class SpriteCache {
 public:
  using Map = std::unordered_map<std::uint64_t, SymbolSprite>;
  const SymbolSprite* Find(std::uint64_t key) {
    Recent& slot = recent_[Slot(key)];
    if (slot.key == key) return slot.sprite;
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    slot = {key, &it->second};
    return slot.sprite;
  }
  const SymbolSprite& Insert(std::uint64_t key, SymbolSprite sprite) {
    const SymbolSprite* kept = &map_.insert_or_assign(key, std::move(sprite)).first->second;
    recent_[Slot(key)] = {key, kept};
    return *kept;
  }
  void clear() {
    map_.clear();
    recent_.fill({});
  }
  std::size_t size() const { return map_.size(); }
  Map::const_iterator begin() const { return map_.begin(); }
  Map::const_iterator end() const { return map_.end(); }

 private:
  struct Recent {
    std::uint64_t key = ~std::uint64_t{0};  // no figure has this key
    const SymbolSprite* sprite = nullptr;
  };
  static std::size_t Slot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 58; }
  Map map_;
  std::array<Recent, 64> recent_{};
};

struct SymbolState {
  std::vector<std::string> OverlayGlyphs;  // index = overlay value 0..36
  std::vector<std::string> SymbolNames;    // entry 0 is "//None"
  bool SymbolNamesLoaded = false;
  int ChartOffset = 0;  // 0 or 1, changes on each showing of the chart
  // Figures already drawn, by symbol, colour, turn and screen height, and the scratch page
  // they are drawn on.
  SpriteCache Sprites;
  std::unique_ptr<platform::Screen> SpriteCanvas;
};

}  // namespace kite::map
