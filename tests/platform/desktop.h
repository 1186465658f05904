#pragma once
// A private X display for the window tests: an Xvfb server of its own, programs run against it
// (xdotool, the station), and what the server shows read back through Xlib.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/process.h"

namespace kite::testing {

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
    pid_ = StartProgram(
        // -terminate: the server ends with its last client, so a test that dies leaves none.
        {"Xvfb", "-displayfd", fd, "-screen", "0", "1400x1050x24", "-nolisten", "tcp",
         "-terminate"},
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
    // A request about a window that is gone is an answer, not the end of the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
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
    int rc = WaitExit(StartProgram(argv, Env(), name), 20);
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
  // A window found earlier may have been made again since (the station sets its screen up
  // after the window first shows); then the window of that title now is the one closed.
  void Close(unsigned long window, const std::string& title = "Kite Station") const {
    XWindowAttributes a;
    XSync(dpy_, False);
    if (!XGetWindowAttributes(dpy_, window, &a)) window = FindWindow(title);
    if (window == 0) return;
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
