// The track replay: each record of the chosen call (or every record) shown on the top row and
// drawn in the scratch slot as a highlighted point, the view following one call across maps;
// keys change the step delay, pause, zoom, redraw and end it.
#include "ui/track_replay.h"

#include <utility>

#include "map/map_draw.h"
#include "map/map_files.h"
#include "map/plot.h"
#include "map/view.h"
#include "platform/keyboard.h"
#include "receive/station_update.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

constexpr const char* kCommands =
    " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Fast, Med, Slow, Pause, Quit ";

void ReplayRedraw(World& w) {
  map::RedrawMap(w);
  const auto& f = w.maps;
  if (f.CurrentMap < 1 || f.CurrentMap > f.MapCount ||
      map::FindLoadedMap(w, f.MapName[f.CurrentMap].Trimmed()) < 0)
    w.screen().PrintAt(w.display.PromptRow - 1, 1, "MAP not FOUND!", 12);
  map::MapStatusAt(w, 1, "* REPLAYING TRACKS *", 11);
  map::MapStatus(w, kCommands, 11);
}

void Zoom(World& w, float factor) {
  map::ScaleAboutCentre(w, factor);
  ReplayRedraw(w);
}

// Acts on one key of the replay; false when the replay is to end.
bool ReplayKey(World& w, const std::string& key, float& delay) {
  using namespace platform;
  if (key.empty()) return true;
  if (key.size() == 2 && key[0] == '\0') {
    switch (static_cast<unsigned char>(key[1])) {
      case scan::kPgUp:
        Zoom(w, 2);
        break;
      case scan::kPgDn:
        Zoom(w, 0.5f);
        break;
      case scan::kHome:
        Zoom(w, 1);
        break;
      default:
        break;
    }
    return true;
  }
  switch (station::Caps(key[0])) {
    case 'C':
      map::ToggleCallLabels(w);
      break;
    case 'F':
      delay = 0.02f;
      break;
    case 'M':
      delay = 0.4f;
      break;
    case 'S':
      delay = 1.6f;
      break;
    case 'D':
      map::SetDotsOnly(w, !w.map.DotsOnly);
      break;
    case ' ':
      ReplayRedraw(w);
      break;
    case 'P': {
      w.screen().PrintAt(1, 51, " PAUSE!  Hit (P) to continue ", 14);
      for (;;) {
        std::string k = WaitKey(w, -1, {"Q", true, false});
        if (k.empty() || station::Caps(k[0]) == 'Q') return false;
        if (station::Caps(k[0]) == 'P') break;
      }
      w.screen().PrintAt(1, 51, std::string(29, ' '), 0);
      break;
    }
    case 'Q':
      return false;
    default:
      break;
  }
  return true;
}

}  // namespace

void TrackReplay(World& w, const std::vector<std::string>* records, float step) {
  const auto& m = w.map;
  std::string call = AskText(w, "Enter one Call to TRACK, or hit ENTER to see all", m.ReplayCall);
  map::NoteReplayCall(w, call);
  const bool one = call.size() > 1 && call != "ALL";
  const std::string key = station::Key9(call);
  float dead_reckoning = w.settings.DeadReckoning;
  w.settings.DeadReckoning = 0;
  ReplayRedraw(w);
  std::vector<std::string> memory;
  if (!records) {
    for (int i = 1; i <= w.track.TrackCount; ++i) memory.push_back(w.track.line(i).Text());
    records = &memory;
  }
  float delay = step;
  auto& scratch = w.stations.record[station::MaxStations];
  for (const std::string& r : *records) {
    if (one && station::Left(r, 9) != key) continue;
    w.screen().PrintAt(1, 1, station::Left(station::RTrim(r), 79), 15);
    scratch = r;
    if (one && station::HasPosition(scratch) &&
        receive::FollowStation(w, station::RecordLatitude(scratch),
                               station::RecordLongitude(scratch)))
      ReplayRedraw(w);
    float ring = 1;
    map::DrwUnit(w, ring, station::MaxStations, m.SymbolSelection, 0, 1);
    // A key pressed during a redraw ended its line walk and waits to be taken.
    std::string k;
    std::swap(k, w.keys.KeyInput);
    if (k.empty()) k = WaitKey(w, delay, {"Q", false, false});
    if (!ReplayKey(w, k, delay)) break;
  }
  w.settings.DeadReckoning = dead_reckoning;
  map::SetDotsOnly(w, false);
}

}  // namespace kite::ui
