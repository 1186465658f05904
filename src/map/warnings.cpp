// Weather-service warning areas marked on the map's own place labels, and the traffic plot of
// the stations exchanging messages.
#include "map/warnings.h"

#include <algorithm>
#include <cmath>

#include "map/plot.h"
#include "map/projection.h"
#include "station/basic.h"
#include "station/station_table.h"

namespace kite::map {

using station::Mid;
using station::World;

namespace {
// Turns lines of the traffic table into marks on the map. For bulletins, a severity character
// picks the colour, expired lines are dropped, and each area name is matched against the labels of
// the current map slot, whose positions and ranges give the circles. For messages, sender and
// addressee are looked up in the station table and linked when both are found. Screen coordinates
// are clamped before conversion to int, since NaN or huge values have no defined result.
int Px(float v) {
  return std::isnan(v) ? 30000 : static_cast<int>(std::clamp(v, -30000.0f, 30000.0f));
}

// The colour of a severity mark, or -1 for a line that is no weather-service bulletin.
int SeverityColour(char mark) {
  // Groups of three: a mark and its two-digit colour, so '?' gives 6. Stepping by three keeps the
  // digits from being taken for marks.
  static const std::string kMarks = "!04?06+02*05=01-00";
  for (std::size_t i = 0; i + 2 < kMarks.size(); i += 3)
    if (kMarks[i] == mark) return (kMarks[i + 1] - '0') * 10 + (kMarks[i + 2] - '0');
  return -1;
}
}  // namespace

void MarkArea(World& w, int start, int length, const std::string& area, int colour) {
  const auto& f = w.maps;
  if (f.CurrentSlot < 0 || !(w.map.ViewRange > 0)) return;
  std::string name = area;
  // "MD_STATE" is cut to "MD_", so with start 1 every label of that state matches.
  if (Mid(name, 4, 5) == "STATE") {
    name = station::Left(name, 3);
    length = 3;
  }
  const std::string state_label = station::Left(name, 3) + "STATE";
  const bool fill = w.display.DisplayModeNumber != 2;
  const MapSlot& slot = f.Slot[f.CurrentSlot];
  auto& scr = w.screen();
  for (int i = 1; i <= slot.LabelCount; ++i) {
    const MapLabel& l = slot.Labels[i];
    std::string_view text = l.Text.View();
    // The second test lets a single area such as "MD_ANNE" also mark the label "MD_STATE".
    bool match = Mid(text, start, length) == name ||
                 (name.size() >= 3 && station::LeftView(text, 8) == state_label);
    if (!match) continue;
    float x = Xval(w, l.Lon), y = Yval(w, l.Lat);
    float r = l.Range / 2 * w.map.PixelsPerDegree / 51;
    if (std::fabs(x) > 8000 || std::fabs(y) > 8000 || !(r >= 0) || r > 8000) continue;
    scr.Circle(Px(x), Px(y), static_cast<int>(r), colour);
    // The fill starts at the centre and stops at the circle's own colour, so a centre off the
    // screen gets the outline only.
    if (fill && x >= 0 && x < 640 && y >= 0 && y < scr.height())
      scr.Paint(Px(x), Px(y), colour, colour);
  }
}

void PlotWarningAreas(World& w) {
  const auto& rx = w.decode;
  const std::string& now = w.time.LocalDHM;
  for (int k = 1; k <= station::MsgCapacity; ++k) {
    // TrafficIndex is the last slot visited: at 5 the walk starts at 6, wraps round and ends at 5,
    // so newer marks cover older ones.
    int i = (rx.TrafficIndex + k - 1) % station::MsgCapacity + 1;  // oldest first
    std::string line = rx.TrafficTable[i].Trimmed();
    int colour = SeverityColour(station::Ch(line, 12));
    if (colour < 0) continue;
    if (!(Mid(line, 13, 6) > now)) continue;  // expired: the text compares as DDHHMM
    // The first of the seven fields is the expiry time, which leaves room for six areas.
    int pos = 13;
    for (int n = 1; n <= 7; ++n) {
      int comma = station::Instr(pos, line, ",");
      std::string field;
      bool last = comma == 0;
      if (last) {
        field = Mid(line, pos);
        // Text from a brace on is not part of the area name.
        int brace = station::Instr(field, "{");
        if (brace > 0) field = station::Left(field, brace - 1);
      } else {
        field = Mid(line, pos, comma - pos);
        pos = comma + 1;
      }
      // Only names with '_' in third place count as areas; this also passes over the time field.
      if (station::Ch(field, 3) == '_')
        MarkArea(w, 1, static_cast<int>(field.size()), field, colour);
      if (last) break;  // the last field would only be marked again
    }
  }
}

void PlotTraffic(World& w) {
  auto& t = w.stations;
  const auto& rx = w.decode;
  for (int i = 1; i <= station::MsgCapacity; ++i) {
    std::string line = rx.TrafficTable[i].Text();
    int gt = station::Instr(line, ">");
    if (gt <= 1) continue;
    int n = std::max(3, gt - 1);
    std::string sender = station::Left(line, n);
    // Sender and addressee share ten characters: a six-character sender leaves four for the
    // addressee.
    std::string to = station::RTrim(Mid(line, gt + 1, std::max(0, 10 - n)));
    int from_index = -1, to_index = -1;
    for (int s = 0; s <= t.StationCount && s < station::MaxStations; ++s) {
      const std::string_view rec = t.record[s].View();
      float ring = 0;
      if (rec.substr(0, sender.size()) == sender) {
        DrwUnit(w, ring, s, "", 0, 0);
        from_index = s;
      }
      std::string_view call = rec.substr(0, rec.find(' '));
      // The addressee is compared with the end of the call, so "XYZ" finds "AB1XYZ". An empty one
      // would match every station, hence the first test.
      if (!to.empty() && call.size() >= to.size() && call.substr(call.size() - to.size()) == to) {
        DrwUnit(w, ring, s, "", 0, 0);
        to_index = s;
      }
    }
    // Stations found so far are already drawn; only the link needs both.
    if (from_index < 0 || to_index < 0) continue;
    DrawLinkBetween(w, from_index, to_index);
  }
}

void ToggleWarningAreas(World& w) { w.map.WarningAreas = !w.map.WarningAreas; }

}  // namespace kite::map
