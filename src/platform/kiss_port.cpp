// The KISS port: a TNC-2 command interpreter and converse mode over a KISS byte stream, the
// monitor lines of the frames heard, and the notices about the line and the frames dropped.
#include "platform/kiss_port.h"

#include <cctype>

#include "platform/kite_error.h"
#include "platform/serial_tty.h"
#include "platform/tcp_port.h"

namespace kite::platform {

namespace {
constexpr char kCtrlC = 3;
// The longest information field a converse line becomes; a longer line goes out in pieces, as
// a TNC sends a full packet length.
constexpr std::size_t kMaxInfo = 256;
constexpr std::size_t kMaxDigis = 8;
// Monitor text kept for a station that does not read; beyond it the oldest is lost.
constexpr std::size_t kMaxText = 65536;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// The word is the command or an abbreviation of it at least `min` letters long.
bool Is(const std::string& word, const char* full, std::size_t min) {
  return word.size() >= min && std::string(full).rfind(word, 0) == 0;
}

// "ON", "OFF", "YES", "NO" and their first letters; -1 for anything else.
int Switch(const std::string& arg) {
  std::string a = Upper(arg);
  if (a == "ON" || a == "YES" || a == "Y") return 1;
  if (a == "OFF" || a == "NO" || a == "N") return 0;
  return -1;
}

// The words of an UNPROTO argument: destination, then "VIA" or "V" and the digipeaters,
// separated by blanks or commas.
std::vector<std::string> Words(const std::string& arg) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : arg) {
    if (c == ' ' || c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

const char* FaultCode(FrameFault f) {
  switch (f) {
    case FrameFault::kShort:
      return "short";
    case FrameFault::kAddress:
      return "address";
    case FrameFault::kNotUi:
      return "not UI";
    case FrameFault::kNotText:
      return "not text";
    case FrameFault::kNone:
      break;
  }
  return "";
}
}  // namespace

KissPort::KissPort(Clock& clock, std::unique_ptr<SerialPort> line, std::string name)
    : clock_(clock), line_(std::move(line)), name_(std::move(name)) {}

bool KissPort::LinkUp() const {
  if (auto* t = dynamic_cast<const TcpPort*>(line_.get())) return t->Connected();
  if (auto* t = dynamic_cast<const TtyPort*>(line_.get())) return t->Connected();
  return line_->IsOpen();
}

void KissPort::Open(int baud) {
  decoder_.Reset();
  was_up_ = false;
  next_retry_notice_ = 0;
  try {
    line_->Open(baud);
  } catch (const KiteError&) {
    NoteLink();
    throw;
  }
  NoteLink();
}

void KissPort::Close() {
  line_->Close();
  decoder_.Reset();
  was_up_ = false;
}

void KissPort::NoteLink() {
  if (!line_->IsOpen()) return;
  bool up = LinkUp();
  double now = clock_.Elapsed();
  if (up && !was_up_) {
    // A new connection starts between frames.
    decoder_.Reset();
    if (down_told_) notices_.push_back("KISS link back");
    down_told_ = false;
  } else if (!up && was_up_) {
    notices_.push_back("KISS link lost");
    down_told_ = true;
    next_retry_notice_ = now + kRetryNoticeInterval;
  } else if (!up && now >= next_retry_notice_) {
    notices_.push_back("KISS reconnecting..");
    down_told_ = true;
    next_retry_notice_ = now + kRetryNoticeInterval;
  }
  was_up_ = up;
}

void KissPort::Pump() {
  std::string got;
  try {
    got = line_->ReadAll();
  } catch (const KiteError&) {
    NoteLink();
    throw;
  }
  NoteLink();
  if (got.empty()) return;
  std::vector<KissDecoder::Frame> frames;
  decoder_.Feed(got, frames);
  for (const auto& f : frames) TakeFrame(f);
  if (text_.size() > kMaxText) text_.erase(0, text_.size() - kMaxText);
}

void KissPort::Print(const std::string& s) {
  if (s.empty()) return;
  text_ += s;
  mid_line_ = s.back() != '\r' && s.back() != '\n';
}

void KissPort::Drop(const std::string& why) {
  ++counts_.dropped;
  counts_.last_fault = why;
  notices_.push_back("KISS drop: " + why);
}

void KissPort::TakeFrame(const KissDecoder::Frame& f) {
  if (f.bad) return Drop("escape");
  // Only data frames carry packets; a TNC sends the computer nothing else.
  if (f.command != 0) return Drop("command");
  Ax25Frame frame;
  FrameFault fault = DecodeUiFrame(f.data, frame);
  if (fault != FrameFault::kNone) return Drop(FaultCode(fault));
  ++counts_.frames_heard;
  if (!monitor_) return;
  if (mid_line_) Print("\r");
  Print(MonitorLine(frame) + "\r");
}

double KissPort::DueAt() {
  if (!text_.empty()) return clock_.Elapsed();
  double due = line_->DueAt();
  if (line_->IsOpen() && !LinkUp() && next_retry_notice_ < due) due = next_retry_notice_;
  return due;
}

int KissPort::Waiting() {
  Pump();
  return static_cast<int>(text_.size());
}

std::string KissPort::ReadAll() {
  Pump();
  std::string out;
  out.swap(text_);
  return out;
}

void KissPort::Write(std::string_view bytes) {
  for (char c : bytes) HostByte(c);
}

std::vector<std::string> KissPort::TakeNotices() {
  std::vector<std::string> out;
  out.swap(notices_);
  return out;
}

void KissPort::HostByte(char c) {
  if (c == kCtrlC) {
    // Command mode: a line begun in converse mode is not sent.
    command_mode_ = true;
    host_line_.clear();
    Prompt();
    return;
  }
  if (c == '\n') return;
  if (command_mode_) {
    if (c == '\r') {
      std::string line;
      line.swap(host_line_);
      if (echo_) Print("\r\n");
      Command(line);
      return;
    }
    if (c == '\b' || c == 127) {
      if (!host_line_.empty()) host_line_.pop_back();
      return;
    }
    if (echo_) Print(std::string(1, c));
    if (host_line_.size() < kMaxInfo) host_line_ += c;
    return;
  }
  if (c == '\r') {
    std::string line;
    line.swap(host_line_);
    SendLine(line);
    return;
  }
  if (echo_) Print(std::string(1, c));
  host_line_ += c;
  if (host_line_.size() >= kMaxInfo) {
    std::string line;
    line.swap(host_line_);
    SendLine(line);
  }
}

void KissPort::SendLine(const std::string& info) {
  // A bare carriage return in converse mode sends nothing.
  if (info.empty()) return;
  Ax25Frame f;
  f.dest = unproto_dest_;
  f.source = mycall_;
  f.digis = unproto_via_;
  f.info = info;
  // A frame written to a line that is down would be lost without a word (a network line
  // drops it, or sends it long after on reconnecting).
  NoteLink();
  if (!LinkUp()) {
    ++counts_.not_sent;
    notices_.push_back(kNotSentNotice);
    // It stays in view a while: the reminder that the line is being reopened waits.
    next_retry_notice_ = clock_.Elapsed() + kRetryNoticeInterval;
    return;
  }
  try {
    line_->Write(KissEncode(EncodeUiFrame(f)));
  } catch (const KiteError&) {
    NoteLink();
    throw;
  }
  ++counts_.frames_sent;
}

void KissPort::Command(const std::string& raw) {
  std::string line = Trim(raw);
  std::size_t cut = line.find(' ');
  std::string word = Upper(line.substr(0, cut));
  std::string arg = cut == std::string::npos ? std::string() : Trim(line.substr(cut + 1));
  if (word.empty()) return Prompt();
  if (word == "K" || Is(word, "CONVERSE", 4)) {
    command_mode_ = false;
    return;
  }
  if (Is(word, "MYALIAS", 3)) {
    if (arg.empty() && cut == std::string::npos) {
      Reply("MYALIAS " + myalias_);
    } else if (arg.size() <= 20) {
      myalias_ = Upper(arg);
    } else {
      Reply("?bad parameter");
    }
    return Prompt();
  }
  if (Is(word, "MYCALL", 2)) {
    Ax25Address a;
    if (arg.empty()) {
      Reply("MYCALL " + Ax25AddressText(mycall_));
    } else if (ParseAx25Address(arg, a)) {
      mycall_ = a;
    } else {
      Reply("?bad parameter");
    }
    return Prompt();
  }
  if (Is(word, "UNPROTO", 1)) {
    if (arg.empty()) {
      std::string r = "UNPROTO " + Ax25AddressText(unproto_dest_);
      for (std::size_t i = 0; i < unproto_via_.size(); ++i)
        r += (i == 0 ? " VIA " : ",") + Ax25AddressText(unproto_via_[i]);
      Reply(r);
      return Prompt();
    }
    std::vector<std::string> words = Words(arg);
    Ax25Address dest;
    std::vector<Ax25Address> via;
    bool ok = !words.empty() && ParseAx25Address(words[0], dest);
    std::size_t i = 1;
    if (ok && i < words.size() && (Upper(words[i]) == "VIA" || Upper(words[i]) == "V")) ++i;
    for (; ok && i < words.size(); ++i) {
      Ax25Address d;
      ok = ParseAx25Address(words[i], d) && via.size() < kMaxDigis;
      via.push_back(d);
    }
    if (ok) {
      unproto_dest_ = dest;
      unproto_via_ = via;
    } else {
      Reply("?bad parameter");
    }
    return Prompt();
  }
  if (Is(word, "ECHO", 1)) {
    int s = Switch(arg);
    if (s >= 0) echo_ = s == 1;
    if (arg.empty()) Reply(std::string("ECHO ") + (echo_ ? "ON" : "OFF"));
    return Prompt();
  }
  if (Is(word, "MONITOR", 1)) {
    int s = Switch(arg);
    if (s >= 0) monitor_ = s == 1;
    if (arg.empty()) Reply(std::string("MONITOR ") + (monitor_ ? "ON" : "OFF"));
    return Prompt();
  }
  // Every other command of the family is taken and has nothing to do on a KISS TNC.
  Prompt();
}

std::unique_ptr<SerialPort> MakeKissPort(Clock& clock, const std::string& spec) {
  if (spec.rfind("kiss-tcp:", 0) == 0) {
    std::string host, port;
    if (!SplitHostPort(spec.substr(9), host, port))
      throw KiteError(errclass::kBadFileName, "not a kiss-tcp:HOST:PORT port: " + spec);
    return std::make_unique<KissPort>(clock, std::make_unique<TcpPort>(clock, host, port),
                                      "kiss-tcp:" + host + ":" + port);
  }
  if (spec.rfind("kiss:", 0) == 0) {
    std::string device = spec.substr(5);
    if (device.empty()) throw KiteError(errclass::kBadFileName, "not a kiss:DEVICE port: " + spec);
    return std::make_unique<KissPort>(clock, std::make_unique<TtyPort>(clock, device), spec);
  }
  return nullptr;
}

}  // namespace kite::platform
