// Ports opened from their names: a device path, "tcp:HOST:PORT" or "file:PATH", and the COM names
// mapped by the installation's ports file.
#include "platform/open_port.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/gpsd_port.h"
#include "platform/kiss_port.h"
#include "platform/kite_error.h"
#include "platform/serial_tty.h"
#include "platform/tcp_port.h"

namespace kite::platform {

// Turns port names into port objects and keeps the file that maps COM names to them. MakePort
// picks the class by prefix and takes whatever no prefix claims as a device path; a tcp or gpsd
// spec that does not split into host and port, or an empty name, raises KiteError. ComPortSpec
// yields a spec string for MakePort, and SetComPortSpec rewrites the ports file that ComPortSpec
// reads. Both recognise lines through ComNumber, so they agree on which port a line belongs to.
std::unique_ptr<SerialPort> MakePort(Clock& clock, const std::string& spec) {
  if (spec.rfind("file:", 0) == 0) return std::make_unique<ReplayPort>(clock, spec.substr(5));
  if (spec.rfind("tcp:", 0) == 0) {
    std::string host, port;
    if (!SplitHostPort(spec.substr(4), host, port))
      throw KiteError(errclass::kBadFileName, "not a tcp:HOST:PORT port: " + spec);
    return std::make_unique<TcpPort>(clock, host, port);
  }
  if (auto kiss = MakeKissPort(clock, spec)) return kiss;
  if (spec.rfind("gpsd:", 0) == 0) {
    std::string host, port;
    if (!SplitHostPort(spec.substr(5), host, port))
      throw KiteError(errclass::kBadFileName, "not a gpsd:HOST:PORT port: " + spec);
    return std::make_unique<GpsdPort>(clock, host, port);
  }
  if (spec.empty()) throw KiteError(errclass::kBadFileName, "empty port name");
  return std::make_unique<TtyPort>(clock, spec);
}

namespace {
// "COM3:" or "com3" -> 3; 0 for anything else.
int ComNumber(const std::string& name) {
  if (name.size() < 4) return 0;
  if (std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
      std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
      std::toupper(static_cast<unsigned char>(name[2])) != 'M')
    return 0;
  char d = name[3];
  if (d < '1' || d > '4') return 0;
  // A fifth character may only be the colon, so "COM1:" passes while "COM12" and "COM1x" give 0.
  if (name.size() > 4 && !(name.size() == 5 && name[4] == ':')) return 0;
  return d - '0';
}

std::string Strip(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}
}  // namespace

// Narrower than MakePort: a relative name such as "ttyS0" gives false here, though MakePort would
// take it as a device path.
bool IsPortSpec(const std::string& text) {
  std::string t = Strip(text);
  if (t.empty()) return false;
  if (t[0] == '/') return true;
  for (const char* form : {"tcp:", "kiss:", "kiss-tcp:", "file:", "gpsd:"})
    if (t.rfind(form, 0) == 0) return true;
  return false;
}

bool SetComPortSpec(const std::string& data_dir, int com_number, const std::string& spec) {
  const std::string path = data_dir + "/" + kPortsFile;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  const std::string line_for = "COM" + std::to_string(com_number) + " " + Strip(spec);
  bool placed = false;
  std::string line;
  while (std::getline(in, line)) {
    // The carriage return is set aside for matching and put back on output, so a CR LF line stays
    // one.
    bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    std::string t = Strip(line);
    std::size_t cut = t.find_first_of(" \t=");
    bool ours = !t.empty() && t[0] != '*' && t[0] != '#' &&
                ComNumber(t.substr(0, cut == std::string::npos ? t.size() : cut)) == com_number;
    if (ours && placed) continue;  // a later line for the port would override the new one
    out << (ours ? line_for : line) << (cr ? "\r\n" : "\n");
    placed = placed || ours;
  }
  // A missing or empty file ends up here too, and the result is then this single line.
  if (!placed) out << line_for << "\n";
  in.close();
  try {
    ReplaceFile(path, out.str());
  } catch (const KiteError&) {
    return false;
  }
  return true;
}

std::string ComPortSpec(const std::string& data_dir, const std::string& com_name) {
  int n = ComNumber(com_name);
  if (n == 0) return {};
  // The address exchange that once reached COM3 and COM4 is not needed here: each COM name
  // opens its own device.
  std::string spec = "/dev/ttyS" + std::to_string(n - 1);
  std::ifstream f(data_dir + "/" + kPortsFile);
  std::string line;
  while (std::getline(f, line)) {
    line = Strip(line);
    if (line.empty() || line[0] == '*' || line[0] == '#') continue;
    std::size_t cut = line.find_first_of(" \t=");
    std::string key = line.substr(0, cut == std::string::npos ? line.size() : cut);
    if (cut == std::string::npos || ComNumber(key) != n) continue;
    std::string value = Strip(line.substr(cut + 1));
    // For "COM1 = /dev/ttyUSB0" the cut falls on the space and leaves "= /dev/ttyUSB0"; the sign
    // is removed here.
    if (!value.empty() && value[0] == '=') value = Strip(value.substr(1));
    // The last non-empty value wins, which is why SetComPortSpec drops later lines for its port;
    // an empty one leaves the spec found so far.
    if (!value.empty()) spec = value;
  }
  return spec;
}

}  // namespace kite::platform
