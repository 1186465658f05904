// The text viewer: a file printed a page at a time, scrolling up as the operator asks for more.
#include "ui/text_viewer.h"

#include <algorithm>
#include <fstream>

#include "persist/install_tree.h"
#include "platform/keyboard.h"
#include "station/basic.h"
#include "station/errors.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {

namespace {

constexpr const char* kViewerHelp =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.";
// A stop, or a keystroke script typed to its end, ends the viewer as Q does.
const KeyWaitRules kViewerWait{"Q", true, false};

// The rows above the prompt row, filled from the top and scrolled up one row a line once full.
class TextWindow {
 public:
  explicit TextWindow(World& w) : w_(w), rows_(std::max(w.display.PromptRow - 1, 1)) {}
  void Add(const std::string& line) {
    // A line wider than the screen goes on over the next rows; tabs stop every 8 columns.
    std::string text;
    for (char c : line) {
      if (c == '\t')
        text += Space(8 - static_cast<int>(text.size() % 8));
      else
        text += c;
    }
    do {
      AddRow(Left(text, 80));
      text = Mid(text, 81);
    } while (!text.empty());
  }

 private:
  void AddRow(const std::string& row) {
    auto& scr = w_.screen();
    if (static_cast<int>(shown_.size()) < rows_) {
      shown_.push_back(row);
      scr.ClearRow(static_cast<int>(shown_.size()));
      scr.PrintAt(static_cast<int>(shown_.size()), 1, row, 15);
      return;
    }
    shown_.erase(shown_.begin());
    shown_.push_back(row);
    for (int r = 1; r <= rows_; ++r) {
      scr.ClearRow(r);
      scr.PrintAt(r, 1, shown_[r - 1], 15);
    }
  }
  World& w_;
  int rows_;
  std::vector<std::string> shown_;
};

bool NextLine(std::ifstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

void ShowTextFile(World& w, const std::string& given, int mode) {
  auto& d = w.display;
  std::string name = given;
  if (Instr(std::max(static_cast<int>(name.size()) - 4, 1), name, ".") == 0) name += ".TXT";
  int page = d.PromptRow - 3;
  std::string dos = "README\\" + name;
  if (mode == kViewSystem) {
    dos = "SYSTEM\\" + name;
    page = d.PromptRow - 2;
  } else if (mode == kViewAsGiven) {
    dos = name;
  }
  w.error.CurrentFileName = dos;
  auto& scr = w.screen();
  scr.Clear();
  scr.PrintAt(1, 1, "Loading " + name + "...", 15);
  std::ifstream in;
  bool opened = Guarded(w, [&] {
    in.open(persist::TreePath(w, dos), std::ios::binary);
    if (!in) throw KiteError(errclass::kFileNotFound, "cannot open " + dos);
  });
  if (!opened) {
    // The handler's short notice stands in the corner; the screen says plainly what is missing.
    scr.PrintAt(3, 1, "The file " + dos + " is not in the station's tree: nothing to show.", 12);
    ReportOnce(w, dos + ": file not found");
    return;
  }
  Notice(w, NoticeArea::kPromptRow, kViewerHelp, 11);
  TextWindow window(w);
  const std::string page_down = platform::ExtendedKey(platform::scan::kPgDn);
  const std::string line_down = platform::ExtendedKey(platform::scan::kDown);
  std::string line;
  bool more = NextLine(in, line);
  int printed = 0;  // lines printed since the page began
  while (more) {
    std::string key;
    if (printed < page) {
      window.Add(line);
      ++printed;
      more = NextLine(in, line);
      key = w.dev.keyboard->Poll();
    } else {
      key = WaitKey(w, kViewerIdle, kViewerWait);
      if (key.empty()) break;  // no key for the whole wait
    }
    key = UCase(key);
    if (key == "Q") break;
    if (key == "\r" || key == " " || key == page_down) printed = 0;
    if (key == line_down) printed = page - 1;
  }
  in.close();
  scr.ClearRow(d.PromptRow);
  scr.Present();
}

int PrintFileNames(World& w, const std::vector<std::string>& names, int row, int last_row) {
  auto& scr = w.screen();
  int col = 1;
  for (const std::string& n : names) {
    if (row > last_row) return row;
    scr.PrintAt(row, col, Left(n, 15), 15);
    col += 16;
    if (col > 65) {
      col = 1;
      ++row;
    }
  }
  return col == 1 ? row : row + 1;
}

}  // namespace kite::ui
