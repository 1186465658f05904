// The central error handler: short notices by error class, retries, guarded steps, and the
// completion of typed file names.
#include "station/errors.h"

#include <cstdio>
#include <new>

#include "station/basic.h"
#include "station/notice_sink.h"

namespace kite::station {

namespace {

// Prints a notice text at the cursor (the handler moved it to the top-right corner).
void Say(World& w, const std::string& text) { w.screen().Print(text, true); }

}  // namespace

int ErrorClassOf(const std::exception& e) {
  if (auto* k = dynamic_cast<const KiteError*>(&e)) return k->number();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return errclass::kOutOfMemory;
  return errclass::kIllegalFunction;
}

ErrorOutcome HandleError(World& w, int number) {
  auto& e = w.error;
  auto& scr = w.screen();
  e.LastError = number;
  scr.Locate(1, 61);
  e.ErrorCount += 1;

  if (number == errclass::kDeviceIo) {
    scr.SetColour(15);
    Say(w, "I/O-glitch-");
    // A device that keeps failing is not retried for ever: after a few tries the routine
    // goes on without it.
    if (++e.RetryCount <= kMaxRetries) return ErrorOutcome::kRetry;
    e.RetryCount = 0;
    return ErrorOutcome::kNext;
  }
  e.RetryCount = 0;
  if (number == errclass::kCommOverflow) {
    if (w.settings.GpsOnTncPort != -1) Say(w, "Comm-buffer-overflow");
    if (e.ErrorContext == "TNCcomms") e.ErrorContext.clear();
    return ErrorOutcome::kNext;
  }
  MorseAlert(w, "EH");
  scr.Locate(1, 61);
  switch (number) {
    case errclass::kDeviceTimeout:
    case errclass::kDeviceFault:
    case errclass::kPrinterFault:
    case errclass::kOutOfPaper:
      Say(w, "*DEVICE FAULT* ");
      return ErrorOutcome::kNext;
    case errclass::kFileNotFound:
      Say(w, e.CurrentFileName + "NotFnd");
      w.files.Close(3);
      return ErrorOutcome::kNext;
    case errclass::kBadFileNumber:
      Say(w, e.CurrentFileName + "-Bad #");
      w.files.Close(3);
      w.files.Close(5);
      return ErrorOutcome::kNext;
    case errclass::kBadFileName:
      Say(w, e.CurrentFileName + "BadNme");
      w.files.Close(3);
      return ErrorOutcome::kNext;
    case errclass::kPastEnd:
      return ErrorOutcome::kNext;
    case errclass::kPathNotFound:
      Say(w, "ERROR! Check your KITE SUBDIRECTORIES");
      return ErrorOutcome::kNext;
    case errclass::kSyntax:
      Say(w, "SYNTAX-error");
      break;
    default:
      break;
  }

  // Any other class: the framed report and its wait.
  return ErrorReport(w, number);
}

void ReportOnStderr(const std::string& text) {
  // Texts may come from damaged files: nothing but printable characters reaches the terminal.
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  std::fprintf(stderr, "kite: %s\n", shown.c_str());
  std::fflush(stderr);
}

void ReportOnce(World& w, const std::string& text) {
  if (w.error.SaidOnce.insert(text).second) ReportOnStderr(text);
}

bool Guarded(World& w, const std::function<void()>& step) {
  for (;;) {
    int number;
    try {
      step();
      w.error.RetryCount = 0;
      return true;
    } catch (const std::exception& ex) {
      number = ErrorClassOf(ex);
    }
    switch (HandleError(w, number)) {
      case ErrorOutcome::kRetry:
        continue;
      case ErrorOutcome::kNext:
        return false;
      case ErrorOutcome::kResumeLoop:
        throw ResumeMainLoop{};
      case ErrorOutcome::kQuit:
        throw QuitProgram{};
    }
  }
}

void StartupGuarded(World& w, const std::function<void()>& step,
                    const std::function<void()>& on_unsupported) {
  Guarded(w, [&] {
    try {
      step();
    } catch (const KiteError& ex) {
      if (ex.number() != errclass::kIllegalFunction) throw;
      on_unsupported();
    }
  });
}

std::string CompleteFileName(const std::string& name, const std::string& default_extension,
                             const std::string& default_directory) {
  std::string n = name;
  // An empty answer stays without an extension: it becomes the bare directory, which the
  // savers take as "no name given".
  if (!n.empty() && Instr(3, n, ".") == 0) n += "." + default_extension;
  bool has_drive = n.size() >= 2 && n[1] == ':';
  if (!has_drive && Left(n, 1) != "\\" && Left(n, 2) != "..") n = default_directory + "\\" + n;
  return n;
}

}  // namespace kite::station
