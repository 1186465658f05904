// The transmit subsystem's parts of the housekeeping step: the status box and its countdowns,
// the pending query, the missing-digipeat warning, the mode notice and the NETCON cycle.
#include "transmit/housekeeping.h"

#include "gps/local_gps.h"
#include "station/basic.h"
#include "station/notice_sink.h"
#include "tnc/send_packet.h"
#include "transmit/own_objects.h"
#include "transmit/queries.h"

namespace kite::transmit {

using station::Mid;
using station::NoticeArea;

namespace {

// The own packet is expected back from a digipeater this long after it went out.
constexpr float kDigipeatWait = 13;
// A packet heard back less than this long ago was digipeated.
constexpr float kHeardBackWithin = 23;
// Marking the last transmission as tested puts it this far ahead.
constexpr float kTestedMark = 3600;

// Seconds from `then` forward to `now`, a time of day before midnight counting as yesterday.
float Forward(float now, float then) {
  float since = now - then;
  if (since < -43200) since += 86400;
  return since;
}

// The warning that the last packet sent through a digipeater path did not come back: tested
// once per transmission, at the first step more than 13 s after it.
void MissingDigipeatWarning(station::World& w, float now) {
  const auto& s = w.settings;
  const std::string& path = w.tnc.TncPath;
  if (!(Forward(now, w.tx.LastTxTime) > kDigipeatWait) || s.TncPortOn == 0 || s.XmtEnable == 0 ||
      path.size() < 8 || Mid(path, 6, 4) == "GATE")
    return;
  w.tx.LastTxTime = now + kTestedMark;
  if (station::SinceAbs(now, w.rx.OwnHeardTime) > kHeardBackWithin && s.MeteorScatterMode == 0) {
    const std::string text = " KITE did not see a DIGIpeat of your last packet...  ";
    station::Notice(w, station::NoticePlace{w.display.PromptRow, 1, static_cast<int>(text.size())},
                    text, 12);
  }
}

// What the station is set to that changes what it sends or shows: the printed kinds, then the
// last of the special modes that holds; meteor-scatter operation shows its sector, duty and
// the seconds of the minute.
void ModeNotice(station::World& w) {
  const auto& s = w.settings;
  const auto& tx = w.tx;
  std::string head = " Mode is set to  ", tail;
  long print = station::Int(s.PrintMode);
  if (print != 0) {
    head = "PRINT";
    static const char* const kinds[] = {" Blns", ",Msgs", ",Obj", ",Sta", ",Trf", ",Wx", ",Pos"};
    for (int bit = 0; bit < 7; ++bit)
      if (print & (1L << bit)) tail += kinds[bit];
  }
  if (s.VicinityOff != 0) tail = "VcntyOFF";
  if (s.MidnightSave != 0) tail = "DAILY-SV";
  if (s.SpecialMode != 0) tail = "SPECIAL";
  if (w.localGps.WaypointsOn == 0) tail = "WayPTs off";
  if (s.ZipLanMode == -1) tail = "ZipLan";
  if (!s.RelayKey.empty()) tail = "MASTER";
  if (w.localGps.NmeaLog != 0) tail = "NMEA LOG";
  if (s.SpaceMode != 0) tail = "SPACE";
  if (s.SpaceMode != 0 && tx.SpaceRelayed) tail = "SUCCESS";
  if (s.AutoSpace != 0 && !tx.SpaceRelayed) tail = "AUTO!";
  if (s.GridFormat != 0) tail = "GS=" + tx.GridLocator;
  if (!s.AltNetTo.empty()) tail = s.AltNetTo;
  if (s.MeteorScatterMode != 0) {
    head =
        "MScat Sectr" + station::Str(tx.MscatterSector) + station::Str(tx.MscatterDuty) + "% Secs ";
    tail = station::Right(w.clock().TimeText(), 2);
  }
  if (!tail.empty()) station::Notice(w, NoticeArea::kSecondRowRight, head + tail, 14);
}

}  // namespace

std::string Countdown(station::World& w, const std::string& label, float due) {
  long s = station::Int(due - w.Now());
  char digit = static_cast<char>('0' + station::Int(s / 60.0) % 10);
  std::string code;
  if (s < 0) {
    code = "--";
  } else if (s < 60) {
    code = Mid(station::Str(static_cast<double>(s)) + " ", 2, 2);
  } else if (s < 600) {
    code = {digit, 'm'};
  } else {
    // The tens of minutes in the PC character set: ' " (240) f (175).
    char tens = s < 1200   ? '\''
                : s < 1800 ? '"'
                : s < 2400 ? static_cast<char>(240)
                : s < 3000 ? 'f'
                           : static_cast<char>(175);
    code = {tens, digit};
  }
  return label + code;
}

void StatusBoxRefresh(station::World& w) {
  if (w.display.Quiet != 0) return;
  auto& tx = w.tx;
  const auto& s = w.settings;
  float now = w.Now();
  // 1: the countdowns, and a query that waits goes out.
  std::string box;
  int colour = 0;
  if (s.TncPortOn != 0 && w.tnc.NoCallTold && !tnc::HasOwnCall(w)) {
    // A station without a call sign of its own sends nothing, and the box keeps saying so.
    box = tnc::kNoCallNotice;
    colour = 12;
  } else if (s.TncPortOn != 0) {
    bool on = s.XmtEnable != 0;
    box = on ? "ToGo:" : "OFF! ";
    colour = on ? 12 : 13;
    box += Countdown(w, "S", tx.NextStatusTime) + Countdown(w, " P", tx.NextPositTime);
    if (tx.ObjectsDue) box += Countdown(w, " O", tx.NextObjectTime);
    if (w.msg.TxMsgCount > 0 && w.msg.MsgPending) box += Countdown(w, " M", w.msg.NextMsgPass);
    SendPendingQuery(w);
  }
  // 2-3: the local time beside the box.
  w.screen().PrintAt(1, 56, Mid(w.time.LocalDHM, 3, 4) + (s.PcClockZulu != 0 ? "z" : " "), 15);
  station::Notice(w, NoticeArea::kTopRight, box, colour);
  // 4: the time of the list in view.
  const std::string& mode = w.display.DisplayMode;
  if (mode.rfind("POS", 0) == 0) w.screen().PrintAt(4, 12, w.time.ZuluStamp, 15);
  if (mode == "LSL") w.screen().PrintAt(4, 19, w.time.ZuluStamp, 15);
  // 5.
  if (s.KlynasGps != 0) station::Notice(w, NoticeArea::kTopLine, "", -1);
  gps::ShowTimeSyncWait(w);
  // 6-7.
  MissingDigipeatWarning(w, now);
  ModeNotice(w);
}

int NetconStep(station::World& w) {
  auto& p = w.pages;
  auto& tx = w.tx;
  float now = w.Now();
  // Measured forward, so that the cycle goes on across midnight.
  if (p.NetconIndex == 0 || !(Forward(now, tx.LastNetconTime) > p.NetconPeriod)) return -1;
  int count = w.stations.StationCount;
  if (++p.NetconIndex > count) p.NetconIndex = 1;
  int sent = -1;
  for (int i = p.NetconIndex; i <= count && sent == -1; ++i) {
    if (w.stations.record[i].At(11) != '*') continue;
    std::string mode = tx.ModeLetter;
    tx.ModeLetter = "X";
    SendObject(w, i);
    tx.ModeLetter = mode;
    sent = i;
  }
  tx.LastNetconTime = now;
  return sent;
}

}  // namespace kite::transmit
