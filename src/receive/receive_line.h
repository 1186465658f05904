#pragma once
// One assembled line of the TNC port through the whole receive path.
#include <string>

#include "station/world.h"

namespace kite::receive {

// Handles one line as the receive step does once the line is read: the update requests are
// cleared, line feeds are dropped, a line of more than 2 characters is kept in the view buffer,
// the dispatcher decodes it, and the station updates it asked for are applied. The receive
// step, the tests, the fuzz targets and the benchmark all come through here.
void ReceiveLine(station::World& w, const std::string& line);

}  // namespace kite::receive
