#pragma once
// The central error handler: by class, it retries the failing operation, lets the interrupted
// routine go on with its next step, or reports the error in a framed notice and returns to the
// top of the main loop (or ends the program when the operator answers Q).
#include <exception>
#include <functional>
#include <string>

#include "platform/kite_error.h"
#include "station/world.h"

namespace kite::station {

enum class ErrorOutcome { kRetry, kNext, kResumeLoop, kQuit };

// Thrown to abandon the interrupted command and continue at the top of the main loop.
struct ResumeMainLoop {};
// Thrown to end the program (the operator answered Q, or a quit command). A program that
// cannot go on says why: the reason is also written on the standard error, and the program ends
// with a failing exit status.
struct QuitProgram {
  std::string reason;
};

// A failing operation is retried at most this many times in a row before the routine goes on.
inline constexpr int kMaxRetries = 3;

ErrorOutcome HandleError(World& w, int number);
// The framed report of an error of any class not handled by a short notice: it waits up to
// 10 s for Enter or Q. Declared here for the handler, shown by the ui (ui/error_report.cpp).
ErrorOutcome ErrorReport(World& w, int number);

// The error class of any exception a step may raise.
int ErrorClassOf(const std::exception& e);

// Runs one step of a routine under the general handler: true when it completed, false when it
// failed and the routine is to go on with its next step. A report the operator resumed throws
// ResumeMainLoop, Q throws QuitProgram.
bool Guarded(World& w, const std::function<void()>& step);

// Runs a start-up step protected by a handler of its own: class 5 runs `on_unsupported` and goes
// on; any other error falls through to the general handler.
void StartupGuarded(World& w, const std::function<void()>& step,
                    const std::function<void()>& on_unsupported);

// Writes "kite: " + text as a line on the standard error, for the operator who started the
// program from a shell or a service (a character other than printable ASCII shows as "?");
// `ReportOnce` says a text only the first time in a run.
void ReportOnStderr(const std::string& text);
void ReportOnce(World& w, const std::string& text);

// A file name the operator typed, completed with a default extension (after "." when a name
// has no "." at position 3 or later) and the default directory and "\" in front (unless it has
// ":" at position 2 or begins with "\" or "..").
std::string CompleteFileName(const std::string& name, const std::string& default_extension,
                             const std::string& default_directory);

}  // namespace kite::station
