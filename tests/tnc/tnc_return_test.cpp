// A TNC port whose device goes away and comes back (a new device behind the same name): the
// link initialises the TNC again and the status box says the link is back; a port that never
// went away is left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kite_error.h"
#include "platform/pty_pair.h"
#include "platform/serial_tty.h"
#include "support/process.h"
#include "tnc/tnc_link.h"
#include "tnc/tnc_world.h"

namespace kite::tnc {
namespace {

namespace fs = std::filesystem;

TEST(TncReturnCheck, ADeviceBackBehindItsNameIsInitialisedAgain) {
  fs::path dir = kite::testing::FreshTestDir("tnc_return_check");
  fs::path link = dir / "tnc";
  auto first = std::make_unique<kite::testing::PtyPair>();
  fs::create_symlink(first->slave, link);
  auto w = kite::testing::TncWorld();
  w->dev.tnc = std::make_unique<platform::TtyPort>(w->clock(), link.string());
  w->dev.tnc->Open(9600);
  w->tnc.InitConnects = w->dev.tnc->Connects();
  // Nothing changed: no initialisation.
  TncReturnCheck(*w);
  EXPECT_EQ(first->Receive(0.2), "");

  first.reset();  // the device goes away
  EXPECT_THROW(w->dev.tnc->Waiting(), KiteError);
  kite::testing::PtyPair second;
  fs::remove(link);
  fs::create_symlink(second.slave, link);
  static_cast<platform::SimClock&>(w->clock()).Advance(platform::kReopenInterval + 0.1);
  w->dev.tnc->Waiting();  // the port reopens
  TncReturnCheck(*w);
  std::string got = second.Receive(1, "conv\r");
  EXPECT_NE(got.find("MYCALL N0CALL\r"), std::string::npos) << got;
  EXPECT_NE(got.find("conv\r"), std::string::npos);
  EXPECT_EQ(w->screen().RowText(1).substr(60, 16), "TNC link is back");
  EXPECT_EQ(w->tnc.InitConnects, w->dev.tnc->Connects());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kite::tnc
