#pragma once
// A private X display for the window tests: an Xvfb server of its own, programs run against it
// (xdotool, the station), and what the server shows read back through Xlib.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kite::testing {

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && access((d + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// The environment of this process with some variables replaced ("NAME=value") or removed
// ("NAME").
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  auto name_of = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool changed = false;
    for (const auto& c : changes) changed = changed || name_of(c) == name_of(v);
    if (!changed) env.push_back(v);
  }
  for (const auto& c : changes)
    if (c.find('=') != std::string::npos) env.push_back(c);
  return env;
}

// Starts a program; its output goes to the files named (empty: /dev/null).
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& out_path = {}, const std::string& err_path = {}) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out_path.empty() ? "/dev/null" : out_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.empty() ? "/dev/null" : err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> a = argv, e = env;
  std::vector<char*> av, ev;
  for (auto& s : a) av.push_back(s.data());
  av.push_back(nullptr);
  for (auto& s : e) ev.push_back(s.data());
  ev.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), ev.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// The exit status, or -1 when the program did not end in time (it is then killed).
inline int WaitExit(pid_t pid, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Waits until `ready` holds, up to `seconds`.
template <typename F>
bool WaitFor(F ready, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// An ARGB picture read from the server.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Desktop {
 public:
  // Starts the server; false when it would not start.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    pid_ = Spawn(
        {"Xvfb", "-displayfd", fd, "-screen", "0", "1400x1050x24", "-nolisten", "tcp", "-noreset"},
        EnvironmentWith({}));
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, 10000) == 1) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    dpy_ = XOpenDisplay(display_.c_str());
    return dpy_ != nullptr;
  }
  ~Desktop() {
    if (dpy_) XCloseDisplay(dpy_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      WaitExit(pid_, 5);
    }
  }
  const std::string& display() const { return display_; }
  std::vector<std::string> Env(std::vector<std::string> more = {}) const {
    more.push_back("DISPLAY=" + display_);
    more.push_back("WAYLAND_DISPLAY");
    more.push_back("SDL_VIDEODRIVER");
    return EnvironmentWith(more);
  }

  // Runs xdotool with these words; its output.
  std::string Xdotool(const std::vector<std::string>& words, int* status = nullptr) const {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), words.begin(), words.end());
    char name[] = "/tmp/kite-xdotool-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    int rc = WaitExit(Spawn(argv, Env(), name), 20);
    if (status) *status = rc;
    std::string out = ReadAll(name);
    unlink(name);
    return out;
  }

  // The id of the window with this exact title, 0 when there is none yet.
  unsigned long FindWindow(const std::string& title) const {
    std::string out = Xdotool({"search", "--name", "^" + title + "$"});
    return std::strtoul(out.c_str(), nullptr, 10);
  }

  Picture Capture(unsigned long window) const {
    Picture pic;
    XWindowAttributes a;
    XSync(dpy_, False);
    if (!XGetWindowAttributes(dpy_, window, &a)) return pic;
    XImage* img = XGetImage(dpy_, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return pic;
    pic.width = a.width;
    pic.height = a.height;
    pic.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        pic.pixels[static_cast<std::size_t>(y) * a.width + x] =
            static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF;
    XDestroyImage(img);
    return pic;
  }

  // What a window manager sends when the operator clicks the window's close button.
  void Close(unsigned long window) const {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, window, False, NoEventMask, &ev);
    XFlush(dpy_);
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  Display* dpy_ = nullptr;
};

// Whether the window tests can run here at all.
inline bool DesktopToolsInstalled() { return OnPath("Xvfb") && OnPath("xdotool"); }

}  // namespace kite::testing
