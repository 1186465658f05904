#pragma once
// The questions a procedure below the ui puts to the operator in the middle of its work. The ui
// fills them in at start-up (ui::InstallQuestions); one left empty takes its default answer.
#include <functional>
#include <string>

namespace kite::station {

struct World;

struct OperatorQuestions {
  // The TNC command file to send, offered with the configured type's file; empty: none.
  std::function<std::string(World&, const std::string& offered)> InitFile;
};

}  // namespace kite::station
