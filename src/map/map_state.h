#pragma once
// The map view (centre, range, cursor, scale), the home view, the cursor and zoom-bar state, and
// what station plotting reads and remembers between calls.
#include <functional>
#include <string>

#include "platform/screen.h"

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
  int MouseListRow = 0;  // the list row a click outside the map selected
  // The two lines of the range and bearing readout, remembered for erasing.
  bool BearingLinesShown = false;
  float BearingCursorX = 0, BearingCursorY = 0, BearingPointX = 0, BearingPointY = 0;

  // Map feature switches (0 off, -1 on) and the label colour of place labels.
  float FeatureAll = -1, FeatureBorders = -1, FeatureCalls = -1, FeatureDim = 0,
        FeatureHeadings = -1, FeatureRoads = -1, FeatureRail = -1, FeatureWater = -1;
  int LabelColor = 1;

  // Station plotting.
  int PlotMode = 0;        // 0 none, -1 fixed PHG, 99 PHG for mobiles, 2 DF fade plot, 3 DF plot
  float FadeMinutes = 80;  // age at which stations fade; 0 never
  bool DotsOnly = false;   // track replay: every symbol a dot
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
};

}  // namespace kite::map
