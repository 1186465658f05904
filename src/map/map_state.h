#pragma once
// The map view (centre, range, cursor, scale), the preset views, and the map lists, slots and
// drawing state.
#include <array>

namespace kite::map {

struct MapState {
  // The view: longitude is positive west.
  float CenterLat = 0, CenterLon = 0, ViewRange = 0;
  float DetailRange = 0;  // range for map detail and labels; follows ViewRange
  float CursorLat = 0, CursorLon = 0;
  float CursorX = -50,
        CursorY = -50;        // screen place of the cursor, -50 when off the drawable range
  float PixelsPerDegree = 0;  // 10000 / ViewRange
  float CosCenterLat = 1;
  float XStretch = 1.3714f;
  float StepUnit = 0;  // PixelsPerDegree x AspectY, the keyboard step unit
  bool PerspectiveView = false;
  bool MetricUnits = false;
  // Preset views 1..9 (index 0 unused); a latitude of 0 means empty.
  std::array<float, 10> SavedViewLat{}, SavedViewLon{}, SavedViewRange{};
  // The home view (the End key): the view the ports were opened with, or the one last saved
  // with the configuration.
  float HomeLat = 0, HomeLon = 0, HomeRange = 0;
};

}  // namespace kite::map

#include <cstdint>
#include <string>

#include "station/fixed_text.h"

namespace kite::map {

inline constexpr int MaxMaps = 170;     // entries of a map list
inline constexpr int MaxPoints = 3000;  // point records of one map slot
inline constexpr int MaxLabels = 210;   // labels of one map slot
inline constexpr int MapSlots = 3;

struct MapPoint {
  std::int16_t X = 0, Y = 0;  // X 0: pen up, Y the feature code of the next polyline
};

struct MapLabel {
  station::FixedText<12> Text;
  float Lat = 0, Lon = 0, Range = 0;
};

// One map held in memory.
struct MapSlot {
  std::string SlotMapName;
  float OriginLat = 0, OriginLon = 0, UnitsPerDegree = 1;
  int PointCount = 0;
  int LabelCount = 0;
  float SlotUse = 0;
  std::array<MapPoint, MaxPoints + 1> Points{};  // records 1..PointCount
  std::array<MapLabel, MaxLabels + 1> Labels{};  // labels 1..LabelCount
};

// The map list in use, the maps in memory, the feature switches and the redraw state.
struct MapFilesState {
  // The list: entries 1..MapCount; entry 0 is a scratch slot.
  std::array<station::FixedText<21>, MaxMaps + 1> MapName{};
  std::array<float, MaxMaps + 1> MapLat{}, MapLon{}, MapSize{};
  int MapCount = 0;
  int CurrentMap = 1, AlternateMap = 1;
  int MapLock = -1;      // -1 automatic choice, else the locked entry
  int PreviousMap = -1;  // the entry drawn by the previous redraw
  bool ShowBorders = false;
  bool BorderMarkers = false;  // the next redraw marks the list's borders once first
  float ListHomeLat = 0, ListHomeLon = 0, ListHomeRange = 0;
  bool FirstRunHint = false;
  std::string RegionHint;  // pending regional hint for the bottom line
  // Maps in memory.
  std::array<MapSlot, MapSlots> Slot{};
  int NextSlot = 0;      // next free slot, MapSlots when all are used
  int CurrentSlot = -1;  // the slot being drawn
  bool EverLoaded = false;
  // Feature switches: -1 on, 0 off.
  int FeatureAll = -1, FeatureBorders = -1, FeatureCalls = -1, FeatureDim = -1,
      FeatureHeadings = -1, FeatureRoads = -1, FeatureRail = -1, FeatureWater = -1;
  int LabelColor = 1;
  // 0 full redraw, 1 overlay plots only, 99 another map over the current one.
  int RedrawMode = 0;
  bool RedrawAborted = false;  // a key ended the last line walk
  bool KeepChoice = false;     // the next redraw draws the current map without a new choice
  float RedrawStart = 0;
  std::string SymbolSelection;  // symbol-group selection ("" all)
};

}  // namespace kite::map
