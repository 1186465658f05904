// The error report of the central handler: the framed notice with the last key, answer and
// context, a wait of up to 10 s, then back to the main loop, or the end on Q.
#include "station/basic.h"
#include "station/errors.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::station {

namespace {

// Prints a notice text at the cursor (the handler moved it to the top-right corner).
void Say(World& w, const std::string& text) { w.screen().Print(text, true); }

// The report's key wait: a stop request answers Q, which ends the program.
const ui::KeyWaitRules kReportWait{"Q", false, false};

}  // namespace

ErrorOutcome ErrorReport(World& w, int number) {
  auto& e = w.error;
  auto& scr = w.screen();
  w.files.Close(3);
  w.files.Close(4);
  Say(w, "");
  Say(w, "***");
  FrameRow(w, 13, 12);
  scr.Locate(13, 1);
  if (number == errclass::kOutOfMemory) {
    Say(w, "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  } else {
    Say(w, "A$:" + w.keys.LastKey);
    Say(w, "C$:" + e.LastAnswer);
    Say(w, "ES$" + e.ErrorContext.str());
    w.loop.LateFixTime = 0;
    w.loop.LateFixStation = -1;
  }
  Say(w, "ERROR" + Str(number) + " See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
  std::string key = UCase(ui::WaitKey(w, 10, kReportWait));
  e.ReportedErrors += 1;
  FrameRow(w, 14, 2);
  scr.PrintAt(14, 50,
              "Error #" + Str(static_cast<double>(e.ReportedErrors)) + "ignored and resumed",
              scr.colour());
  if (key == "Q") return ErrorOutcome::kQuit;
  return ErrorOutcome::kResumeLoop;
}

}  // namespace kite::station
