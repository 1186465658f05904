// The desktop window: the screen presented at 4:3, and the desktop's keys and mouse turned into
// the PC's.
#include "platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/devices.h"

namespace kite::platform {

namespace {

constexpr const char* kTitle = "Kite Station";
// Keys typed ahead of the program; the PC's keyboard buffer held fewer.
constexpr std::size_t kMaxKeysAhead = 64;
// While the program is busy (no waits), the picture is still brought up to date this often.
constexpr double kBusyPresentInterval = 0.1;
// Changes are shown at most this often (60 frames a second).
constexpr double kFrameInterval = 1.0 / 60;
// Where the desktop's connection cannot be slept on, descriptors are looked at this often.
constexpr double kOtherDesktopSlice = 0.02;
// Stands in the queue of typed keys for a press of PrintScreen, which is no key of the program:
// it is taken as the program reads the keys, in its turn among them.
const std::string kPrintScreenMark("\0\xff", 2);

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The PC character code of a typed character, when the PC character set has it.
int PcCodeOf(const std::string& utf8) {
  if (utf8.size() == 1) return static_cast<unsigned char>(utf8[0]) < 128 ? utf8[0] : -1;
  for (int code = 128; code < 256; ++code)
    if (Cp437ToUtf8(static_cast<unsigned char>(code)) == utf8) return code;
  return -1;
}

// Splits typed text into its characters (UTF-8 sequences).
std::vector<std::string> Characters(const char* text) {
  std::vector<std::string> out;
  for (const char* p = text; *p;) {
    unsigned char c = static_cast<unsigned char>(*p);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    int have = 0;
    while (have < n && p[have]) ++have;
    out.emplace_back(p, have);
    p += have;
  }
  return out;
}

}  // namespace

ViewRect FitView(int window_width, int window_height) {
  ViewRect v;
  int k = std::min(window_width / 640, window_height / 480);
  if (k >= 1) {
    v.w = 640 * k;
    v.h = 480 * k;
  } else {
    v.w = std::min(window_width, window_height * 4 / 3);
    v.h = v.w * 3 / 4;
    v.w = std::max(v.w, 1);
    v.h = std::max(v.h, 1);
  }
  v.x = (window_width - v.w) / 2;
  v.y = (window_height - v.h) / 2;
  return v;
}

std::string PcKeyForPress(int keycode, int mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  // AltGr types characters; only a real Alt makes Alt keys.
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  // The keypad without NumLock is the cursor block, as on the PC; with NumLock, or shifted
  // without it, it types its digits (and shifted with NumLock it is the cursor block again).
  // The digit is made here, since desktops differ in what text a shifted keypad key types.
  const bool shift = (mod & KMOD_SHIFT) != 0;
  if (((mod & KMOD_NUM) != 0) != shift && keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
    return std::string(1, static_cast<char>('1' + (keycode - SDLK_KP_1)));
  if (((mod & KMOD_NUM) != 0) == shift) {
    static const struct {
      SDL_Keycode pad, key;
    } keypad[] = {{SDLK_KP_8, SDLK_UP},     {SDLK_KP_2, SDLK_DOWN},    {SDLK_KP_4, SDLK_LEFT},
                  {SDLK_KP_6, SDLK_RIGHT},  {SDLK_KP_7, SDLK_HOME},    {SDLK_KP_1, SDLK_END},
                  {SDLK_KP_9, SDLK_PAGEUP}, {SDLK_KP_3, SDLK_PAGEDOWN}};
    for (const auto& k : keypad)
      if (keycode == k.pad) keycode = k.key;
  }
  static const struct {
    SDL_Keycode key;
    int scan_code;
  } extended[] = {{SDLK_UP, scan::kUp},       {SDLK_DOWN, scan::kDown}, {SDLK_LEFT, scan::kLeft},
                  {SDLK_RIGHT, scan::kRight}, {SDLK_HOME, scan::kHome}, {SDLK_END, scan::kEnd}};
  for (const auto& k : extended)
    if (keycode == k.key) return ExtendedKey(k.scan_code);
  switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_TAB:
      return "\t";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_PAGEUP:
      return ExtendedKey(ctrl ? scan::kCtrlPgUp : scan::kPgUp);
    case SDLK_PAGEDOWN:
      return ExtendedKey(ctrl ? scan::kCtrlPgDn : scan::kPgDn);
    default:
      break;
  }
  if (keycode >= SDLK_F1 && keycode <= SDLK_F10)
    return ExtendedKey(scan::kF1 + (keycode - SDLK_F1));
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    char letter = static_cast<char>('A' + (keycode - SDLK_a));
    if (alt) return ExtendedKey(scan::AltLetter(letter));
    if (ctrl) return std::string(1, static_cast<char>(letter - 'A' + 1));
  }
  return {};
}

struct Window::Sdl {
  SDL_Window* window = nullptr;
  int x11_fd = -1;                 // the desktop's connection, when the desktop is an X server
  std::vector<int> wait_fds;       // what a wait sleeps on: the descriptors and the connection
  SDL_Surface* staging = nullptr;  // the picture at the size it is shown
  std::ofstream key_log;
  ~Sdl() {
    if (staging) SDL_FreeSurface(staging);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::Open(Screen& screen, std::string& error) {
  // The program's own signal handlers end it cleanly; SDL is not to install others.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // SDL falls back to drawing into memory when no desktop answers; that is no window at all,
  // unless the environment asked for such a driver by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool by_name = asked && *asked;
  if (!by_name && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto sdl = std::make_unique<Sdl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!by_name && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error = "the desktop display could not be reached";
    return nullptr;
  }
  // An X server takes the picture straight from shared memory. Presented through a GL texture
  // instead, it costs a GL stack in memory and, where GL is drawn in software (a virtual or
  // remote display), more processor time than the whole station; a 16-colour picture that
  // changes a few rows at a time gains nothing from it. SDL_FRAMEBUFFER_ACCELERATION in the
  // environment still chooses otherwise.
  if (driver && std::strcmp(driver, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Twice the monitor's size when the desktop has room for it.
  int k = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w * 9 / 10 >= 1280 &&
      usable.h * 9 / 10 >= 960)
    k = 2;
  sdl->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * k,
                                 480 * k, SDL_WINDOW_RESIZABLE);
  if (!sdl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(sdl->window, 320, 240);
  {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl->window, &info) && info.subsystem == SDL_SYSWM_X11)
      sdl->x11_fd = ConnectionNumber(info.info.x11.display);
  }
  SDL_StartTextInput();
  // Every key the program takes is written to this file, in key-script notation, when the
  // environment names one (the window test reads it back).
  if (const char* log = std::getenv("KITE_KEY_LOG"); log && *log)
    sdl->key_log.open(log, std::ios::app | std::ios::binary);
  std::unique_ptr<Window> w(new Window(screen, std::move(sdl)));
  w->Present(true);
  return w;
}

Window::Window(Screen& screen, std::unique_ptr<Sdl> sdl) : screen_(screen), sdl_(std::move(sdl)) {
  screen_.on_present = [this] { Present(); };
}

Window::~Window() {
  screen_.on_present = nullptr;
  if (clock_) clock_->SetWaiter(nullptr);
}

void Window::AttachTo(RealClock& clock) {
  clock_ = &clock;
  // The idle wait of the main loop (the one given descriptors to watch) ends with the
  // operator's input as well.
  clock.SetWaiter([this](double s, const std::vector<int>& fds, bool idle) { Wait(s, fds, idle); });
}

void Window::Size(int& width, int& height) const {
  SDL_GetWindowSize(sdl_->window, &width, &height);
}

unsigned long Window::NativeId() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl_->window, &info) && info.subsystem == SDL_SYSWM_X11)
    return static_cast<unsigned long>(info.info.x11.window);
  return 0;
}

void Window::Present(bool force) {
  const double now = Seconds();
  last_present_ = now;
  // An unchanged screen costs nothing; a changed one is shown at most once a frame.
  if (!force && !stale_ && screen_.version() == shown_version_) return;
  if (!force && !stale_ && now - last_frame_ < kFrameInterval) {
    due_ = true;
    return;
  }
  due_ = false;
  last_frame_ = now;
  SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
  if (!surface) return;
  const Framebuffer& fb = screen_.visible();
  shown_version_ = screen_.version();
  const std::size_t n = static_cast<std::size_t>(fb.width) * fb.height;
  const ViewRect v = FitView(surface->w, surface->h);
  bool whole = force || stale_ || shown_height_ != fb.height || shown_.size() != n;
  if (!sdl_->staging || sdl_->staging->w != v.w || sdl_->staging->h != v.h) {
    if (sdl_->staging) SDL_FreeSurface(sdl_->staging);
    sdl_->staging = SDL_CreateRGBSurfaceWithFormat(0, v.w, v.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sdl_->staging) return;
    whole = true;
  }
  // The rows of the page that differ from what the window shows.
  if (shown_.size() != n) shown_.assign(n, 0);
  shown_height_ = fb.height;
  changed_rows_.assign(static_cast<std::size_t>(fb.height), 0);
  bool any = false;
  for (int y = 0; y < fb.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * fb.width;
    if (!whole && std::memcmp(shown_.data() + at, fb.pixels.data() + at, fb.width) == 0) continue;
    std::memcpy(shown_.data() + at, fb.pixels.data() + at, fb.width);
    changed_rows_[static_cast<std::size_t>(y)] = 1;
    any = true;
  }
  if (!any && !stale_) return;
  // Nearest neighbour both ways: a source column is always the same number of window columns
  // wide (whole multiples), rows repeat as the monitor's did when 350 lines filled a 4:3 tube.
  // Only the window rows that show a changed row are converted and sent.
  std::vector<int> column(static_cast<std::size_t>(v.w));
  for (int x = 0; x < v.w; ++x) column[static_cast<std::size_t>(x)] = x * fb.width / v.w;
  SDL_Surface* s = sdl_->staging;
  std::vector<SDL_Rect> runs;
  for (int y = 0; y < v.h; ++y) {
    const int sy = y * fb.height / v.h;
    if (!changed_rows_[static_cast<std::size_t>(sy)]) continue;
    const std::uint8_t* src = fb.pixels.data() + static_cast<std::size_t>(sy) * fb.width;
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::size_t>(y) * s->pitch);
    for (int x = 0; x < v.w; ++x)
      dst[x] = 0xFF000000u | kPalette[src[column[static_cast<std::size_t>(x)]] & 15];
    if (!runs.empty() && runs.back().y + runs.back().h == y)
      ++runs.back().h;
    else
      runs.push_back({0, y, v.w, 1});
  }
  if (stale_) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect to{v.x, v.y, v.w, v.h};
    SDL_BlitSurface(s, nullptr, surface, &to);
    SDL_UpdateWindowSurface(sdl_->window);
  } else {
    std::vector<SDL_Rect> on_window;
    for (SDL_Rect r : runs) {
      SDL_Rect to{v.x, v.y + r.y, r.w, r.h};
      SDL_BlitSurface(s, &r, surface, &to);
      on_window.push_back({v.x, v.y + r.y, r.w, r.h});
    }
    SDL_UpdateWindowSurfaceRects(sdl_->window, on_window.data(),
                                 static_cast<int>(on_window.size()));
  }
  stale_ = false;
}

void Window::PushKey(std::string key) {
  input_ = true;
  if (keys_.size() < kMaxKeysAhead) keys_.push_back(std::move(key));
}

bool Window::ToScreen(int wx, int wy, int& sx, int& sy) const {
  int ww, wh;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const ViewRect v = FitView(ww, wh);
  const Framebuffer& fb = screen_.visible();
  bool inside = wx >= v.x && wy >= v.y && wx < v.x + v.w && wy < v.y + v.h;
  sx = std::clamp((wx - v.x) * fb.width / v.w, 0, fb.width - 1);
  sy = std::clamp((wy - v.y) * fb.height / v.h, 0, fb.height - 1);
  return inside;
}

void Window::Handle(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      RequestStop();
      break;
    case SDL_WINDOWEVENT:
      // Closed: the window goes at once, the program ends at its next chance.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        SDL_HideWindow(sdl_->window);
        RequestStop();
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN)
        stale_ = true;
      break;
    case SDL_KEYDOWN: {
      drop_text_.clear();
      if (e.key.keysym.sym == SDLK_PRINTSCREEN) {
        if (!e.key.repeat) PushKey(kPrintScreenMark);
        break;
      }
      std::string key = PcKeyForPress(e.key.keysym.sym, e.key.keysym.mod);
      if (key.empty()) break;
      // An Alt or Ctrl letter also arrives as typed text on some desktops; that text is the
      // same key again and is dropped.
      const SDL_Keycode sym = e.key.keysym.sym;
      if (sym >= SDLK_a && sym <= SDLK_z) drop_text_ = std::string(1, static_cast<char>(sym));
      // So does a keypad digit taken as a cursor key while the desktop's NumLock disagrees.
      if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        drop_text_ = std::string(1, static_cast<char>('1' + (sym - SDLK_KP_1)));
      PushKey(std::move(key));
      break;
    }
    case SDL_TEXTINPUT:
      for (const std::string& ch : Characters(e.text.text)) {
        if (!drop_text_.empty()) {
          bool same = ch.size() == 1 && std::tolower(static_cast<unsigned char>(ch[0])) ==
                                            static_cast<unsigned char>(drop_text_[0]);
          drop_text_.clear();
          if (same) continue;
        }
        int code = PcCodeOf(ch);
        if (code > 0) PushKey(std::string(1, static_cast<char>(code)));
      }
      break;
    case SDL_MOUSEMOTION:
      input_ = true;
      ToScreen(e.motion.x, e.motion.y, mouse_x_, mouse_y_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int bit = e.button.button == SDL_BUTTON_LEFT     ? 1
                : e.button.button == SDL_BUTTON_RIGHT  ? 2
                : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                       : 0;
      ToScreen(e.button.x, e.button.y, mouse_x_, mouse_y_);
      input_ = true;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        buttons_ |= bit;
        pressed_ |= bit;
      } else {
        buttons_ &= ~bit;
      }
      break;
    }
    default:
      break;
  }
}

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(&e);
  if (stale_) Present();
}

void Window::SetCaptures(ScreenCaptures captures) {
  if (script_) script_->SetCaptures(captures);
  Keyboard::SetCaptures(std::move(captures));
}

double Window::NextKeyAt() { return script_ ? script_->NextKeyAt() : Keyboard::NextKeyAt(); }

std::string Window::Poll() {
  PumpEvents();
  if (Seconds() - last_present_ > kBusyPresentInterval) Present();
  std::string key = script_ ? script_->Poll() : std::string();
  while (key.empty()) {
    if (keys_.empty()) return {};
    key = std::move(keys_.front());
    keys_.pop_front();
    if (key == kPrintScreenMark) {
      key.clear();
      if (captures_.print_screen) captures_.print_screen();
    }
  }
  if (sdl_->key_log.is_open()) {
    sdl_->key_log << KeyName(key) << '\n';
    sdl_->key_log.flush();
  }
  return key;
}

bool Window::Sleep(double seconds, const std::vector<int>& fds) {
  if (sdl_->x11_fd >= 0) {
    std::vector<int>& all = sdl_->wait_fds;
    all.assign(fds.begin(), fds.end());
    all.push_back(sdl_->x11_fd);
    if (!PollReadable(all, seconds)) return false;
    return !fds.empty() && PollReadable(fds, 0);
  }
  // Another desktop: its events are waited for by SDL, the descriptors looked at in between.
  const double slice = fds.empty() ? seconds : std::min(seconds, kOtherDesktopSlice);
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(slice * 1000))))) {
    Handle(&e);
    if (stale_) Present();
  }
  return !fds.empty() && PollReadable(fds, 0);
}

void Window::Wait(double seconds, const std::vector<int>& fds, bool until_input) {
  const double until = Seconds() + seconds;
  const bool stopping = StopRequested();
  input_ = false;
  for (;;) {
    // Every event that came is answered before the wait sleeps again, those that presenting's
    // round trip read included: the connection is then quiet until the desktop sends more.
    Present();
    PumpEvents();
    if (until_input && (input_ || !keys_.empty())) break;
    // The wait that sees the window closed ends at once, so the program ends soon; later
    // waits (a prompt finishing on its time-out) are whole, so that none of them spins.
    if (!stopping && StopRequested()) break;
    const double service_in = on_wait ? on_wait() : std::numeric_limits<double>::infinity();
    const double now = Seconds();
    const double left = until - now;
    if (left <= 0) break;
    // A change held back for the next frame wakes the wait when that frame is due; so does the
    // speaker when its queue runs out.
    double sleep = std::min(left, service_in);
    if (due_) sleep = std::min(sleep, std::max(0.0, last_frame_ + kFrameInterval - now));
    if (Sleep(sleep, fds)) break;
  }
}

MouseState Window::ReadMouse() {
  PumpEvents();
  MouseState m;
  m.x = mouse_x_;
  m.y = mouse_y_;
  // A click between two reads still counts, as the driver's press counters made sure.
  m.buttons = buttons_ | pressed_;
  pressed_ = 0;
  return m;
}

void Window::SetMousePosition(int x, int y) {
  const Framebuffer& fb = screen_.visible();
  mouse_x_ = std::clamp(x, 0, fb.width - 1);
  mouse_y_ = std::clamp(y, 0, fb.height - 1);
  // The desktop's pointer follows only while it is over this window.
  if (SDL_GetMouseFocus() != sdl_->window) return;
  int ww, wh;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const ViewRect v = FitView(ww, wh);
  SDL_WarpMouseInWindow(sdl_->window, v.x + (2 * mouse_x_ + 1) * v.w / (2 * fb.width),
                        v.y + (2 * mouse_y_ + 1) * v.h / (2 * fb.height));
}

}  // namespace kite::platform
