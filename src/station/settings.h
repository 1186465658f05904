#pragma once
// The station's settings: every item of the configuration file, with the values in force
// before the file is read. Switches are numbers: 0 off, -1 on.
#include <array>
#include <string>

#include "station/basic.h"

namespace kite::station {

struct SavedView {
  float lat = 0, lon = 0, range = 0;
};

struct Settings {
  // Own station and status (lines 1-2 of the configuration) live in the station and status
  // tables; the items below are lines 3-43.
  std::string MapListName = "USA";
  std::string TncComPort = "COM1:";
  std::string TncLabel = "TNC";
  std::string TncType;  // type code of the TNC
  float DualPort = 0;
  float TncPortOn = 0;
  float TncBaud = 9600;
  std::string HfAlias = "ECHO";
  float MaxPeriod = 1800;
  std::string UnprotoPath = " VIA WIDE,WIDE";
  std::string ReservedText10;
  float HfMode = 0;
  std::string GpsDevice;
  std::string AuxComPort = "COM2:";
  float GpsOnTncPort = 0;
  float SingleSwitchedPort = 0;
  float AuxBaud = 4800;
  std::string WxDevice;
  float RainGauge = 0;
  float LogWeather = 0;
  std::string DfDevice;
  float DfUnitType = 0;
  float KlynasGps = 0;
  std::string GgaOutDevice;
  float AutoSpace = 0;
  float SpaceMode = 0;
  float ScreenRefresh = 30;
  float DeviceXmtRate = 540;
  float DgpsForward = 0;
  float Spare18 = 0;
  std::array<float, 5> Reserved19{};
  float TimeZone = 0;
  float PcClockZulu = 0;
  float OtherFilter = 0;
  float FewBeeps = 0;
  float ScreenSaver = 0;
  float Spare22 = 0;
  float CwSpeed = 20;
  float LoggingOn = 0;
  float FreqFlag = 0;
  float XmtFormat = 0;
  float RedrawPeriod = 0;
  float MagVariation = 0;
  float GroundAltitude = 0;
  float HighTempLimit = 999;
  float LowTempLimit = -99;
  float RainLimit = 99;
  float WindLimit = 999;
  float MetricUnits = 0;
  float AlarmRange = 1024;
  std::string VhfAlias;
  float TextRows = 43;
  std::string AltNetTo;
  float Locked = 0;
  float RedrawOn = 0;
  float LabelFormat = 9;
  float JustWxAlways = 0;
  float ZipLanMode = 0;
  float NetFilePeriod = 0;
  std::string NetFilePath;
  float MapShiftLat = 0;
  float MapShiftLon = 0;
  std::string NetFileRole;
  float OutNewGga = 0;
  float DeadReckoning = 0;
  float JunkFilter = 0;
  float BothPorts = 0;
  float HfGateFilter = 0;
  float GpsSentenceMode = 0;
  float PrintMode = 0;
  std::string OwnerInfo;
  std::string BulletinGroups;
  std::string MsgGroups = "ALL, CQ, QST, DOS";
  float SpecialMode = 0;
  float ModemMode = 0;
  float MapConfigMode = 0;
  float FeatureColour = 0;
  float ForegroundColour = 15;
  float BackgroundColour = 0;
  float StartRedraw = 0;
  float DaylightSaving = 0;
  float Spare36 = 0;
  std::string SpaceCalls;
  std::string SpareText38;
  std::string RelayKey;
  float VicinityOff = 0;
  std::array<SavedView, 4> SavedViews{};  // user views 3, 5, 7 and 9
  // Never stored.
  float XmtEnable = -1;
  // Menu switches the receive path reads; never stored, start off.
  float MeteorScatterMode = 0;
  float GameMode = 0;
  float UltimeterOnTncPort = 0;
  float GpsOnTncPortOff = 0;
  float SpaceWatch = 0;
  float TrafficOff = 0;
  // FORMATS "Grid-Square" (-1) and "[GG##gg]" (99) beacons; never stored.
  float GridFormat = 0;
  // OTHER "MidniteSav": a backup is saved at midnight; never stored.
  float MidnightSave = 0;
  // Age in minutes at which stations fade; never stored. Loading another backup stops fading
  // for two hours from FadeOffTime.
  float FadeMinutes = 80;
  float FadeOffTime = 0;
  // CONTROLS "Uplnks": own objects are transmitted; never stored, starts on.
  float UplinksOn = -1;
  // Senders (call signs with SSID, comma separated) whose numbered messages may switch the
  // printer port's outputs; empty leaves remote switching off. Never stored.
  std::string RemoteIoCallers;
};

// A device flag of the auxiliary port (GpsDevice, WxDevice, DfDevice, GgaOutDevice) is set when
// it holds a number other than 0.
inline bool DeviceOn(const std::string& flag) {
  std::string t = Trim(flag);
  return !t.empty() && Val(t) != 0;
}

}  // namespace kite::station
