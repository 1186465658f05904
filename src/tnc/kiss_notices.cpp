// The status-box notices of a KISS TNC port.
#include "tnc/kiss_notices.h"

#include <typeinfo>

#include "platform/kiss_port.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

void KissNoticeStep(station::World& w) {
  // The port's own type is compared (the class is final): cheaper than a cast on every pass.
  auto* base = w.dev.tnc.get();
  auto* port = base && typeid(*base) == typeid(platform::KissPort)
                   ? static_cast<platform::KissPort*>(base)
                   : nullptr;
  if (!port) return;
  std::vector<std::string> notices = port->TakeNotices();
  if (notices.empty()) return;
  // A line not sent outweighs the reminder that the line is still being reopened.
  std::string last = notices.back();
  if (last == "KISS reconnecting..")
    for (const auto& n : notices)
      if (n == platform::KissPort::kNotSentNotice) last = n;
  StatusBox(w, last, last == "KISS link back" ? 10 : 12);
}

}  // namespace kite::tnc
