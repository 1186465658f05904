#pragma once
// The object entry and the report editor, and the other own reports the operator enters: the
// elevation-angle altitude and the resource line.
#include <string>

#include "station/world.h"

namespace kite::ui {
using namespace station;

// INPUT-AddOBJ: a new own object at the map cursor, named and edited, sent within one
// housekeeping step and hooked.
void AddObject(World& w);
// The course/area/symbol/comment/time dialogue on `record`; returns the closing answer ("Y"
// keeps the edit: the record is replaced only then). In game mode the next move is marked
// instead and the answer is "Y".
std::string EditReport(World& w, StationRecord& record);
// The same on the work record (the hooked station's edit).
std::string EditReport(World& w);
// The hooked H and INPUT-EL-angle: the altitude of the cursor station from the elevation angle
// at which it is seen from the own station.
void EnterElevation(World& w);
// INPUT-Resource: the five answers of the resource line, which then goes out.
void EnterResource(World& w);

}  // namespace kite::ui
