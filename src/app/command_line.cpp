// The command line: the station's "/XXX" and "/N" switches and the options of a Linux run.
#include "app/command_line.h"

#include <cstdlib>

#include "platform/clock.h"

namespace kite::app {

// The parser never reads this text, so an option added to or changed in ParseOptions has to be
// edited here as well. The header's extern declaration is what lets other sources link to this
// constant.
const char* const kUsage =
    "usage: kite [/XXX | /N] [--data DIR] [--headless] [--tnc PORT] [--aux PORT] [--keys FILE]\n"
    "            [--clock YYYY-MM-DDTHH:MM:SS] [--exit-after SECONDS] [--snapshot FILE.png]\n"
    "            [--dump-screen FILE.txt] [--sound FILE.wav] [--port-log FILE] [--help]\n"
    "\n"
    "  /XXX            use the configuration file CFIG860.XXX\n"
    "  /N              do not reload the backup file at start\n"
    "  --data DIR      the installation tree (SYSTEM, MAPS, MAPLISTS, ...)\n"
    "  --headless      run without a window\n"
    "  --tnc PORT      TNC port: a device (/dev/ttyUSB0), tcp:HOST:PORT or file:REPLAY;\n"
    "                  kiss:DEVICE or kiss-tcp:HOST:PORT for a TNC that speaks KISS\n"
    "  --aux PORT      auxiliary port, the same forms; gpsd:HOST:PORT for a GPS through gpsd\n"
    "  --keys FILE     keystroke script typed into the program; <dump NAME> in it writes\n"
    "                  NAME.png and NAME.txt beside the --snapshot and --dump-screen files\n"
    "                  as the screen stands then, an open question included; <PrtSc> presses\n"
    "                  PrintScreen\n"
    "  --clock TIME    run on a simulated clock starting at this local time\n"
    "  --exit-after S  end cleanly after S seconds of program time\n"
    "  --snapshot F    write the screen as PNG when ending\n"
    "  --dump-screen F write the screen's text rows when ending\n"
    "  --sound F       write what the speaker played as a WAV file\n"
    "  --port-log F    append every line sent on the TNC port to F, with its program time\n"
    "\n"
    "The PrintScreen key saves the screen as SCREENS/SCRNnnnn.PNG and its text rows as\n"
    "SCRNnnnn.TXT in the installation tree.\n";

// Goes through the words once, left to right. A repeated option overwrites its earlier value,
// while slash switches accumulate. On failure, o keeps whatever was set before the bad word; on
// success, error is left untouched.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on, so the value is not then read as an option. The next word is
    // taken whatever it looks like: "--data --headless" makes "--headless" the directory.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    // A slash and one to three more characters, with no second slash: "/N" and "/ABC" pass, while
    // "/ABCD" and "/a/b" end up as unknown options.
    if (a.size() > 1 && a[0] == '/' && a.find('/', 1) == std::string::npos && a.size() <= 4) {
      o.dos_switches += (o.dos_switches.empty() ? "" : " ") + a;
    } else if (a == "--data") {
      if (!value(o.data_dir)) return false;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--tnc") {
      if (!value(o.tnc)) return false;
    } else if (a == "--aux") {
      if (!value(o.aux)) return false;
    } else if (a == "--keys") {
      if (!value(o.keys_file)) return false;
    } else if (a == "--clock") {
      if (!value(o.clock)) return false;
      // Parsed only to refuse a bad time early; t is dropped and the text itself is kept in
      // o.clock.
      platform::LocalTime t;
      if (!platform::ParseClockText(o.clock, t)) {
        error = "--clock wants YYYY-MM-DDTHH:MM:SS, not " + o.clock;
        return false;
      }
    } else if (a == "--exit-after") {
      std::string v;
      if (!value(v)) return false;
      char* end = nullptr;
      o.exit_after = std::strtod(v.c_str(), &end);
      // For "5x" strtod stops at the x, so end is not at the terminator. An empty value would pass
      // that test, hence its own check. Negatives are refused because a negative exit_after means
      // no time limit to the main loop.
      if (v.empty() || *end != '\0' || o.exit_after < 0) {
        error = "--exit-after wants a number of seconds, not " + v;
        return false;
      }
    } else if (a == "--snapshot") {
      if (!value(o.snapshot)) return false;
    } else if (a == "--dump-screen") {
      if (!value(o.dump_screen)) return false;
    } else if (a == "--sound") {
      if (!value(o.sound)) return false;
    } else if (a == "--port-log") {
      if (!value(o.port_log)) return false;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad word after --help still makes the call fail.
      o.help = true;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

}  // namespace kite::app
