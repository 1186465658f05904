// The local devices file of an installation tree: which printer and printer port this station
// uses.
#include <fstream>
#include <sstream>

#include "platform/devices.h"

namespace kite::platform {

namespace {

// A path of the devices file, relative to the installation tree unless it is absolute; the
// DOS separator is accepted.
std::string Resolve(const std::string& path, const std::string& data_dir) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  // Tested after the separators are turned, so "\LOGS\X.TXT" counts as absolute too.
  if (!p.empty() && p[0] == '/') return p;
  // An empty data_dir becomes ".", since a bare "/" in front of p would point at the root of the
  // file system.
  return (data_dir.empty() ? std::string(".") : data_dir) + "/" + p;
}

}  // namespace

// A "file:" spec gives a printer that writes to a file; any other is split at whitespace into
// command words, with no quoting: "lp -d office" gives three. A blank spec falls back to the log
// file.
std::unique_ptr<Printer> MakePrinter(const std::string& spec, const std::string& data_dir) {
  if (spec.rfind("file:", 0) == 0)
    return std::make_unique<FilePrinter>(Resolve(spec.substr(5), data_dir));
  std::istringstream words(spec);
  std::vector<std::string> command;
  for (std::string w; words >> w;) command.push_back(w);
  if (command.empty()) return std::make_unique<FilePrinter>(Resolve("LOGS/PRINTER.TXT", data_dir));
  return std::make_unique<CommandPrinter>(std::move(command));
}

bool ReadLocalDevices(const std::string& data_dir, bool headless, LocalDevices& out,
                      std::string& error) {
  // Set before the file is opened, so a missing file still returns true with both values filled
  // in.
  out.printer = headless ? "file:LOGS/PRINTER.TXT" : "lp";
  out.parport = "file:SYSTEM/PARPORT.DAT";
  std::ifstream f(Resolve(kLocalDevicesFile, data_dir), std::ios::binary);
  if (!f) return true;
  bool ok = true;
  int number = 0;
  for (std::string line; std::getline(f, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == ';' || line[start] == '#') continue;
    std::size_t end = line.find_first_of(" \t", start);
    std::string key = line.substr(start, end - start);
    // A key alone on its line leaves end at npos; the value is then empty and the line counts as
    // not understood.
    std::size_t vstart = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
    std::string value = vstart == std::string::npos ? "" : line.substr(vstart);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (key == "printer" && !value.empty()) {
      // With headless set, a printer command is passed over without an error and the file chosen
      // so far stays.
      if (!headless || value.rfind("file:", 0) == 0) out.printer = value;
    } else if (key == "parport" && !value.empty()) {
      out.parport = value;
    } else if (ok) {
      // Only the first bad line is reported; reading goes on, so later valid settings still take
      // effect.
      error = std::string(kLocalDevicesFile) + " line " + std::to_string(number) +
              ": not understood: " + line;
      ok = false;
    }
  }
  return ok;
}

std::unique_ptr<ParallelPort> MakeParallelPort(const std::string& spec,
                                               const std::string& data_dir) {
  if (spec.rfind("file:", 0) == 0)
    return std::make_unique<StateParallelPort>(Resolve(spec.substr(5), data_dir));
  return std::make_unique<PpdevParallelPort>(spec);
}

}  // namespace kite::platform
