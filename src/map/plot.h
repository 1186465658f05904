#pragma once
// Station plotting: one station of the table on the map with its symbol, label and extras.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::map {
// Plots one entry of the station table (index 0 own, MaxStations the scratch slot); style 0
// normal, 1 track-replay point, 2 track-replay station in colour 1. A non-zero `ring` draws the
// station highlighted after erasing the course line drawn last; it receives the range-circle
// radius when one is drawn. True when the station lies inside the view.
bool DrwUnit(station::World& w, float& ring, int index, const std::string& selection, int df_slot,
             int style);
// The colour a station is drawn in, from its marker, report type and comment.
int StationColor(const station::StationRecord& record);
// The symbol-group test of a selection ("DoD", "DoH", "DoV", "DoW", "DoM", "DoA", "DoN", "DoT",
// "spcl", "obj" or a two-character symbol) for station `index` of the table.
bool SymbolGroupShown(const station::World& w, int index, const station::StationRecord& record,
                      const std::string& selection);
// Every station of the table, with the symbol-group selection in force.
void PlotAllStations(station::World& w);
// What station plotting adds to every station: 0 nothing, -1 its PHG circle, 99 halved PHG
// circles (for mobiles), 2 a DF fade plot in progress, 3 the DF plot's circles.
void SetPlotMode(station::World& w, int mode);
// The DF plot of the heard-signal slots first..last (of 1..10) is drawn with the stations.
void ChooseDfPlot(station::World& w, int first, int last);
// JUST: only the stations of the selection are plotted, every one with its label.
void JustSelection(station::World& w, const std::string& selection);
// JUST Icons: every station is plotted and only the marked ones carry their label.
void JustMarkedLabels(station::World& w);
// Stations plotted as dots only, without their symbols (the track replay's D).
void SetDotsOnly(station::World& w, bool dots);
// The call labels of the stations on or off.
void ToggleCallLabels(station::World& w);
// Steps CycleIndex forward (+1) or back (-1) to the next station on the map, drawing each
// candidate, and puts the map cursor on it; the caller shows it as the cursor station. False
// (with a note on the prompt row) when no station on the map was found.
bool StepStation(station::World& w, int direction);
// Hooks the station nearest the cursor, or unhooks it when it was hooked already (the alarm
// station is then cleared too); the hooked index, or -1.
int HookNearest(station::World& w);
// The waypoint link: a line between the sender and its waypoint, or a circle around the sender.
void DrawLink(station::World& w);
// The same link between any two entries of the station table.
void DrawLinkBetween(station::World& w, int from, int to);

// The reach of a PHG, DFS, Rng or WAR field: radius in miles, directivity in degrees, and the
// second radius of a WAR field.
struct RangeCircle {
  float radius = 10, directivity = 0, second = 0;
};
RangeCircle PhgRadius(station::World& w, std::string_view field);

// What a record's comment carries for plotting: course and speed (or an area object's corner
// and shape), the range field in force (seen in the record, or a standing default), a DF
// bearing and its NRQ digits.
struct StationExtensions {
  float course = 0, speed = 0;
  std::string_view range_field;
  float df_bearing = 0, df_nrq = 0;
};
StationExtensions ReadExtensions(const station::World& w, const station::StationRecord& record);

// A station label placed in the text grid beside the symbol at (x, y), cut at the right edge.
void indocalls(station::World& w, float x, float y, std::string_view symbol, char marker,
               std::string_view label, int colour);
}  // namespace kite::map
