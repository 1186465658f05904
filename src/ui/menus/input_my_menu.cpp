// The INPUT MY menu: the own bulletin and message groups, the printer port's switch lines, the
// own heading, position, proximity alarm and status.
#include "gps/local_gps.h"
#include "receive/df.h"
#include "station/basic.h"
#include "station/station_table.h"
#include "ui/menus/menu.h"
#include "ui/menus/operating_menus.h"
#include "ui/notices.h"
#include "ui/position_entry.h"
#include "ui/prompts.h"
#include "ui/status_entry.h"

namespace kite::ui {

namespace {
void Groups(World& w, const std::string& key) {
  auto& s = w.settings;
  if (key == "B")
    s.BulletinGroups = AskText(w, "Enter BULLETIN Groups separated by commas", s.BulletinGroups);
  else
    s.MsgGroups = AskText(w, "Enter MSG groups separated by commas", s.MsgGroups);
}

void Heading(World& w, const std::string&) {
  std::string a = AskText(w, "Vehicle heading (End with M for magnetic)", "");
  if (a.empty()) return;
  std::string bearing = receive::TrueBearing(w, a);
  w.stations.record[0].Put(38, bearing);
  gps::SetOwnHeading(w, static_cast<float>(station::Val(bearing)));
}

// The data register of the printer port: what it holds is offered, the answer written.
void Lines(World& w, const std::string&) {
  auto* port = w.dev.parallel.get();
  if (!port) return;
  float v = AskNumber(w, "Enter I/O", static_cast<float>(port->Read()));
  port->Write(static_cast<int>(v));
}

void Position(World& w, const std::string&) { EnterOwnPosition(w); }

// The proximity alarm's range in miles (kept in degrees), and which stations sound it.
void Radar(World& w, const std::string&) {
  auto& st = w.stations;
  float miles = AskNumber(w, "Radar range in miles (0 disables)", st.RadarRange * 70);
  st.RadarRange = miles / 70;
  w.loop.HousekeepingDue = 0;
  std::string k = AskKey(w, "Alarm on RADAR stations only (R), ALL (A) or only NEW [ENTER]");
  st.RadarMarkedOnly = k == "R";
  st.RadarAllReports = k == "A";
}

const MenuEntry kInputMy[] = {
    {"BM", Groups},  {"H", Heading}, {"I", Lines},
    {"P", Position}, {"R", Radar},   {"S", [](World& w, const std::string&) { EnterStatus(w); }},
};
}  // namespace

void InputMyMenu(World& w) {
  RunMenu(w, "INPUT MY:  BLTNgroups, I/O,  MSGgroups, Heading,  Posit,  Radar,  Status", kInputMy);
}

}  // namespace kite::ui
