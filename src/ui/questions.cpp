// The ui's answers to the questions the procedures below it ask in the middle of their work.
#include "ui/questions.h"

#include "ui/prompts.h"

namespace kite::ui {

void InstallQuestions(station::World& w) {
  w.ask.InitFile = [](station::World& world, const std::string& offered) {
    return AskText(world, "Enter INIT file", offered, true);
  };
}

}  // namespace kite::ui
