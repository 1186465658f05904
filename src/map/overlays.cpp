// Overlay files of fixed points drawn over the map, and the reference points that replace a
// coded position.
#include "map/overlays.h"

#include "map/map_files.h"
#include "map/overlay_data.h"
#include "map/plot.h"
#include "persist/install_tree.h"
#include "platform/files.h"
#include "station/basic.h"
#include "station/errors.h"

namespace kite::map {

void ReferencePoint(station::World& w, std::string& record) {
  std::string table;
  // The table is read afresh on each call. When it cannot be read, or holds no line for the
  // record's code, the record stays as it was.
  if (!platform::ReadWholeFile(persist::TreePath(w, "POINTS.TBL"), table)) return;
  ApplyReferencePoint(record, table);
}

// The key must match the capital letter in the table. For an unknown key the result is false and
// `c` is left untouched.
bool OverlayFor(char key, const std::string& map_list_name, OverlayChoice& c) {
  struct Entry {
    char key;
    const char* file;
    bool per_list, phg;
    float labels;
  };
  static const Entry kFiles[] = {
      {'A', "ATV", false, true, 256},
      {'C', "CRASHES", true, false, 128},
      {'D', "DIGIS", false, true, 256},
      {'F', "FREQS", false, true, 1024},
      {'G', "GATES", false, false, 512},
      {'N', "NWSPOSNS", false, false, 128},
      {'R', "RSHACKS", true, false, 128},
      {'S', "STORES", false, false, 128},
      {'T', "\\KITE\\HSTS\\TRAFFIC.HST", false, false, 128},
      {'V', "VOICE", true, false, 128},
      {'W', "NWR", true, false, 128},
      {'Z', "ZIPCODES", true, false, 128},
  };
  for (const Entry& e : kFiles)
    if (e.key == key) {
      // With the list "USA" in use, key C gives "CRASHES.USA"; the other names go on unchanged.
      c.File = e.per_list ? std::string(e.file) + "." + map_list_name : e.file;
      c.FixedPhg = e.phg;
      c.LabelRange = e.labels;
      return true;
    }
  return false;
}

// Returns the number of records handed to DrwUnit, or -1 when the file cannot be read, which
// happens before any state is changed.
int PlotOverlay(station::World& w, const OverlayChoice& choice, bool add) {
  std::string name = station::CompleteFileName(choice.File, "POS", "POS");
  std::string text;
  if (!platform::ReadWholeFile(persist::TreePath(w, name), text)) return -1;
  auto& t = w.stations;
  auto& m = w.map;
  // The switch is kept here and put back after the loop, since a view wider than the overlay's
  // label range turns the calls off: key A labels at 256 but not at 512.
  int calls = w.maps.FeatureCalls;
  if (m.ViewRange > choice.LabelRange) w.maps.FeatureCalls = 0;
  if (choice.FixedPhg) m.PlotMode = -1;
  // One copy of the stamp serves the whole file, so its records built from "CALL!position" lines
  // share the same time.
  const std::string zulu = w.time.ZuluStamp;
  int drawn = 0;
  std::string record;
  for (const std::string& line : platform::SplitLines(text)) {
    switch (ReadOverlayLine(line, zulu, record)) {
      case OverlayLine::kComment:
        MapStatus(w, " " + line + " [" + name + "]", 14);
        continue;
      case OverlayLine::kIgnored:
        continue;
      case OverlayLine::kRecord:
        break;
    }
    // The entry after the last one; a full table draws through the scratch slot.
    int slot = std::min(t.StationCount + 1, station::MaxStations);
    // DrwUnit works from a table index, so the record has to be stored before it is drawn. Unless
    // it is added, the next record overwrites it.
    t.record[slot] = record;
    float ring = 0;
    bool on = DrwUnit(w, ring, slot, m.SymbolSelection, 0, 0);
    ++drawn;
    // Raising StationCount is what keeps the record: with 20 stations it sits in 21, and the next
    // goes to 22. Slot MaxStations is never counted in, so it stays free as the scratch slot.
    if (add && on && slot < station::MaxStations) t.StationCount = slot;
  }
  w.maps.FeatureCalls = calls;
  // PlotMode ends at 0 whatever it was before the call, unlike the calls switch.
  m.PlotMode = 0;
  return drawn;
}

}  // namespace kite::map
