// The printer: lines appended to a file, or handed to the desktop's print command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/devices.h"
#include "platform/kite_error.h"

extern char** environ;

namespace kite::platform {

namespace {

// Writes all of `text` to a pipe without being killed by SIGPIPE when the reader is gone.
bool WriteToPipe(int fd, const std::string& text) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  std::size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (!ok && errno == EPIPE) {
    // Take the SIGPIPE this write raised before the mask is lifted.
    timespec none{0, 0};
    sigtimedwait(&pipe_signal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return ok;
}

std::string StatusText(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "failed";
}

}  // namespace

void FilePrinter::PrintLine(std::string_view line) {
  std::ofstream f(path_, std::ios::app | std::ios::binary);
  if (f) f << line << "\r\n";
  if (!f) {
    int err = errno;
    throw KiteError(ClassOfErrno(err), "printer file " + path_ + ": " + std::strerror(err));
  }
}

CommandPrinter::CommandPrinter(std::vector<std::string> command) : command_(std::move(command)) {}

CommandPrinter::~CommandPrinter() {
  try {
    Flush();
  } catch (const std::exception&) {
    // The run is ending; nobody is left to tell.
  }
  Reap(true);
}

void CommandPrinter::Reap(bool wait) {
  // A job still running after this long is left to finish by itself.
  const int kPatience = 50;
  for (int tries = 0; !jobs_.empty(); ++tries) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      int status = 0;
      pid_t r = waitpid(*it, &status, WNOHANG);
      if (r == 0) {
        ++it;
        continue;
      }
      if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && failure_.empty())
        failure_ = "print command " + command_[0] + " " + StatusText(status);
      it = jobs_.erase(it);
    }
    if (!wait || jobs_.empty() || tries >= kPatience) break;
    timespec tenth{0, 100'000'000};
    nanosleep(&tenth, nullptr);
  }
}

void CommandPrinter::ReportFailure() {
  if (failure_.empty()) return;
  std::string text = std::move(failure_);
  failure_.clear();
  throw KiteError(errclass::kPrinterFault, text);
}

void CommandPrinter::PrintLine(std::string_view line) {
  page_.append(line);
  page_ += '\n';
  ++lines_;
  Reap(false);
  if (lines_ >= kPageLines) Flush();
  ReportFailure();
}

void CommandPrinter::Flush() {
  if (lines_ == 0 || command_.empty()) return;
  // Pages come out in the order they were printed: the one before has been handed over first.
  Reap(true);
  int in[2];
  if (pipe2(in, O_CLOEXEC) != 0) {
    int err = errno;
    throw KiteError(ClassOfErrno(err), std::string("print command: ") + std::strerror(err));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  // The command's chatter ("request id is ...") would land in the operator's terminal.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& word : command_) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  if (rc != 0) {
    close(in[1]);
    // A command that never starts must not hold the printed lines without end.
    if (lines_ >= 10 * kPageLines) {
      page_.clear();
      lines_ = 0;
    }
    throw KiteError(errclass::kPrinterFault,
                    "print command " + command_[0] + ": " + std::strerror(rc));
  }
  jobs_.push_back(pid);
  // A page is far smaller than a pipe holds, so this does not wait for the command.
  bool ok = WriteToPipe(in[1], page_);
  close(in[1]);
  page_.clear();
  lines_ = 0;
  if (!ok)
    throw KiteError(errclass::kPrinterFault,
                    "print command " + command_[0] + " did not take the page");
  ReportFailure();
}

}  // namespace kite::platform
