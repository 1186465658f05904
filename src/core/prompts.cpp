#include "core/prompts.h"

namespace kite::core {

// Not built yet: the prompt-row questions come with the configuration issue.
std::string AskKey(World&, const std::string&) { return {}; }
std::string AskText(World&, const std::string&, const std::string& default_text, bool) {
  return default_text;
}
float AskNumber(World&, const std::string&, float current) { return current; }
void PromptText(World&, const std::string&, int) {}
void AlertTone(World&, int) {}

}  // namespace kite::core
