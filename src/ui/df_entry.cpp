// The DF entry of the INPUT menu: a bearing and its quality for the own report, or an omni
// report with the signal strength; and the power-height-gain entry.
#include "ui/df_entry.h"

#include "receive/df.h"
#include "transmit/report_schedule.h"
#include "ui/prompts.h"

namespace kite::ui {

void EnterPhg(World& w, const std::string& mode) {
  // Any mode other than "PHG" is taken as the omni DF report, whose first figure is signal
  // strength instead of power.
  bool phg = mode == "PHG";
  float power = phg ? AskNumber(w, "XMIT power in watts", 10)
                    : AskNumber(w, "Signal strength 0-9 (0 = not heard)", 0);
  float height = AskNumber(w, "Height-Above-Average-Terrain in feet", 20);
  float gain = AskNumber(w, "Antenna GAIN in dB", 3);
  float dir = AskNumber(w, "Direction of your best horizon (0=omni, 360=north, etc)", 0);
  std::string text = (phg ? "PHG" : "DFS") + receive::PhgDigits(mode, power, height, gain, dir);
  StationRecord& own = w.stations.record[0];
  if (own.At(37) == 'l') return;
  std::string ext = own.Cols(38, 3);
  // The extension takes columns 38 to 45, so a comment standing there first moves to 46. Nothing
  // moves when an extension is already there: PHG, DFS, or a "/" in column 41 as in "088/036".
  if (ext != "PHG" && ext != "DFS" && own.At(41) != '/') own.Put(46, own.From(38));
  own.Put(38, text + "/", 8);
}

std::string AskDfBearing(World& w) {
  return AskText(w, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)", "0");
}

bool EnterDfBearing(World& w, StationRecord& rec, const std::string& answer) {
  if (answer.empty() || answer == "0") return false;
  std::string bearing = receive::TrueBearing(w, answer);
  if (bearing == "000") return false;
  std::string q = AskText(w, "Enter Quality (1 to 8)", "8");
  if (q.empty()) q = "8";
  // Only the first character counts: "7 good" gives 7, and an answer that starts with no digit
  // gives "?".
  if (q[0] < '0' || q[0] > '9') q = "?";
  rec.SetAt(37, '\\');
  rec.Put(45, "/" + bearing + "/9" + receive::RangeDigit(w) + q.substr(0, 1) + "/DFreport");
  return true;
}

void EnterDfReport(World& w) {
  std::string answer = AskDfBearing(w);
  StationRecord& own = w.stations.record[0];
  if (answer == "0") {
    EnterPhg(w, "DFS");
    // Blanks columns 46 to 52, where an earlier bearing report has its bearing, range and quality.
    own.Put(45, "/       /", 9);
    return;
  }
  // Without a bearing the record is untouched, and no report is scheduled or timed.
  if (!EnterDfBearing(w, own, answer)) return;
  float now = w.Now();
  transmit::ReportSoon(w, transmit::OwnReport::kPosition, 0, 5);
  w.decode.DfReportTime = now;
}

}  // namespace kite::ui
