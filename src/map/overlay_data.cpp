// Readers of the shipped overlay data: CAP grid charts, mile markers, weather-service zones,
// reference points and overlay lines. Every reader takes what a file holds and never fails:
// a short or garbled line reads as blanks and zeros.
#include "map/overlay_data.h"

#include <algorithm>

#include "platform/files.h"
#include "station/basic.h"
#include "station/tables.h"

namespace kite::map {

using station::Field;
using station::FloatVal;
using station::MidView;

namespace {

// A field as INPUT# reads it: blanks around it and enclosing quotes are not part of it.
std::string Item(std::string_view line, int n) {
  std::string s = station::Trim(Field(line, n));
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return s;
}

float Number(std::string_view line, int n) { return FloatVal(station::Trim(Field(line, n))); }

std::vector<std::string> Lines(std::string_view text) {
  return platform::SplitLines(std::string(text));
}

}  // namespace

std::vector<CapChart> ParseCapGrid(std::string_view text) {
  std::vector<CapChart> charts;
  for (const std::string& line : Lines(text)) {
    if (station::RTrimView(line).empty()) continue;
    if (static_cast<int>(charts.size()) >= MaxCapCharts) break;
    CapChart c;
    c.Name = station::Trim(MidView(line, 1, 7));
    c.Lat = FloatVal(MidView(line, 8, 5));
    c.Lon = FloatVal(MidView(line, 14, 5));
    c.Columns = static_cast<int>(FloatVal(MidView(line, 20, 2)));
    c.Rows = static_cast<int>(FloatVal(MidView(line, 23, 2)));
    charts.push_back(c);
  }
  return charts;
}

std::vector<MilePost> ParseMileMarkers(std::string_view text) {
  std::vector<MilePost> posts;
  std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    MilePost p;
    p.Route = station::UCase(Item(lines[i], 1));
    if (p.Route == "END") break;
    if (p.Route.empty()) continue;
    p.Mile = Number(lines[i], 2);
    p.Lat = Number(lines[i], 3);
    p.Lon = Number(lines[i], 4);
    posts.push_back(p);
  }
  return posts;
}

std::vector<Zone> ParseZones(std::string_view text) {
  std::vector<Zone> zones;
  for (const std::string& line : Lines(text)) {
    Zone z;
    z.Name = Item(line, 1);
    if (z.Name.empty()) continue;
    z.Lat = Number(line, 2);
    z.Lon = Number(line, 3);
    z.Radius = Number(line, 4);
    zones.push_back(z);
  }
  return zones;
}

bool ApplyReferencePoint(std::string& record, std::string_view points_table) {
  if (!station::TextAt(record, 19, "4000")) return false;
  std::string key = std::string(1, station::Ch(record, 24)) + station::Mid(record, 34, 2);
  if (key.size() != 3) return false;
  const std::string* match = nullptr;
  std::vector<std::string> lines = Lines(points_table);
  for (const std::string& line : lines)
    if (line.size() >= 3 && line.compare(0, 3, key) == 0) match = &line;
  if (!match) return false;
  station::StationRecord r;
  r.Put(1, record);
  r.Put(19, MidView(*match, 23, 8), 8);
  r.Put(28, MidView(*match, 32, 9), 9);
  // A record keeps its own length; the position columns are inside it.
  record = r.Text().substr(0, std::clamp<std::size_t>(record.size(), 36, 80));
  return true;
}

OverlayLine ReadOverlayLine(std::string_view line, std::string_view zulu_stamp,
                            std::string& record) {
  if (!line.empty() && line[0] == '*') return OverlayLine::kComment;
  if (station::Ch(line, 18) == 'z') {
    record = std::string(station::LeftView(line, 80));
    return OverlayLine::kRecord;
  }
  std::size_t bang = line.find('!');
  if (bang == std::string_view::npos) return OverlayLine::kIgnored;
  station::StationRecord r;
  r.Put(1, line.substr(0, bang), 9);
  r.Put(10, " ");
  r.Put(11, std::string("*").append(zulu_stamp).append(line.substr(bang + 1)));
  record = station::RTrim(r.View());
  return OverlayLine::kRecord;
}

}  // namespace kite::map
