// The settings lines: line 1 (two rows above the prompt row) the devices, clock, filters and
// rates; line 2 (the row above it) transmission, logging, formats, filters and the path.
#include "ui/settings_lines.h"

#include "station/basic.h"
#include "tnc/tnc_link.h"
#include "ui/notices.h"

namespace kite::ui {
using station::DeviceOn;
using station::Left;
using station::Mid;
using station::NumText;
using station::Right;
using station::Space;
using station::Str;
using station::Val;

namespace {

// A text cut or padded with blanks to n characters.
std::string Fit(const std::string& s, int n) { return Left(s + Space(n), n); }

// The kind of TNC, replaced by each device that is configured, the last one standing.
std::string DeviceTag(station::World& w) {
  // Each match overwrites the one before, so the order of the tests is the priority: type 3 with
  // GpsDevice on ends as gps, not KAN, and GpsOnTncPortOff beats them all. Every tag is six
  // characters wide, which keeps the following columns in place.
  const auto& s = w.settings;
  int type = tnc::TncTypeNumber(w);
  std::string tag = "| TNC ";
  if (type == -1) tag = "| AEA ";
  if (type == 3) tag = "| KAN ";
  if (type == 4) tag = "|THD7 ";
  if (type == 5) tag = "|D700 ";
  if (type >= 8) tag = "| PAC ";
  if (DeviceOn(s.WxDevice)) tag = "| wx  ";
  if (Val(station::Trim(s.WxDevice)) < -3) tag = "| dvs ";
  if (DeviceOn(s.DfDevice)) tag = "| DF  ";
  if (s.GpsOnTncPort != 0) tag = "| spm ";
  // 99 is also nonzero, so this test has to follow the one above, or spm would overwrite it.
  if (s.GpsOnTncPort == 99) tag = "| my$ ";
  if (s.SingleSwitchedPort != 0) tag = "| hsp ";
  if (s.SingleSwitchedPort == -2) tag = "| esp ";
  if (DeviceOn(s.GpsDevice)) tag = "| gps ";
  if (s.KlynasGps != 0) tag = "|strts";
  if (DeviceOn(s.GgaOutDevice)) tag = "|G-OUT";
  if (s.OutNewGga != 0) tag = "|G-ALL";
  if (s.ModemMode != 0) tag = "|MODEM";
  if (s.GpsOnTncPortOff != 0) tag = "| OFF ";
  return tag;
}

// The link speed and the zone, or the first of the switches that take its place.
std::string ClockTag(const station::Settings& s) {
  std::string tag = "|" + Str(s.TncBaud) + Str(s.TimeZone) + (s.DaylightSaving != 0 ? "D" : " ");
  if (s.ScreenSaver != 0) tag = "| SCRNSVR";
  if (s.GroundAltitude != 0) tag = "| AGL=" + Str(s.GroundAltitude);
  if (s.RedrawOn != 0) tag = "| REDRAW";
  if (s.Locked != 0) tag = "| LOCKED";
  // The field is ten columns whatever the text: SCRNSVR with its bar and blank is nine characters
  // and gets one more blank, while AGL= leaves four for the altitude and the rest is cut.
  return Fit(tag, 10);
}

}  // namespace

std::string SettingsLineText(station::World& w) {
  const auto& s = w.settings;
  std::string t;
  t += s.DfUnitType == 55 ? " DFS " : s.DfUnitType == 66 ? " DFj " : Space(5);
  t += DeviceTag(w);
  t += ClockTag(s);
  t += s.LogWeather != 0 ? "|LogW" : "|" + Str(s.CwSpeed) + " ";
  bool gps = DeviceOn(s.GpsDevice) || s.GpsOnTncPort != 0;
  // HfGateFilter hides the sentence tag; without a GPS, or with GpsSentenceMode 0, the field stays
  // blank at the same width.
  if (s.HfGateFilter != 0)
    t += "|GFL";
  else if (gps && s.GpsSentenceMode < 0)
    t += "|RMC";
  else if (gps && s.GpsSentenceMode > 0)
    t += "|GGA";
  else
    t += "|   ";
  t += w.stations.IgnoreFilter ? "|Ignore" : s.JunkFilter != 0 ? "| JUNK " : "|filtrs";
  // Right keeps the end of the pair, so a text over seven characters loses the front of the
  // refresh value, not the rate.
  t += "|" + Right(Str(s.ScreenRefresh) + "/" + NumText(s.DeviceXmtRate), 7);
  t += s.DgpsForward != 0 ? "|DGPS" : s.FewBeeps != 0 ? "|beep" : "|BEEP";
  t += "|MYA " + Fit(s.HfMode != 0 ? s.HfAlias : s.VhfAlias, 5);
  t += "|" + Fit(s.MapListName, 4);
  return t;
}

std::string ModeLineText(station::World& w) {
  auto& s = w.settings;
  // This changes the settings themselves, before the tag is chosen, so the line shows xmt at once.
  // Turning the port on again does not restore XmtEnable here.
  if (s.TncPortOn == 0) s.XmtEnable = 0;
  std::string t = s.XmtEnable != 0 ? " XMT " : " xmt ";
  t += w.localGps.OwnQrt != 0 ? "| QRT " : s.LoggingOn != 0 ? "| LOG " : "| log ";
  t += s.UplinksOn != 0 ? "|UP" : "|up";
  t += s.XmtFormat == -1 ? "|CMP" : s.XmtFormat == 3 ? "|3rd" : "|...";
  t += s.DeadReckoning != 0 ? "|DR" : "|dr";
  t += s.FreqFlag != 0 ? "|FREQ" : w.tx.CwStatusNotice != 0 ? "| CW " : "| cw ";
  t += w.stations.PosFilterFine ? "|pfl" : "|PFL";
  // The first match wins: with OtherFilter 0 the tag is OTHR even when SpecialMode is set.
  if (w.map.HookedRangeCircle)
    t += "| WAR! ";
  else if (s.OtherFilter == 0 || s.SpaceMode != 0 || s.MeteorScatterMode != 0)
    t += "| OTHR ";
  else if (s.SpecialMode != 0)
    t += "|*SPCL*";
  else
    t += "| KITE ";
  t += s.BothPorts != 0 ? "| 2*" : "|";
  t += s.TrafficOff != 0 ? "no-trfc" : "TRAFFIC";
  t += s.FadeMinutes != 0 ? "|FADE" : "|fade";
  std::string path = s.ZipLanMode == -1 ? " ON ZIPLAN" : s.UnprotoPath;
  // Mid drops the first character, so ON ZIPLAN loses its leading blank, and keeps 28. The line
  // then totals 79 characters, or 82 with the 2* tag, of which DrawRow prints 80.
  t += "|" + Mid(Fit(path, 29), 2, 28);
  return t;
}

namespace {
void DrawRow(station::World& w, int row, const std::string& text) {
  auto& scr = w.screen();
  scr.ClearRow(row);
  scr.PrintAt(row, 1, Left(text, 80), 15);
  FrameRow(w, row, 12);
}
}  // namespace

void ShowModeLine(station::World& w) {
  // Built before the Quiet test, so ModeLineText still clears XmtEnable when nothing is drawn.
  std::string text = ModeLineText(w);
  if (w.display.Quiet != 0) return;
  DrawRow(w, w.display.PromptRow - 1, text);
}

void ShowSettings(station::World& w) {
  std::string text = SettingsLineText(w);
  if (w.display.Quiet == 0) DrawRow(w, w.display.PromptRow - 2, text);
  // Needs no Quiet test here, since ShowModeLine makes its own after building its text.
  ShowModeLine(w);
}

void ShowSettingsLine(station::World& w) { ShowSettings(w); }

}  // namespace kite::ui
