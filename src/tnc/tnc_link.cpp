// The TNC link: opening the ports, initialisation and restore, command mode and pacing, the
// terminals, and the status box.
#include "tnc/tnc_link.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/kite_error.h"
#include "platform/open_port.h"
#include "platform/tcp_port.h"
#include "station/basic.h"
#include "station/errors.h"
#include "station/notice_sink.h"
#include "tnc/line_reader.h"
#include "tnc/port_log.h"

namespace kite::tnc {

using station::World;

namespace {

constexpr char kCtrlC = 3;
constexpr char kEsc = 27;
// An extended key arrives as two characters, a zero and then its scan code, which is what these
// two values are compared with.
constexpr int kAltXScan = 45;
constexpr int kF8Scan = 66;

// A file of the installation tree found without regard to the case of its name, as the DOS
// file system found it.
std::string FindInTree(const World& w, const std::string& dir, const std::string& name) {
  // The directory is matched first, because the file name has to be looked up in the directory as
  // it is really spelled on disk.
  std::string found_dir = w.DataDir + "/" + platform::CaselessEntry(w.DataDir, dir);
  return found_dir + "/" + platform::CaselessEntry(found_dir, name);
}

bool IsAea(const World& w) { return TncTypeNumber(w) == -1; }

// Opens one of the two ports: a placeholder of a headless start is replaced by what the
// ports file maps the COM name to; a port named on the command line is opened as it is.
void OpenOne(World& w, std::unique_ptr<platform::SerialPort>& port, const std::string& com,
             float baud, std::string& opened_on, bool tnc_port) {
  if (w.tnc.MapComPorts && (!port || dynamic_cast<platform::NullPort*>(port.get()))) {
    // An empty spec means that the COM name is not mapped; the port then stays as it was,
    // placeholder or none.
    std::string spec = platform::ComPortSpec(w.DataDir, com);
    if (!spec.empty()) {
      station::Guarded(w, [&] { port = platform::MakePort(w.clock(), spec); });
    }
  }
  if (!port) return;
  // The login line has to be in place before Open makes the connection, and the auxiliary port
  // gets none.
  if (tnc_port)
    if (auto* tcp = dynamic_cast<platform::TcpPort*>(port.get())) tcp->SetLogin(NetLoginLine(w));
  opened_on = port->Name();
  // Set ahead of Open, so that the error state already names this port if opening it fails.
  w.error.CurrentFileName = port->Name();
  station::Guarded(w, [&] { port->Open(static_cast<int>(baud)); });
}

}  // namespace

// Shows a line on the prompt row (the lines of an initialisation file as they are sent).
void PromptLine(World& w, const std::string& text, int colour) {
  if (w.display.Quiet != 0) return;
  auto& scr = w.screen();
  int row = w.display.PromptRow;
  scr.ClearRow(row);
  scr.PrintAt(row, 1, station::Left(text, 80), colour);
}

bool AuxDeviceWanted(const World& w) {
  const auto& s = w.settings;
  return station::DeviceOn(s.GpsDevice) || station::DeviceOn(s.WxDevice) ||
         station::DeviceOn(s.DfDevice) || station::DeviceOn(s.GgaOutDevice);
}

// Gives 1 to 4 for COM1 to COM4 in either case and with blanks around, so " com3 " gives 3.
// Everything else, such as "COM5" or an empty name, gives 0, which callers treat as no COM port.
// OpenPorts uses the result as a table index, so the range must stay 0 to 4.
int ComNumber(const std::string& name) {
  std::string n = station::UCase(station::Trim(name));
  if (n.size() >= 4 && n.rfind("COM", 0) == 0 && n[3] >= '1' && n[3] <= '4') return n[3] - '0';
  return 0;
}

// The station's own row 0 of the station table goes first, with the call in columns 1 to 9. The
// configured MyCall stands in while that row is blank, and the result may still be empty.
std::string OwnCall(World& w) {
  std::string call = station::RTrim(w.stations.record[0].Cols(1, 9));
  if (call.empty()) call = station::RTrim(station::Left(w.own.MyCall, 9));
  return call;
}

int TncTypeNumber(const World& w) { return static_cast<int>(station::Val(w.settings.TncType)); }

// Types without a file of their own, 0 among them, get the TAPR file.
std::string InitFileName(const World& w) {
  switch (TncTypeNumber(w)) {
    case -1:
      return "INITAEA.TNC";
    case 3:
      return "INITKAN.TNC";
    case 4:
      return "INITTHD7.TNC";
    case 5:
      return "INITD700.TNC";
    case 8:
      return "INITPACC.TNC";
    case 9:
      return "INITPICO.TNC";
    default:
      return "INITTAPR.TNC";
  }
}

bool PortConflict(const std::string& tnc_port, const std::string& aux_port) {
  int t = ComNumber(tnc_port), a = ComNumber(aux_port);
  if (t == 0 || a == 0) return false;
  // On a PC, COM1 and COM3 by custom share one interrupt line and COM2 and COM4 another, so those
  // pairs conflict just as two equal ports do. COM1 with COM2 passes.
  return t == a || (t == 1 && a == 3) || (t == 3 && a == 1) || (t == 2 && a == 4) ||
         (t == 4 && a == 2);
}

// Reads the command lines of a file in SYSTEM into `out`. Lines starting with "*" are remarks and
// are left out, while blank lines are kept and go to the TNC as a bare carriage return. False
// means that the file could not be opened, and `out` is then untouched.
bool ReadCommandFile(World& w, const std::string& name, std::vector<std::string>& out) {
  std::string path = FindInTree(w, "SYSTEM", name);
  std::error_code ec;
  // On Linux an ifstream may open a directory and then read nothing, which would pass for an empty
  // command file.
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.clear();
  std::string line;
  int number = 0, first_bad = 0;
  while (std::getline(f, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '*') continue;
    // A control byte inside a line could act on the TNC at once instead of being part of a
    // command, so the whole line is dropped. A tab (9) is let through.
    bool control = std::any_of(line.begin(), line.end(), [](char c) {
      auto u = static_cast<unsigned char>(c);
      return (u < 32 && u != 9) || u == 127;
    });
    if (control) {
      if (first_bad == 0) first_bad = number;
      continue;
    }
    out.push_back(line);
  }
  if (first_bad != 0) {
    std::string said = "SYSTEM\\" + name + ": line " + std::to_string(first_bad) +
                       " unreadable (a control character), not sent to the TNC";
    station::Notice(w, station::NoticeArea::kAbovePrompt, said, 12);
    station::ReportOnce(w, said);
  }
  return true;
}

// The first line of TCPLOGIN.TXT that is neither blank nor a "*" remark is the login, with {CALL}
// replaced by the own call. A file that cannot be opened fails the first getline and gives an
// empty login.
std::string NetLoginLine(World& w) {
  std::ifstream f(FindInTree(w, "SYSTEM", "TCPLOGIN.TXT"), std::ios::binary);
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '*') continue;
    for (auto at = line.find("{CALL}"); at != std::string::npos; at = line.find("{CALL}"))
      line.replace(at, 6, OwnCall(w));
    return line;
  }
  return {};
}

void StatusBox(World& w, const std::string& text, int colour) {
  if (w.display.Quiet != 0) return;
  // Padded and cut to exactly 20 characters, so that a short notice wipes out the longer one
  // before it and the text stays inside its frame.
  std::string t = station::Left(text + station::Space(20), 20);
  w.screen().PrintAt(1, 61, t, colour);
  station::FrameArea(w, 1, 61, 20, colour);
}

void ClearStatusBox(World& w) {
  if (w.display.Quiet != 0) return;
  w.screen().PrintAt(1, 61, station::Space(20), 0);
  station::FrameArea(w, 1, 61, 20, 0);
}

// The one way out to the TNC port for the functions here, so that what is written also reaches the
// port log. With no port, or a closed one, the bytes are dropped without an error or a log entry.
void WriteTnc(World& w, const std::string& bytes) {
  auto* port = w.dev.tnc.get();
  if (!port || !port->IsOpen()) return;
  // The port log tells the lines that did not go out from those that did.
  long lost = port->LinesNotSent();
  try {
    port->Write(bytes);
  } catch (...) {
    // A write that throws is logged as not sent before the error goes on to the caller.
    LogPortWrite(w, bytes, true);
    throw;
  }
  // Write can also return normally with a line lost; a count that moved during the call shows it.
  LogPortWrite(w, bytes, port->LinesNotSent() != lost);
}

double PacedSeconds(const World& w, double seconds) {
  // Waits above 0.1 s are taken as they are; shorter ones are stretched for slow lines. 0.05
  // becomes 0.4 s at 1200 baud, 0.2 s at 2400 and 0.1 s at 9600, and TNC types from 8 up double
  // that. A wait of exactly 0.1 is still stretched, to 0.8 s at 1200 baud.
  if (seconds > 0.1) return seconds;
  double t = seconds * 2;
  float baud = w.settings.TncBaud;
  if (baud == 2400)
    t = seconds * 4;
  else if (baud <= 1200)
    t = seconds * 8;
  if (TncTypeNumber(w) >= 8) t *= 2;
  return t;
}

void Pause(World& w, double seconds) {
  platform::SleepUnlessStopped(w.clock(), PacedSeconds(w, seconds));
}

void SendCommand(World& w, const std::string& text) {
  // The carriage return ends the command; the pause after it gives the TNC time to take it before
  // the next one.
  WriteTnc(w, text + "\r");
  Pause(w, 0.05);
}

void ToCommandMode(World& w) { WriteTnc(w, std::string(1, kCtrlC)); }

void FlushTnc(World& w) {
  if (w.settings.TncPortOn == 0) return;
  Pause(w, 0.02);
  auto* port = w.dev.tnc.get();
  // Throws away what waits on the port. Bytes already moved into RxBuffer stay there, which is why
  // ReadPath clears that buffer itself.
  if (port && port->IsOpen()) port->ReadAll();
}

bool ProbeCommandMode(World& w) {
  ToCommandMode(w);
  Pause(w, 0.1);
  // The "cmd:" prompt has no carriage return behind it, so ReadLine hands it over when its
  // time-out runs out.
  std::string reply = ReadLine(w, kLineTimeout);
  if (reply.empty()) {
    // No answer to Ctrl-C can mean that the TNC was in command mode already; an empty command
    // makes it print its prompt again.
    SendCommand(w, "");
    reply = ReadLine(w, kLineTimeout);
  }
  std::string r = station::RTrim(reply);
  if (station::Right(r, 4) == "cmd:") return true;
  StatusBox(w, "TNC not responding ", 12);
  return false;
}

void OpenPorts(World& w) {
  auto& s = w.settings;
  // The view in force when the ports are opened becomes the home view.
  w.map.HomeLat = w.map.CenterLat;
  w.map.HomeLon = w.map.CenterLon;
  w.map.HomeRange = w.map.ViewRange;
  float now = w.Now();
  // The first position is due 2 seconds from now and the first status 8 seconds from now.
  w.tx.NextStatusTime = now + 8;
  w.tx.NextPositTime = now + 2;
  if (s.TncPortOn != 0 || s.ModemMode != 0) {
    static constexpr int kModemRegister[] = {0x3FC, 0x3FC, 0x2FC, 0x3EC, 0x2EC};
    // A port name that is no COM1 to COM4 has number 0 and takes the first entry, the same as
    // COM1.
    w.tnc.ModemRegister = kModemRegister[ComNumber(s.TncComPort)];
    OpenOne(w, w.dev.tnc, s.TncComPort, s.TncBaud, w.tnc.TncOpenedOn, true);
    InitTnc(w, 1);
    // Notes which connection this set-up belongs to. TncReturned compares the port's count with
    // it, and a difference makes TncReturnCheck run InitTnc again.
    if (w.dev.tnc) w.tnc.InitConnects = w.dev.tnc->Connects();
  }
  if (AuxDeviceWanted(w) && ComNumber(s.AuxComPort) != 0)
    OpenOne(w, w.dev.aux, s.AuxComPort, s.AuxBaud, w.tnc.AuxOpenedOn, false);
}

// Sets the TNC up from scratch and leaves it in converse mode. Mode 0 skips the initialisation
// file, 1 to 99 sends the one for the TNC type, and above 99 the operator is asked for the name
// first. The commands after the file go out in each of these cases, so they override what the file
// set.
void InitTnc(World& w, int mode) {
  auto& s = w.settings;
  auto& t = w.tnc;
  // A plain modem understands none of the TNC commands below; it gets its one command and nothing
  // else.
  if (s.ModemMode != 0) {
    platform::SleepUnlessStopped(w.clock(), 1);
    WriteTnc(w, "ATV1\r\n");
    return;
  }
  if (s.ZipLanMode != 0) return;
  w.error.ErrorContext = "TNCcomms";
  StatusBox(w, "* Initializing TNC *", 14);
  t.UnprotoCmd = "UN KIT" + w.loop.Version;
  // Later lines win: game mode over AltNetTo, AltNetTo over special mode. With SpecialMode on and
  // AltNetTo "TEST" the command is "UN TEST".
  if (s.SpecialMode != 0) t.UnprotoCmd = "UN SPCL";
  if (!s.AltNetTo.empty()) t.UnprotoCmd = "UN " + s.AltNetTo;
  if (s.GameMode != 0) t.UnprotoCmd = "UN GAME";
  WriteTnc(w, std::string(3, kCtrlC));
  Pause(w, 1.1);
  if (mode > 0) {
    std::string name = InitFileName(w);
    // Without a question set by the ui the default name stands. An empty name from it means that
    // no file is sent.
    if (mode > 99 && w.ask.InitFile) name = w.ask.InitFile(w, name);
    if (!name.empty()) {
      std::vector<std::string> lines;
      w.error.CurrentFileName = "SYSTEM\\" + name;
      bool read = false;
      station::Guarded(w, [&] {
        if (!ReadCommandFile(w, name, lines)) {
          station::ReportOnce(w, "SYSTEM\\" + name + ": file not found, its commands are not sent");
          throw KiteError(errclass::kFileNotFound, "cannot open SYSTEM\\" + name);
        }
        // Reached when the file was read; after the throw above `read` stays false and the file's
        // part is skipped.
        read = true;
      });
      if (read) {
        for (const auto& line : lines) {
          // An ending program leaves the rest of the file; the commands below still put the
          // TNC back in converse mode with the own call.
          if (platform::StopRequested()) break;
          SendCommand(w, line);
          PromptLine(w, line);
        }
      }
    }
  }
  SendCommand(w, "");
  // This is the path the TNC was last given, not UnprotoPath. ChangePath compares the two and
  // sends the new one before a transmission. The path brings its own leading blank.
  SendCommand(w, t.UnprotoCmd + t.TncPath);
  Pause(w, 0.4);
  SendCommand(w, "MYCALL " + OwnCall(w));
  bool aea = IsAea(w);
  if (s.HfMode != 0) {
    if (s.DualPort == 1) SendCommand(w, "~a");
    // The AEA speed and band commands are left out with DualPort 2, here and in the VHF branch,
    // where the port is chosen by "|" commands instead.
    if (s.DualPort == 2) {
      SendCommand(w, "|0");
    } else if (aea) {
      SendCommand(w, "HBAUD 300");
      SendCommand(w, "VHF off");
    }
    SendCommand(w, "MAX 1");
    SendCommand(w, "AX25 off");
  } else {
    if (s.DualPort != 0) SendCommand(w, "|A");
    if (s.DualPort != 2 && aea) {
      SendCommand(w, "HBAUD 1200");
      SendCommand(w, "VHF on");
    }
  }
  if (w.settings.MeteorScatterMode != 0) SendCommand(w, "FULL ON");
  std::string alias = s.HfMode != 0 ? s.HfAlias : s.VhfAlias;
  // A dual-port TNC gets both aliases in one command, HF first, as in "HF/VHF".
  if (s.DualPort != 0) alias = s.HfAlias + "/" + s.VhfAlias;
  SendCommand(w, "MYA " + alias);
  // Has to be the last command: in converse mode the TNC takes each line as text to transmit.
  SendCommand(w, "conv");
  ClearStatusBox(w);
  // Counts as a transmission 3.5 seconds ago, so a ChangePath right after this waits about 1.5
  // seconds more to fill its 5-second gap.
  w.tx.LastTxTime = w.Now() - 3.5f;
  // Cleared only while it is still the text set above, so that a context set meanwhile is kept.
  if (w.error.ErrorContext == "TNCcomms") w.error.ErrorContext.clear();
}

namespace {

// Prints what a device sent on the terminal screen from row 3 down; a carriage return starts a
// new row and a full screen starts again at row 3.
void TerminalOut(World& w, const std::string& bytes, bool skip_backslash_first) {
  auto& scr = w.screen();
  int last_row = w.display.PromptRow - 2;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    // After a backspace the TNC may echo a backslash for the deleted character; it is swallowed
    // when it comes first.
    if (i == 0 && skip_backslash_first && c == '\\') continue;
    // Rows are started by the carriage return, so the line feed of a CR LF pair must not add a
    // second one.
    if (c == '\n') continue;
    if (scr.cursor_row() > last_row) {
      // Clears one row beyond last_row, because the cursor has moved on to it. With PromptRow 24
      // rows 3 to 23 are cleared and the prompt row stays.
      for (int r = 3; r <= last_row + 1; ++r) scr.ClearRow(r);
      scr.Locate(3, 1);
    }
    if (c == '\r') {
      scr.Print("", true);
      continue;
    }
    scr.Print(std::string(1, c));
  }
}

// Prints what waits on a port and appends it to `got`; true when something came.
bool EchoPort(World& w, platform::SerialPort* port, bool skip_backslash_first,
              std::string* got = nullptr) {
  if (!port || !port->IsOpen()) return false;
  std::string bytes;
  // A read that fails counts as nothing received, so the terminal loops go on.
  if (!station::Guarded(w, [&] {
        if (port->Waiting() > 0) bytes = port->ReadAll();
      }))
    return false;
  if (bytes.empty()) return false;
  TerminalOut(w, bytes, skip_backslash_first);
  if (got) *got += bytes;
  return true;
}

// Marks the terminal open for as long as it runs.
struct TerminalOpenMark {
  // While the mark is set SendPacket sends nothing. The former value is put back by the
  // destructor, which also covers a terminal left by an exception or opened inside another.
  explicit TerminalOpenMark(World& w) : w_(w), was_(w.tnc.TerminalOpen) {
    w.tnc.TerminalOpen = true;
  }
  ~TerminalOpenMark() { w_.tnc.TerminalOpen = was_; }
  World& w_;
  bool was_;
};

}  // namespace

// Runs the operator's session with the TNC until Esc, Alt-X, the idle limit or the end of the
// program. Keys go to the TNC as they are typed, and what it sends is shown. Where `heard` is
// given, the same bytes are cut into lines for it, starting with what RxBuffer still held, and an
// unfinished line goes back to RxBuffer at the end.
void TncTerminal(World& w, const std::string& message,
                 const std::function<void(const std::string&)>& heard) {
  TerminalOpenMark open(w);
  auto& scr = w.screen();
  auto& kb = *w.dev.keyboard;
  ToCommandMode(w);
  Pause(w, 0.1);
  scr.Clear();
  scr.Locate(1, 1);
  scr.SetColour(15);
  scr.Print(message, true);
  scr.Print("", true);
  scr.Locate(3, 1);
  SendCommand(w, "FLOW on");
  SendCommand(w, "BK off");
  SendCommand(w, "Echo ON");
  // With a caller connected, K (short for converse) lets the keys typed next reach that station
  // instead of being run as commands.
  if (message.rfind("*** CONN", 0) == 0) {
    Pause(w, 0.2);
    SendCommand(w, "K");
  }
  PromptLine(w, "***  KITE is suspended.   Hit F8 to toggle HSP.   To restore   KITE, hit ESC  ***",
             7);
  Pause(w, 0.01);
  auto* port = w.dev.tnc.get();
  // The TNC's answers to the commands above are not shown; packets it printed meanwhile, and
  // the rest of what the receive step had read, are still heard.
  std::string lines;  // what came, up to its last line end
  if (heard) {
    lines = std::move(w.rx.RxBuffer);
    // A moved-from string has no defined content, so it is emptied explicitly.
    w.rx.RxBuffer.clear();
  }
  if (port && port->IsOpen()) {
    // Read even without `heard`, so that the answers to the commands above do not turn up on the
    // screen.
    std::string waiting = port->ReadAll();
    if (heard) lines += waiting;
  }
  // The time without a key that ends the session: 120 * 3 = 360 seconds on HF, 120 * 2 = 240 on
  // VHF.
  const double idle_limit = 120.0 * (1 + (w.settings.HfMode != 0 ? 2 : 1));
  double last_key = w.clock().Elapsed();
  bool after_backspace = false;
  bool alt_x = false;
  for (;;) {
    if (platform::StopRequested()) break;
    bool any = EchoPort(w, port, after_backspace, heard ? &lines : nullptr);
    // The echo of a backspace may come some passes later, so the flag is kept until bytes arrive.
    if (any) after_backspace = false;
    if (heard) {
      std::string line;
      while (TakeLine(lines, line)) heard(line);
      // Bytes without a line end are held only up to the longest line.
      if (lines.size() > kMaxLineBytes) lines.erase(0, lines.size() - kMaxLineBytes);
    }
    std::string key = kb.Poll();
    if (!key.empty()) {
      last_key = w.clock().Elapsed();
      any = true;
      if (key == std::string(1, kEsc)) break;
      if (key.size() == 2 && key[0] == '\0') {
        int scan = static_cast<unsigned char>(key[1]);
        if (scan == kAltXScan) {
          alt_x = true;
          break;
        }
        // F8 switches a shared GPS/TNC cable (the DTR line) between the two devices.
        if (scan == kF8Scan && port) {
          port->SetDtr(!port->Dtr());
          // F8 is handled here; going on would write its two bytes to the TNC.
          continue;
        }
      }
      // The key is not printed here: with Echo ON the TNC sends it back and EchoPort shows it.
      WriteTnc(w, key);
      if (key == "\b") {
        scr.Print("\x1d\x16\x1d");
        after_backspace = true;
      }
    } else if (w.clock().Elapsed() - last_key >= idle_limit) {
      break;
    }
    // Waits only after a pass without bytes or keys, so that a burst from the TNC is shown without
    // delay.
    if (!any) {
      scr.Present();
      WaitForTnc(w, 0.05);
    }
  }
  // A line the TNC had begun is read on by the receive step.
  if (heard) w.rx.RxBuffer.insert(0, lines);
  // Alt-X skips the commands below, so the TNC keeps its terminal settings and is not sent back to
  // converse mode.
  if (alt_x) return;
  ToCommandMode(w);
  Pause(w, 0.1);
  SendCommand(w, "Echo OFF");
  SendCommand(w, "FLOW off");
  SendCommand(w, "MCON off");
  // D disconnects the station on the link; CONV comes last because the commands before it need
  // command mode.
  SendCommand(w, "D");
  SendCommand(w, "CONV");
}

// A terminal on the auxiliary port. Typed keys go out at once and are also collected in `input` to
// be shown on the prompt row, while the device's own output runs from row 3 down. It works without
// an open port too, and Esc still leaves it.
void AuxTerminal(World& w) {
  auto& scr = w.screen();
  auto& kb = *w.dev.keyboard;
  auto* aux = w.dev.aux.get();
  int row = w.display.PromptRow;
  scr.ClearRow(row);
  scr.PrintAt(row, 41, "[ ***  Hit ESC to return to KITE *** ]", 14);
  std::string input;
  scr.Locate(3, 1);
  for (;;) {
    if (platform::StopRequested()) break;
    bool any = EchoPort(w, aux, false);
    std::string key = kb.Poll();
    if (!key.empty()) {
      any = true;
      if (key == std::string(1, kEsc)) break;
      if (key == "\r") {
        // The device gets a line feed with the carriage return, and the typed line on the prompt
        // row starts afresh.
        if (aux && aux->IsOpen()) station::Guarded(w, [&] { aux->Write("\r\n"); });
        input.clear();
        scr.PrintAt(row, 1, station::Space(40), 15);
        continue;
      }
      if (aux && aux->IsOpen()) station::Guarded(w, [&] { aux->Write(key); });
      if (key.size() == 1) {
        input += key;
        // Shows the last 39 characters padded to 40, so that old text is wiped and the hint from
        // column 41 on stays.
        scr.PrintAt(row, 1, station::Left(station::Right(input, 39) + station::Space(40), 40), 15);
      }
    }
    if (!any) {
      scr.Present();
      // A plain sleep, as WaitForTnc would watch the TNC's port and not this one.
      w.clock().Sleep(0.05);
    }
  }
  scr.Clear();
  scr.Locate(1, 1);
  scr.Print("Enter next KITE command...", true);
}

// Gives the TNC back its own settings when the program is quit: the position beacon is switched
// on, then the lines of RESTORE.TNC are sent. A file that cannot be read is reported and the rest
// still runs. No "conv" is added at the end, unlike in InitTnc.
void RestoreTnc(World& w) {
  auto& scr = w.screen();
  std::vector<std::string> lines;
  bool have_file = ReadCommandFile(w, "RESTORE.TNC", lines);
  ToCommandMode(w);
  Pause(w, 0.1);
  scr.Clear();
  scr.Locate(1, 1);
  scr.SetColour(15);
  if (!have_file) {
    scr.Print("File SYSTEM\\RESTORE.TNC not found!...", true);
    station::ReportOnce(
        w, "SYSTEM\\RESTORE.TNC: file not found, the TNC keeps the station's settings");
  }
  scr.Print(" Current data is saved in  BACKUP.BK  for re-Load using  FILE-LOAD.  To also", true);
  scr.Print(" save a Track History and Beacon log, you must give a name other than BACKUP", true);
  scr.Print(" or do a FILE-SAVE before you Quit, so that unique BK, LOG and HST files are", true);
  scr.Print(" saved. ", true);
  scr.Print(" KITE will enable your TNC BText, with your position every 30 minutes (180)..", true);
  SendCommand(w, "B E 30");
  scr.Print("Wait while using RESTORE.TNC to restore TNC parameters...", true);
  if (have_file)
    for (const auto& line : lines) SendCommand(w, line);
  // AEA TNCs have another name for the automatic line feed command.
  WriteTnc(w, IsAea(w) ? "ALFD ON\r\n" : "AUTOLF ON\r\n");
  // The notice starts one row below the text printed so far, wherever that ended, and the cursor
  // is left under its four rows.
  int top = scr.cursor_row() + 1;
  static const char* const kNotice[] = {
      " KITE  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
      " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
      " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
      " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "};
  for (int i = 0; i < 4; ++i) {
    scr.PrintAt(top + i, 1, kNotice[i], 15);
    station::FrameRow(w, top + i, 12);
  }
  scr.Locate(top + 4, 1);
}

}  // namespace kite::tnc
