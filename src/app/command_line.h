#pragma once
// The program's command line: the station's own "/XXX" and "/N" switches and the options of a
// Linux run.
#include <string>
#include <vector>

namespace kite::app {

struct Options {
  std::string dos_switches;  // "/XXX" or "/N" words, joined by blanks
  std::string data_dir;      // empty: found at start
  bool headless = false;
  std::string tnc;  // port spec: device path, tcp:HOST:PORT or file:PATH
  std::string aux;
  std::string keys_file;
  std::string clock;  // YYYY-MM-DDTHH:MM:SS: simulated clock
  double exit_after = -1;
  std::string port_log;  // every line sent on the TNC port, appended here
  std::string snapshot;
  std::string dump_screen;
  std::string sound;
  bool help = false;
};

// False with a message for a bad command line.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

extern const char* const kUsage;

}  // namespace kite::app
