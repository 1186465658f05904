#pragma once
// What the station ground and the subsystems show and sound without asking anything: framed
// notices in their areas, the prompt-row text, the live line of an open page, the alert tones,
// the Morse notices and the error report. They are declared here, below every subsystem, and
// carried out above it: the ui draws the notices, sounds the tones and shows the error report
// (ui/notices.cpp, ui/prompts.cpp, ui/pages.cpp, ui/error_report.cpp); the transmit subsystem
// keys the Morse (transmit/morse.cpp).
#include <string>
#include <string_view>

#include "station/world.h"

namespace kite::station {

// A frame in a colour around `width` cells of a text row from column `col`.
void FrameArea(World& w, int row, int col, int width, int colour);
// A frame around a whole text row.
inline void FrameRow(World& w, int row, int colour) { FrameArea(w, row, 1, 80, colour); }

enum class NoticeArea {
  kTopRight,        // row 1, column 61, 20 wide
  kTopLine,         // row 1, column 12, 43 wide (framed only when a colour is given)
  kSecondRowRight,  // row 2, column 54, 27 wide
  kUpperLeft,       // row 4, column 2, 12 wide
  kAbovePrompt,     // the row above the prompt row, 80 wide
  kPromptRow,       // the prompt row, 80 wide
};

struct NoticePlace {
  int row, col, width;
};
// Where an area stands on the current screen.
NoticePlace PlaceOf(const World& w, NoticeArea area);

// Shows a notice in an area framed in `frame_colour` (no frame when it is negative); the text
// is written in `text_colour`. Nothing is shown while the station is quiet.
void Notice(World& w, NoticeArea area, std::string_view text, int frame_colour,
            int text_colour = 15);
// The same at a place of the caller's (the status box, whose width follows its text).
void Notice(World& w, NoticePlace place, std::string_view text, int frame_colour,
            int text_colour = 15);

// Prompt-row text from a column (the line display of received packets).
void PromptText(World& w, std::string_view text, int col);
// One of the alert tone codes.
void AlertTone(World& w, int code);
// Refreshes the line of a changed station or status on an open page (" Pos", " Bcn").
void LiveLineRefresh(World& w, std::string_view kind);
// Sounds a text in Morse on the speaker (silent while Quiet or FewBeeps is set).
void MorseAlert(World& w, const std::string& text);
// Sounds a notice of a received packet: the tones are queued and the receive step goes on at
// once, and the notice makes at most 10 s of sound (the characters beyond are not sounded).
void MorseNotice(World& w, const std::string& text);

}  // namespace kite::station
