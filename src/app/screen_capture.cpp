// The screen captures: PrintScreen into the installation tree, and a key script's named dumps
// beside the ending snapshot and text dump.
#include "app/screen_capture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "persist/install_tree.h"
#include "station/errors.h"
#include "ui/notices.h"

namespace kite::app {
namespace fs = std::filesystem;

namespace {

// The directory a file of the command line stands in ("" when it is not given).
std::string DirectoryOf(const std::string& file) {
  // An empty result means "not given"; a bare name such as shot.png gives "." instead, so
  // DumpScreenAs can tell the two apart.
  if (file.empty()) return {};
  fs::path p(file);
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

// The highest number a capture file name may carry (SCRN9999).
constexpr int kMaxCaptures = 9999;

}  // namespace

bool WriteScreenFiles(station::World& w, const std::string& png, const std::string& txt) {
  bool ok = true;
  if (!png.empty() && !w.screen().WritePng(png)) {
    station::ReportOnStderr("cannot write " + png);
    ok = false;
  }
  // Tried even when the picture failed, so one call can report both files.
  if (!txt.empty() && !w.screen().WriteTextDump(txt)) {
    station::ReportOnStderr("cannot write " + txt);
    ok = false;
  }
  return ok;
}

bool DumpScreenAs(station::World& w, const Options& o, const std::string& name) {
  std::string png_dir = DirectoryOf(o.snapshot), txt_dir = DirectoryOf(o.dump_screen);
  // A missing directory is borrowed from the other option: with only out/a.png given, both files
  // go to out. With neither given, the picture takes "." and the text then copies it.
  if (png_dir.empty()) png_dir = txt_dir.empty() ? "." : txt_dir;
  if (txt_dir.empty()) txt_dir = png_dir;
  const std::string png = (fs::path(png_dir) / (name + ".png")).string();
  const std::string txt = (fs::path(txt_dir) / (name + ".txt")).string();
  return WriteScreenFiles(w, png, txt);
}

void PrintScreen(station::World& w) {
  std::string problem;
  std::string shown;
  try {
    const std::string folder = persist::TreePath(w, kScreensFolder);
    std::error_code ec;
    // A folder that already exists is no error here; a real failure is thrown so that the handler
    // below turns it into the notice.
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error(ec.message());
    for (int n = 1; n <= kMaxCaptures && shown.empty(); ++n) {
      char base[16];
      std::snprintf(base, sizeof base, "SCRN%04d", n);
      const std::string dos = std::string(kScreensFolder) + "\\" + base;
      const std::string png = persist::TreePath(w, dos + ".PNG");
      const std::string txt = persist::TreePath(w, dos + ".TXT");
      // A number is taken if either file of its pair exists: with SCRN0001.PNG and SCRN0002.TXT
      // present, the next capture is SCRN0003.
      if (fs::exists(png, ec) || fs::exists(txt, ec)) continue;
      // A failed write ends the search instead of moving on to the next number, and a failed
      // picture leaves the text untried.
      if (!w.screen().WritePng(png) || !w.screen().WriteTextDump(txt))
        throw std::runtime_error("cannot write " + dos);
      shown = dos + ".PNG, .TXT";
    }
    // Still empty without an exception means that 1 to 9999 were all taken.
    if (shown.empty()) problem = std::string(kScreensFolder) + " is full";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    station::Notice(w, station::NoticeArea::kTopLine, "Screen saved: " + shown, 10);
  } else {
    station::ReportOnStderr("screen not saved: " + problem);
    station::Notice(w, station::NoticeArea::kTopLine, "Screen not saved: " + problem, 12);
  }
}

void InstallScreenCaptures(station::World& w, const Options& o) {
  platform::ScreenCaptures c;
  // Both captures hold references, so w and o must outlive any use the keyboard makes of them.
  c.dump = [&w, &o](const std::string& name) { DumpScreenAs(w, o, name); };
  c.print_screen = [&w] { PrintScreen(w); };
  w.dev.keyboard->SetCaptures(std::move(c));
}

}  // namespace kite::app
