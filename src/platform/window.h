#pragma once
// The station's window on the operator's desktop: it shows the visible page stretched to 4:3, as
// the monitor it was drawn for showed it, and turns the desktop's keys and mouse into what the PC
// keyboard and mouse driver gave. Everything is presented from the one program thread: the
// window is pumped whenever the program polls a key or waits on the clock.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace kite::platform {

// Where the picture stands inside a window of a given size. A window at least 640x480 shows it
// at a whole multiple of 640x480, so every column of a glyph is equally wide; a smaller window
// gets the largest 4:3 area that fits. The rest of the window is black.
struct ViewRect {
  int x = 0, y = 0, w = 640, h = 480;
};
ViewRect FitView(int window_width, int window_height);

// The PC key for a desktop key press (SDL key code and modifier bits); empty for keys that are
// not the PC's, and for plain characters, which arrive as typed text instead.
std::string PcKeyForPress(int sdl_keycode, int sdl_modifiers);

class Window : public Keyboard {
 public:
  // Opens the window over the screen; null with a message when there is no display.
  static std::unique_ptr<Window> Open(Screen& screen, std::string& error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Keyboard: the next key the operator typed, without waiting. Keys of a script handed over
  // with TypeFirst come before the operator's.
  std::string Poll() override;
  void TypeFirst(std::unique_ptr<Keyboard> script) { script_ = std::move(script); }
  // The PrintScreen key takes the capture; the captures of a script handed over are the same.
  void SetCaptures(ScreenCaptures captures) override;
  double NextKeyAt() override;

  // The real clock's waits: answers the window until `seconds` have passed (a closed window
  // ends the wait early, with a stop request, and so does input on one of `fds`), presenting
  // the picture when it changed. It sleeps on the desktop's connection and the descriptors
  // together, so an idle window costs nothing between its events.
  // With `until_input`, a key or a use of the mouse ends it too (the main loop's idle wait).
  void Wait(double seconds, const std::vector<int>& fds = {}, bool until_input = false);
  // Makes the clock's waits this window's.
  void AttachTo(RealClock& clock);

  // Shows the visible page when it changed since it was last shown (or always, with `force`).
  void Present(bool force = false);

  // The mouse in screen pixels (640 wide, the mode's height), as the mouse driver reports it.
  MouseState ReadMouse();
  void SetMousePosition(int x, int y);

  // Run at every wait (the speaker settles its queue there); it returns the seconds until it
  // wants to run again (infinity: not before the next wait).
  std::function<double()> on_wait;

  // The window's size and the X window id, for tests and notices.
  void Size(int& width, int& height) const;
  unsigned long NativeId() const;

 private:
  struct Sdl;
  Window(Screen& screen, std::unique_ptr<Sdl> sdl);
  void Handle(const void* event);
  void PumpEvents();
  void PushKey(std::string key);
  bool ToScreen(int wx, int wy, int& sx, int& sy) const;

  // Sleeps up to `seconds` for the desktop's connection or one of `fds`; true when one of `fds`
  // is readable.
  bool Sleep(double seconds, const std::vector<int>& fds);

  Screen& screen_;
  std::unique_ptr<Sdl> sdl_;
  RealClock* clock_ = nullptr;
  std::deque<std::string> keys_;
  std::unique_ptr<Keyboard> script_;
  std::string drop_text_;  // the typed letter that follows an Alt or Ctrl key press
  // What is on the window now, to tell which rows of the page changed.
  std::vector<std::uint8_t> shown_;
  int shown_height_ = 0;
  std::uint64_t shown_version_ = ~std::uint64_t{0};  // the screen's change count shown
  std::vector<char> changed_rows_;
  bool stale_ = true;
  bool input_ = false;  // a key or a use of the mouse came since the wait began
  bool due_ = false;    // a change waits for the next frame
  double last_present_ = -1;
  double last_frame_ = -1;
  // The mouse: position in screen pixels, buttons held, and presses not yet read.
  int mouse_x_ = 320, mouse_y_ = 175;
  int buttons_ = 0, pressed_ = 0;
};

// The window as the station's mouse driver.
class WindowMouse : public Mouse {
 public:
  explicit WindowMouse(Window& window) : window_(window) {}
  bool Reset() override { return true; }
  MouseState Read() override { return window_.ReadMouse(); }
  void SetPosition(int x, int y) override { window_.SetMousePosition(x, y); }

 private:
  Window& window_;
};

}  // namespace kite::platform
