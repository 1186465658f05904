// The TNC simulator: command and converse mode and a monitor of heard packets, over a pty.
#include "tncsim.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/serial.h"
#include "station/basic.h"

namespace tncsim {

namespace {

std::string Strip(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// The commands this TNC knows, each with the least that may be typed of it.
struct Known {
  const char* name;
  std::size_t least;
};
constexpr Known kCommands[] = {
    {"MYCALL", 2},   {"MYALIAS", 3},  {"UNPROTO", 2},  {"CONVERSE", 4}, {"K", 1},
    {"BTEXT", 2},    {"BEACON", 1},   {"ECHO", 1},     {"FLOW", 2},     {"XFLOW", 2},
    {"MCON", 4},     {"MCOM", 4},     {"MALL", 4},     {"MRPT", 3},     {"MONITOR", 1},
    {"MSTAMP", 3},   {"DISCONNE", 1}, {"AUTOLF", 2},   {"ALFD", 3},     {"LFADD", 3},
    {"BKONDEL", 2},  {"HEADERLN", 3}, {"SCREENLN", 3}, {"PACLEN", 1},   {"MAXFRAME", 3},
    {"AX25L2V2", 2}, {"FULLDUP", 4},  {"HBAUD", 2},    {"VHF", 3},      {"INTFACE", 3},
    {"DIGIPEAT", 3}, {"TXDELAY", 2},  {"DAYTIME", 2},  {"CONOK", 4},    {"RESTORE", 7},
};

std::vector<std::string> SplitPath(const std::string& list) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : list) {
    if (c == ',' || c == ' ') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::string CommandName(const std::string& word) {
  std::string w = kite::station::UCase(word);
  if (w == "CONV") return "CONVERSE";
  if (w == "K") return "K";
  for (const auto& k : kCommands) {
    std::string name = k.name;
    if (w.size() >= k.least && w.size() <= name.size() && name.compare(0, w.size(), w) == 0)
      return name;
  }
  // "AX25" for AX25L2V2, "MAX" for MAXFRAME, "FULL" for FULLDUP.
  if (w == "AX25") return "AX25L2V2";
  return {};
}

Tnc::Tnc(Options o) : o_(std::move(o)) {
  settings_["ECHO"] = "ON";
  settings_["AUTOLF"] = "ON";
  settings_["MONITOR"] = "ON";
  LoadTraffic();
}

void Tnc::LoadTraffic() {
  if (o_.traffic_path.empty()) return;
  std::string text;
  kite::platform::ReadWholeFile(o_.traffic_path, text);
  // The same replay format as the station's replay port, and the "~on" lines of a script.
  std::string part;
  auto flush = [&] {
    for (auto& it : kite::platform::ParseReplay(part)) traffic_.push_back(std::move(it));
    part.clear();
  };
  for (const auto& line : kite::platform::SplitLines(text)) {
    if (line.rfind("~on ", 0) == 0) {
      flush();
      gates_[traffic_.size()] = line.substr(4);
    } else {
      part += line + "\n";
    }
  }
  flush();
  scripted_ = !gates_.empty();
}

bool Tnc::GateOpen(double now) {
  auto g = gates_.find(next_item_);
  if (g == gates_.end()) return true;
  for (const auto& p : sent_since_gate_)
    if (p.find(g->second) != std::string::npos) {
      // The other station answers a second after it heard the packet it waited for.
      sent_since_gate_.clear();
      gates_.erase(g);
      held_ = false;
      if (traffic_clock_ < now + 1) traffic_clock_ = now + 1;
      return false;
    }
  held_ = true;
  return false;
}

std::string Tnc::LineEnd() const {
  auto it = settings_.find("AUTOLF");
  bool lf = it != settings_.end() && kite::station::UCase(it->second) == "ON";
  return lf ? "\r\n" : "\r";
}

void Tnc::Log(double now, const std::string& what) {
  if (o_.log_path.empty()) return;
  if (FILE* f = std::fopen(o_.log_path.c_str(), "a")) {
    std::fprintf(f, "%.3f %s\n", now, what.c_str());
    std::fclose(f);
  }
}

void Tnc::Input(const std::string& bytes, double now) {
  // The monitor starts once the station has spoken to the TNC (or, with --after-setup, once it
  // has set the TNC up).
  if (traffic_clock_ == kNotStarted && !o_.after_setup && !traffic_.empty())
    traffic_clock_ = now + 2;
  for (char c : bytes) {
    if (c == 3) {
      partial_.clear();
      conv_ = false;
      Log(now, "^C");
      Prompt();
      continue;
    }
    if (c == '\r') {
      std::string line;
      line.swap(partial_);
      Line(line, now);
      continue;
    }
    if (c == '\n') continue;
    // A line longer than the TNC's buffer is cut, as a TNC would.
    if (partial_.size() < 1024) partial_ += c;
    if (!conv_ && kite::station::UCase(settings_["ECHO"]) == "ON") out_ += c;
  }
}

void Tnc::Line(const std::string& line, double now) {
  if (first_line_ && o_.tcp && kite::station::UCase(line.substr(0, 5)) == "USER ") {
    // A login line may hold a passcode: it is noted, never written out.
    first_line_ = false;
    Log(now, "LOGIN (not shown)");
    return;
  }
  first_line_ = false;
  if (conv_)
    Transmit(line, now);
  else
    Command(line, now);
}

void Tnc::Command(const std::string& raw, double now) {
  std::string line = raw;
  Log(now, "CMD " + line);
  std::string t = Strip(line);
  if (t.empty()) {
    Prompt();
    return;
  }
  // The port switches of dual-port TNCs.
  if (t == "~a" || t == "~A" || t == "|A" || t == "|a" || t == "|0" || t == "|B" || t == "~b") {
    port_ = t;
    Prompt();
    return;
  }
  auto sp = t.find(' ');
  std::string word = t.substr(0, sp);
  std::string arg = sp == std::string::npos ? "" : Strip(t.substr(sp + 1));
  std::string name = CommandName(word);
  if (name.empty() && kite::station::UCase(word) == "MAX") name = "MAXFRAME";
  if (name.empty() && kite::station::UCase(word) == "FULL") name = "FULLDUP";
  if (name.empty()) {
    Reply("\r\n?EH");
    Prompt();
    return;
  }
  if (name == "CONVERSE" || name == "K") {
    conv_ = true;
    // A second after the station has set the TNC up (its first converse command), so that no
    // heard packet is lost in the set-up.
    if (traffic_clock_ == kNotStarted && o_.after_setup && !traffic_.empty())
      traffic_clock_ = now + 1;
    Reply("\r\n");
    return;
  }
  if (name == "MYCALL") {
    if (arg.empty())
      Reply("\r\nMYCALL " + mycall_);
    else
      mycall_ = kite::station::UCase(arg.substr(0, arg.find(' ')));
  } else if (name == "UNPROTO") {
    if (arg.empty()) {
      std::string r = "UNPROTO " + dest_;
      for (std::size_t i = 0; i < path_.size(); ++i) r += (i == 0 ? " VIA " : ",") + path_[i];
      Reply("\r\n" + r);
    } else {
      auto v = kite::station::UCase(arg).find(" VIA ");
      std::string dest = v == std::string::npos ? arg : arg.substr(0, v);
      dest_ = Strip(dest);
      path_ = v == std::string::npos ? std::vector<std::string>{} : SplitPath(arg.substr(v + 5));
    }
  } else if (name == "DISCONNE") {
    Reply("\r\n*** Not connected");
  } else if (arg.empty()) {
    Reply("\r\n" + name + " " + settings_[name]);
  } else {
    settings_[name] = arg;
  }
  Prompt();
}

void Tnc::Transmit(const std::string& raw, double now) {
  std::string line = raw;
  std::string port;
  // A dual-port switch written in front of a line sends it on the other port.
  for (bool more = true; more;) {
    more = false;
    for (const char* p : {"~a", "|A", "|0"}) {
      if (line.rfind(p, 0) == 0) {
        port = p;
        line.erase(0, 2);
        more = true;
      }
    }
  }
  if (!port.empty()) port_ = port;
  std::string header = mycall_ + ">" + dest_;
  for (const auto& p : path_) header += "," + p;
  std::string packet = header + ":" + line;
  Log(now, "TX " + packet + (port.empty() ? "" : "  [port " + port + "]"));
  if (!gates_.empty()) sent_since_gate_.push_back(packet);
  if (o_.digi && !path_.empty()) {
    // Heard back through the first digipeater of the path.
    std::string heard = mycall_ + ">" + dest_;
    for (std::size_t i = 0; i < path_.size(); ++i) heard += "," + path_[i] + (i == 0 ? "*" : "");
    Monitor(heard + ":" + line, now + 0.3);
  }
}

void Tnc::Monitor(const std::string& line, double at) { paced_.push_back({at, line + LineEnd()}); }

std::string Tnc::Output(double now) {
  // Traffic lines become due at the line's speed; a wait line holds the next one back.
  double cps = o_.baud > 0 ? o_.baud / 10.0 : 960;
  while (traffic_clock_ >= 0 && traffic_clock_ <= now && !traffic_.empty()) {
    if (next_item_ >= traffic_.size()) {
      if (!o_.loop) {
        traffic_clock_ = kPlayed;
        break;
      }
      next_item_ = 0;
    }
    if (!GateOpen(now)) break;
    const auto& it = traffic_[next_item_++];
    if (it.line.empty()) {
      traffic_clock_ += it.wait;
      continue;
    }
    std::string bytes = it.line + LineEnd();
    traffic_clock_ += static_cast<double>(bytes.size()) / cps;
    if (scripted_) Log(traffic_clock_, "RX " + it.line);
    paced_.push_back({traffic_clock_, bytes});
  }
  std::string out;
  out.swap(out_);
  std::stable_sort(paced_.begin(), paced_.end(),
                   [](const Paced& a, const Paced& b) { return a.at < b.at; });
  std::size_t n = 0;
  while (n < paced_.size() && paced_[n].at <= now) {
    // A monitor line starts on a line of its own, also right after a "cmd:" prompt.
    char last = out.empty() ? last_out_ : out.back();
    if (last != '\r' && last != '\n') out += "\r\n";
    out += paced_[n++].bytes;
  }
  if (!out.empty()) last_out_ = out.back();
  paced_.erase(paced_.begin(), paced_.begin() + static_cast<long>(n));
  return out;
}

double Tnc::NextDue(double now) const {
  double next = -1;
  if (!out_.empty()) return 0;
  for (const auto& p : paced_)
    if (next < 0 || p.at - now < next) next = std::max(0.0, p.at - now);
  if (traffic_clock_ >= 0 && !held_) {
    double t = std::max(0.0, traffic_clock_ - now);
    if (next < 0 || t < next) next = t;
  }
  return next;
}

}  // namespace tncsim
