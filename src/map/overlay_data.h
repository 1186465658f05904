#pragma once
// The shipped data files drawn over the map, read from their text: the sectional charts of the
// CAP grid, the mile-marker routes, the weather-service zones, the reference points and the
// lines of an overlay file.
#include <string>
#include <string_view>
#include <vector>

#include "map/map_state.h"

namespace kite::map {

inline constexpr int MaxCapCharts = 37;
// The charts of the file, one a line (at most MaxCapCharts; an empty line is no chart).
std::vector<CapChart> ParseCapGrid(std::string_view text);

// One record of "SYSTEM\MM-DATA.DAT": a route ("VA95"), a mile and its place (longitude
// positive west).
struct MilePost {
  std::string Route;
  float Mile = 0, Lat = 0, Lon = 0;
};
// The records after the header line, up to the "END" record.
std::vector<MilePost> ParseMileMarkers(std::string_view text);

// One record of "NWSzones.txt": a zone name, its centre (longitude positive east) and radius
// in miles.
struct Zone {
  std::string Name;
  float Lat = 0, Lon = 0, Radius = 0;
};
std::vector<Zone> ParseZones(std::string_view text);

// A coded reference position: a record whose latitude columns 19-22 are "4000" takes the
// position of the points-table line keyed by its column 24 and columns 34-35 (the last line
// with that key wins). False when the record is not coded or no line matched.
bool ApplyReferencePoint(std::string& record, std::string_view points_table);

// What one line of an overlay file is: a comment for the status line, a station record, or
// nothing to draw.
enum class OverlayLine { kIgnored, kComment, kRecord };
// A complete record (character 18 "z") is taken as it is; "CALL!position..." becomes the call
// padded to 9 and, from column 11, "*" + the UTC stamp + the text after "!".
OverlayLine ReadOverlayLine(std::string_view line, std::string_view zulu_stamp,
                            std::string& record);

}  // namespace kite::map
