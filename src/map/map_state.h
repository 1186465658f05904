#pragma once
// The map view (centre, range, cursor, scale), the home view, the cursor and zoom-bar state, and
// what station plotting reads and remembers between calls.
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kite::map {

// One sectional chart of "SYSTEM\CAPGRID.dat": its name, top-left corner (longitude positive
// west) and its size in 15-minute cells.
struct CapChart {
  std::string Name;
  float Lat = 0, Lon = 0;
  int Columns = 0, Rows = 0;
};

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
  float StepUnit = 0;            // PixelsPerDegree x AspectY, the keyboard step unit
  bool PerspectiveView = false;  // metric units are a setting (MetricUnits)
  // The tilted plane of the perspective view, set with the display mode.
  float PerspDepth = 700, PerspGain = 700.0f * 350 / 4;
  // The user's preset views 3, 5, 7 and 9 are stored with the settings (they are lines of the
  // configuration file); slot 1 is never saved.
  // The home view (the End key): the view the ports were opened with, or the one last saved
  // with the configuration.
  float HomeLat = 0, HomeLon = 0, HomeRange = 0;
  // The graphics screen is switched off: nothing is drawn or printed on the map.
  bool GraphicsOff = false;

  // The cursor image, captured once at start-up and put by exclusive-or.
  platform::Image CursorImage;
  // The mouse: its last place, the zoom bar, the time of the last key it produced.
  int MouseX = -1, MouseY = -1;
  bool ZoomBarOpen = false;
  bool ZoomCentreTaken = false;
  float ZoomLat = 0, ZoomLon = 0;
  float MouseKeyTime = -100;
  // The text row a click on a list page chose (0 none); the Enter the click makes acts on it.
  int MouseListRow = 0;
  // The two lines of the range and bearing readout, remembered for erasing.
  bool BearingLinesShown = false;
  float BearingCursorX = 0, BearingCursorY = 0, BearingPointX = 0, BearingPointY = 0;

  // The dim switch of a highlighted station's colour (0 off, -1 on); the map's feature switches
  // are kept with the map files.
  float FeatureDim = 0;

  // Station plotting.
  int PlotMode = 0;       // 0 none, -1 fixed PHG, 99 PHG for mobiles, 2 DF fade plot, 3 DF plot
  bool DotsOnly = false;  // track replay: every symbol a dot
  bool HookedRangeCircle = false;
  std::string SymbolSelection;  // the symbol-group selection; empty shows every station
  std::string DisplayModeKey;   // "*": every station passes, only marked stations are labelled
  int CycleIndex = 0;           // the station the next and previous-station keys reached
  // The last station point and the end of its course line, erased by a highlighted drawing.
  bool CourseLineShown = false;
  float LastPlotX = 0, LastPlotY = 0, LastCourseX = 0, LastCourseY = 0;
  // The weather label of a station record in a label format (9 temperature, 8 barometer,
  // 1 wind); set where the weather decoder is known. Unset, weather stations show their call.
  std::function<std::string(const std::string& record, int format, bool metric)> WeatherLabel;

  // What is drawn over the map besides the stations.
  bool WarningAreas = true;  // weather-service warning areas marked on every redraw
  int CapGridMode = 0;       // CAP grid: 0 automatic, 1 always, 2 never
  bool CapGridRead = false;  // the charts are read once
  std::vector<CapChart> CapCharts;
  int CursorChart = -1;                  // the chart under the cursor, numbered cell by cell
  int DfPlotFirst = 1, DfPlotLast = 10;  // strength slots of the DF fade plot (10: strength 0)
  std::string MileRoute;                 // the route of the last mile-marker question
  std::string ReplayCall;                // the last track-replay answer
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
  int LabelColour = 0;  // the colour the map gives its place labels, 0 none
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
  // Why the map chosen for this redraw was not loaded (empty when it was): shown after the
  // help line, which would otherwise take its place.
  std::string LoadRefusal;
  // Feature switches: -1 on, 0 off.
  int FeatureAll = -1, FeatureBorders = -1, FeatureCalls = -1, FeatureDim = -1,
      FeatureHeadings = -1, FeatureRoads = -1, FeatureRail = -1, FeatureWater = -1;
  int LabelColor = 1;
  int LabelColorKept = 1;  // the label colour that labels switched back on are drawn in
  // The operator chose the label colour: it holds over the colour a map gives its labels.
  bool LabelColorChosen = false;
  // 0 full redraw, 1 overlay plots only, 99 another map over the current one.
  int RedrawMode = 0;
  bool RedrawAborted = false;  // a key ended the last line walk
  bool KeepChoice = false;     // the next redraw draws the current map without a new choice
  float RedrawStart = 0;
};

}  // namespace kite::map
