#include "receive/query.h"

namespace kite::receive {

// Not built yet: comes with the queries issue.
void AnswerQuery(core::World&, const std::string&, int, const std::string&, int) {}

}  // namespace kite::receive
