// SETUP-SAVE: the extension question, then the configuration file is written under that name.
#include "ui/menus/setup_save.h"

#include "persist/config.h"
#include "ui/notices.h"
#include "ui/prompts.h"

namespace kite::ui {

void SetupSave(station::World& w) {
  Notice(w, NoticeArea::kAbovePrompt,
         " You may specify a 3 char extension to your CFIG filename so that when you", 14);
  Notice(w, NoticeArea::kPromptRow,
         " invoke KITE from DOS, you can use a /XXX switch to choose your CFIG file.", 14);
  std::string ext =
      AskText(w, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc)", "KIT");
  persist::SaveConfig(w, ext);
}

}  // namespace kite::ui
