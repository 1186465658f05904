#pragma once
// The shared tables of fixed-width text lines and the scalar state the station's procedures use
// by name. All are created once, blank, with their fixed capacities, and never resized.
#include <array>
#include <string>

#include "station/fixed_text.h"
#include "station/short_text.h"
#include "station/station_column.h"

namespace kite::station {

inline constexpr int MaxStations = 170;
inline constexpr int MaxStatus = 101;
// Lines of the traffic ring and of the message tables.
inline constexpr int MsgCapacity = 40;

using StationRecord = FixedText<80>;
using PathLine = FixedText<50>;
using HourlyLine = FixedText<23>;
using StatusLine = FixedText<80>;

// Index 0 is the own station, 1..StationCount heard stations and objects (1 the oldest),
// 170 the scratch slot the update step draws from; rows 171 (record, path) and 172 (hourly)
// let the shift-down of a deletion and the hourly roll-over read one row past the last entry.
// Row 0 of the hourly counts is the clock; row 172 counts queries.
struct StationTable {
  StationColumn<StationRecord, MaxStations + 2, true> record;  // keyed by columns 1-9
  StationColumn<PathLine, MaxStations + 2> path;
  StationColumn<HourlyLine, MaxStations + 3> hourly;
  StationColumn<float, MaxStations + 1> nextTime;
  StationColumn<short, MaxStations + 1> interval;
  int StationCount = 0;
  int CurrentStation = -1;
  int HookedStation = -1;
  // Station maintenance: indices a deletion corrects, the alarm, the filters of the update step.
  int AlarmStation = -1;
  int WaypointFrom = -1, WaypointTo = -1;
  int ShownWeatherStation = -1;
  bool FullNoticeShown = false;
  float RadarRange = 0;  // degrees; 0 = proximity alarm off
  bool RadarMarkedOnly = false, RadarAllReports = false;
  bool PosFilterFine = false;
  bool IgnoreFilter = false;
  int IdCount = 0;  // TNC identifications this hour
};

// Call (9) + blank + LocalStamp (columns 11-17) + status text from column 18.
struct StatusTable {
  StationColumn<StatusLine, MaxStatus + 2> line;  // a deletion renumbers, copying none
  int StatusCount = 0;
  int CurrentStatus = -1;
  // First line shown on the status page (a deletion limits it to the count).
  int StatusPageTop = 0;
};

struct LogTable {
  StationColumn<StatusLine, MaxStatus + 2> line;  // a deletion renumbers, copying none
  int LogCount = 0;
  // Log append: the log must be written out before unsaved lines scroll away.
  bool LogFull = false;
  std::string LogSavedMark;  // second-to-last log line at the last log save
};

// The last raw lines of more than 2 characters from the TNC; ViewIndex is the next slot.
struct ViewBuffer {
  static constexpr int kSlots = 13;
  std::array<std::string, kSlots> line{};
  int ViewIndex = 0;
};

struct TrackMemory {
  // Lines 1 to TrackCount, oldest first. The lines sit in a ring, so dropping the oldest ten
  // moves none: line(i) is the i-th oldest wherever it is stored.
  std::array<StationRecord, 161> ring{};
  int TrackCount = 0;
  int TrackStart = 0;  // the ring slot before line 1
  StationRecord& line(int i) { return ring[static_cast<std::size_t>((TrackStart + i) % 161)]; }
  const StationRecord& line(int i) const {
    return ring[static_cast<std::size_t>((TrackStart + i) % 161)];
  }
};

struct ReceiveState {
  std::string RxBuffer;
  std::string RxLine;
  // The room a line is read into, kept from line to line (taken out while a line is in use).
  std::string ReadRoom;
  std::string CandidateRecord;
  StationRecord WorkRecord;
  ShortText<16> PacketLabel{"Hrd:"};
  float PathLimit = 39;
  std::string DupSource;
  std::string DupType;
  float DupTime = 0;
  long PacketCount = 0;
  float LastReceiveTime = 0;
  // The line just read began right after a carriage return (only line feeds before it): the
  // TNC's own notices stand at such a start. The start of the port counts as one.
  bool LineAfterLineEnd = true;
  bool LineEnded = true;  // the last line read ended at a carriage return
  char PathFlag = ' ';    // heard-via flag of the packet in hand (its path line's first column)
  // The TNC's connect notice, waiting for the receive step to open the connected terminal.
  std::string ConnectNotice;
  // Update requests set by the decoders and applied by the receive step.
  bool PositionUpdate = false;
  bool StatusUpdate = false;
  // Fix requests of the NMEA decoder: a released held fix or a local fix for this station
  // (-1 none), and "apply the held fix now" once its course sentence came.
  int OwnFixStation = -1;
  StationRecord OwnFixRecord;
  bool LateFixNow = false;
  // The dispatcher's view of the packet in hand, and what it remembers between packets.
  bool NewStationFlag = false;
  bool ViewDataOnly = false;
  std::string StatusText;      // status text of the packet (up to 63 characters)
  std::string StatusKey;       // the station the status belongs to
  std::string StatusPacket;    // the packet line (logged in space and meteor-scatter operation)
  bool StatusIsTncId = false;  // destination began "ID"
  bool PacketIsObject = false;
  bool MicEFlag = false;
  std::string EmergencyKey;  // sender of an emergency, marked once its station is found or made
  float OwnHeardTime = 0;
  float SpaceHeardTime = 0;
  float LastCqAnswerTime = -100;
  int LastBearing = -1;
  float LastBearingTime = -1000;
  int OwnMoveNumber = 0, HisMoveNumber = 0;
};

// The own station as the configuration and the GPS set it.
struct OwnStation {
  std::string MyCall = "NOCALL   ";  // first 9 characters of the own record
  float OwnLat = 0, OwnLon = 0;      // north and west positive
};

struct DisplayState {
  std::string DisplayMode = "OTHR";
  float Quiet = 0;
  int PromptRow = 43;
  int TextRows = 43;
  int CellHeight = 8;  // character scale: 8 with 43 rows, 14 with 25
  float ScreenCenterY = 175;
  float AspectY = 1;
  int DisplayModeNumber = 9;  // the graphics mode in use (9, 8 or 2)
  bool BackgroundPageOk = true;
  bool MousePresent = false;
  // First station line shown on the positions, path and heard pages.
  int PageTop = 0;
};

// True while the map is on the screen: stations, the cursor and its readout are drawn only
// then (a text page in view keeps its rows; the space bar redraws the map with every station).
inline bool MapShown(const DisplayState& d) { return d.DisplayMode.rfind(" MP", 0) == 0; }

// Rebuilt by the housekeeping step from the PC clock.
struct TimeStamps {
  std::string LocalDHM = "010000";
  std::string LocalStamp = "010000 ";
  std::string ZuluStamp = "010000z";
};

}  // namespace kite::station
