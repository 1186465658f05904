// The status-box notices of a KISS TNC port.
#include "tnc/kiss_notices.h"

#include "platform/kiss_port.h"
#include "tnc/tnc_link.h"

namespace kite::tnc {

void KissNoticeStep(station::World& w) {
  auto* port = dynamic_cast<platform::KissPort*>(w.dev.tnc.get());
  if (!port) return;
  std::vector<std::string> notices = port->TakeNotices();
  if (notices.empty()) return;
  const std::string& last = notices.back();
  StatusBox(w, last, last == "KISS link back" ? 10 : 12);
}

}  // namespace kite::tnc
