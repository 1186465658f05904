// The questions the ui answers for the procedures below it: the TNC initialisation asks which
// command file to send only when the ui has filled the question in.
#include "ui/questions.h"

#include <gtest/gtest.h>

#include "platform/kite_error.h"
#include "tnc/tnc_link.h"
#include "tnc/tnc_world.h"

namespace kite::ui {
namespace {

void Type(station::World& w, const std::string& keys) {
  dynamic_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type(keys);
}

TEST(Questions, InitFileIsAskedThroughTheUi) {
  struct Case {
    const char* what;
    bool installed;
    std::string keys;
    std::string file;  // the file the initialisation looked for; empty: none
  } cases[] = {
      {"no ui: the configured type's file", false, "other<Enter>", "SYSTEM\\INITTAPR.TNC"},
      {"Enter takes the offered file", true, "<Enter>", "SYSTEM\\INITTAPR.TNC"},
      {"a typed name, in capitals", true, "myinit.tnc<Enter>", "SYSTEM\\MYINIT.TNC"},
      {"N sends no file", true, "n<Enter>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = testing::TncWorld();
    testing::AttachNullPort(*w);
    w->DataDir = "/nonexistent";  // every file is missing, so the name tried is reported
    if (c.installed) InstallQuestions(*w);
    Type(*w, c.keys);
    tnc::InitTnc(*w, 100);
    if (c.file.empty()) {
      EXPECT_EQ(w->error.LastError, 0);
    } else {
      EXPECT_EQ(w->error.LastError, errclass::kFileNotFound);
      EXPECT_EQ(w->error.CurrentFileName, c.file);
    }
  }
}

}  // namespace
}  // namespace kite::ui
