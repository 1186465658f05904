#pragma once
// The one World of a running station: every table, every setting and the devices. Each test
// makes a fresh one.
#include <array>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gps/gps_state.h"
#include "map/map_state.h"
#include "map/symbol_state.h"
#include "messaging/messaging_state.h"
#include "persist/persist_state.h"
#include "platform/devices.h"
#include "receive/decode_state.h"
#include "station/operator_questions.h"
#include "station/page_state.h"
#include "station/settings.h"
#include "station/tables.h"
#include "tnc/tnc_state.h"
#include "transmit/transmit_state.h"

namespace kite::station {

// Start-up and main-loop state.
struct LoopState {
  float HousekeepingDue = 0;
  int LateFixStation = -1;
  StationRecord LateFixRecord;
  float LateFixTime = 0;
  float StartTime = 0;
  float LastMsgCheck = 0;
  std::string CommandLine;
  bool SkipBackupReload = false;  // "/N", or no view configured
  bool ViewFromMapList = false;
  bool ConfigMissing = false;
  std::string ConfigName = "\\CFIG860.KIT";
  std::string Version = "tfc";  // suffix of the own destination identifier
  bool Running = true;          // false once the program is to end
  bool TablesReady = false;     // start-up got past the backup reload: the tables may be saved
  int ExitStatus = 0;           // non-zero once start-up could not go on
  long Passes = 0;              // main-loop passes since start
  std::vector<int> IdleFds;     // the descriptors an idle pass sleeps on (kept: no allocation)
  float LastNetFileTime = 0;    // the last save or load of the shared network backup
  float ScreenIdle = 0;         // seconds since the last key, as of the last housekeeping step
  int LastAlarmShown = -1;      // the alarm station the map was last centred on
};

// The central error handler's state.
struct ErrorState {
  int LastError = 0;
  long ErrorCount = 0;
  long ReportedErrors = 0;
  // What the program was doing, for the error report; a backup line read is the longest.
  ShortText<600> ErrorContext;
  std::string CurrentFileName;
  std::string LastAnswer;
  int RetryCount = 0;  // consecutive retries of one failing operation
  // What the station has said on its standard error that is said only once a run (a missing
  // file met on every redraw).
  std::set<std::string> SaidOnce;
};

// The pending key and what the dispatcher remembers of keys.
struct KeyState {
  std::string KeyInput;
  std::string QueuedKey;
  std::string LastKey;
  float LastKeyTime = 0;
};

// Temporary file channels 3, 4 and 5 of the file procedures; the error handler closes them.
struct FileChannels {
  std::array<std::fstream, 8> channel;
  void Close(int n) {
    if (n >= 0 && n < static_cast<int>(channel.size()) && channel[n].is_open()) channel[n].close();
  }
};

struct World {
  StationTable stations;
  StatusTable status;
  LogTable log;
  ViewBuffer view;
  TrackMemory track;
  ReceiveState rx;
  DisplayState display;
  TimeStamps time;
  LoopState loop;
  ErrorState error;
  KeyState keys;
  PageState pages;
  Settings settings;
  OwnStation own;
  map::MapState map;
  map::MapFilesState maps;
  FileChannels files;
  // Per-subsystem state, each in its subsystem's own header.
  tnc::TncState tnc;
  receive::DecodeState decode;
  transmit::TransmitState tx;
  persist::PersistState persist;
  gps::LocalGpsState localGps;
  messaging::MessagingState msg;
  OperatorQuestions ask;  // set by the ui at start-up
  map::SymbolState symbols;
  std::string DataDir = ".";  // root of the installation tree
  platform::Devices dev;

  explicit World(platform::Devices devices) : dev(std::move(devices)) {}
  platform::Clock& clock() { return *dev.clock; }
  platform::Screen& screen() { return *dev.screen; }
  float Now() { return dev.clock->Timer(); }
};

// Absolute difference of two times of day: the "more than N seconds since" test.
inline float SinceAbs(float now, float then) { return now > then ? now - then : then - now; }

}  // namespace kite::station
