#pragma once
// Map files: the three map slots in memory, the file-name rule and the reader of the plain,
// compressed and LineFormat bodies with their labels.
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::map {

// The path of a map named in a list: ".MAP" added when the name has no "." from its third
// character on, "MAPS\" in front unless it starts with a drive, "\" or "..".
std::string MapFileName(const std::string& list_name);

// The slot holding the map of that list name, or -1.
int FindLoadedMap(const station::World& w, const std::string& list_name);
// The slot the next load goes into: the next free one, else the least drawn (all use counts
// then start again at 1).
int ChooseSlot(station::World& w);

// What reading a map file's text gave.
struct MapParse {
  bool ok = false;
  std::string error;   // why the file was refused
  std::string format;  // the format line
};
// Reads the text of a map file into a slot (the aspect of the screen scales the stored y).
// A file with more point records or labels than a slot holds is refused whole.
MapParse ParseMapText(std::string_view text, float aspect_y, MapSlot& slot);

enum class MapLoad { kLoaded, kNotFound, kNoDirectory, kRefused };
// Loads the map of the list entry's name into a slot and makes it current.
MapLoad LoadMap(station::World& w, const std::string& list_name);
// Makes the chosen map of the list current, from memory or from the disk; a map that cannot be
// found keeps the map of slot 0 for this redraw (none ever loaded ends the program).
void SelectMap(station::World& w);

// A status message on the prompt row, framed in a colour; `MapStatusAt` on any row.
void MapStatus(station::World& w, const std::string& text, int colour);
void MapStatusAt(station::World& w, int row, const std::string& text, int colour);

}  // namespace kite::map
