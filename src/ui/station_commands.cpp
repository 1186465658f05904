// The questions of the station-table commands: deleting a station or an own object, purging the
// older entries, ordering the tables.
#include "ui/station_commands.h"

#include "station/station_table.h"
#include "ui/prompts.h"

namespace kite::ui {

void DeleteStation(station::World& w, int index) {
  auto& t = w.stations;
  if (index >= 1 && index <= t.StationCount && t.record[index].At(11) == '+' &&
      AskKey(w, "KILL from everyone elses screen too (Y/N) [N]") == "Y") {
    station::KillObjectEverywhere(w, index);
    return;
  }
  station::KillStation(w, index);
}

void PurgeStations(station::World& w, int index) {
  if (AskKey(w, "Are you Sure (Y)") != "Y") return;
  for (int n = 0; n < index; ++n) station::KillStation(w, 1);
}

void SortCommand(station::World& w) {
  AskText(w, "Ordering LATEST STATUS with latest last....", "");
  station::SortTables(w);
}

}  // namespace kite::ui
