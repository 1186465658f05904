#pragma once
// What the key dispatcher and the text pages remember between keys: the page in view, its
// selection marker, the station the next/previous keys reached, and the conditions the
// dispatcher's notices report.
#include <array>
#include <string>

namespace kite::station {

struct PageState {
  // Lines per page of every list page (34 with 43 text rows, 16 with 25).
  int PageLines = 34;
  int LogPageTop = 0;
  int JustResume = 0;      // station where the next selected-stations page continues
  int JustPage = 0;        // page number of the selected-stations page
  std::string JustGroups;  // symbol groups of the selected-stations page ("DoA" all)
  std::string PathSearch;  // search text of the digipeater-path and heard pages
  // The station listed on each text row of the heard-per-hour page (-1 none): its first page
  // gives a row to the queries, and a search leaves stations out.
  std::array<int, 44> HeardRowStation{};
  // The selection marker: its y in pixels and the direction of the last Up or Down (0 none).
  float MarkerY = 0;
  int MarkerDirection = 0;
  bool MarkerShown = false;
  // The page to redisplay when an extended key is not taken by the map or the paging.
  std::string LastPage;
  // Conditions reported after every command.
  bool PossiblyConnected = false;  // the TNC may still be in connected mode
  int NetconIndex = 0;             // 0: NETCON cycle off
  float NetconPeriod = 0;
  bool NetMinimized = false;
  float LastBulletinNotice = -100;
  // The cursor station last shown and the circle drawn around it.
  int CursorStation = -1;
  int CircleX = -1, CircleY = -1, CircleColour = 0;
  int MessageWindowTopRow = 0;        // top row of the message window as last drawn (0: never)
  int BulletinSeparators = 0;         // separating blank lines the bulletin page put last time
  float LastBulletinReminder = -100;  // when the main loop last showed the new-bulletin notice
  std::string LastReadme;             // the README text chosen last: the next choice's default
};

}  // namespace kite::station
