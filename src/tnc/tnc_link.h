#pragma once
// The link to the TNC and to the auxiliary device: opening the ports, the initialisation and
// restore sequences, command mode and pacing, and the terminals.
#include <functional>
#include <string>
#include <vector>

#include "station/world.h"

namespace kite::tnc {

// Opens the TNC and auxiliary ports and initialises the TNC (with its file).
void OpenPorts(station::World& w);
// After the TNC port came up again (a device back, a peer reconnected, a TNC restarted behind
// it), the TNC is initialised again before reception goes on, and the status box says so.
void TncReturnCheck(station::World& w);
// While the TNC port cannot be opened and is tried again, the reason is shown and printed
// ("TNC port /dev/ttyUSB0: Permission denied, retrying") each time it changes.
void TncTroubleCheck(station::World& w);
// The TNC port came up afresh since it was last initialised: the check above has work to do.
bool TncReturned(const station::World& w);
// The initialisation sequence: mode 0 the fixed commands only, a positive mode also the file of
// the configured type, a mode above 99 asks for the file first.
void InitTnc(station::World& w, int mode);
// The text and a carriage return to the TNC, then the pacing delay.
void SendCommand(station::World& w, const std::string& text);
// Waits on the clock; a wait of 0.1 s or less is scaled by the link speed and TNC type.
void Pause(station::World& w, double seconds);
// The wait Pause makes for `seconds`.
double PacedSeconds(const station::World& w, double seconds);
// A single Ctrl-C, no line end.
void ToCommandMode(station::World& w);
// When the TNC port is in use: a short wait, then everything waiting on it is discarded.
void FlushTnc(station::World& w);
// The status beacon's check that the TNC answers Ctrl-C with its prompt; false (and "TNC not
// responding " in the status box) when it does not.
bool ProbeCommandMode(station::World& w);
// The transparent terminal to the TNC, entered with a message ("*** CONN..." from the receive
// path when a station connects).
// With `heard`, every complete line the TNC prints is handed to it as well as shown.
void TncTerminal(station::World& w, const std::string& message,
                 const std::function<void(const std::string&)>& heard = {});
// The terminal to the auxiliary device.
void AuxTerminal(station::World& w);
// The exit sequence: TNC beacon text, RESTORE.TNC, line feeds back on.
void RestoreTnc(station::World& w);
// Shows a line on the prompt row (the lines of an initialisation file as they are sent).
void PromptLine(station::World& w, const std::string& text, int colour = 15);
// True when a device is configured for the auxiliary port.
bool AuxDeviceWanted(const station::World& w);
// Port number of "COM3:" (0 for "NONE" and anything else).
int ComNumber(const std::string& name);

// The own call sign: the first 9 characters of the own station entry without trailing blanks.
std::string OwnCall(station::World& w);
// The TNC type code number of the settings (0 TAPR and others, -1 AEA, 3 KAM, 4 TH-D7,
// 5 TM-D700, 8 PacComm, 9 dual PICO).
int TncTypeNumber(const station::World& w);
// "INIT" + type code + ".TNC" for the configured type.
std::string InitFileName(const station::World& w);
// True when the auxiliary port may not be used together with the TNC port: the same port, or
// COM1 with COM3, or COM2 with COM4.
bool PortConflict(const std::string& tnc_port, const std::string& aux_port);
// The lines of a command file in the installation's SYSTEM directory that are sent (every line
// not beginning with "*"); false when the file cannot be opened. A line holding a control
// character is no command and is left out (a Ctrl-C would take the TNC out of its mode); the
// first one is reported on the screen and the standard error.
bool ReadCommandFile(station::World& w, const std::string& name, std::vector<std::string>& out);
// The login line a network line source wants, from SYSTEM/TCPLOGIN.TXT (the own call put in
// for "{CALL}"); empty when none is set.
std::string NetLoginLine(station::World& w);

// The status box (top-right notice area) and its clearing.
void StatusBox(station::World& w, const std::string& text, int colour);
void ClearStatusBox(station::World& w);
// Writes raw bytes to the TNC port when it is open.
void WriteTnc(station::World& w, const std::string& bytes);

}  // namespace kite::tnc
