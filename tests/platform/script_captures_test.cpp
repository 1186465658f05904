// A key script's captures and its held-back keys: a dump or PrintScreen is taken as the program
// looks for its next key, in its turn, and the program learns when the next scripted key is due.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace kite::platform {
namespace {

TEST(ScriptCaptures, AreTakenInTheirTurnAsTheProgramLooksForAKey) {
  SimClock clock({2026, 12, 22, 12, 0, 0});
  ScriptKeyboard keys(clock, "V<dump asked><PrtSc>P<wait 2><dump later>");
  std::vector<std::string> taken;
  keys.SetCaptures({[&](const std::string& name) { taken.push_back("dump " + name); },
                    [&] { taken.push_back("print screen"); }});
  EXPECT_EQ(keys.Poll(), "V");
  EXPECT_TRUE(taken.empty());  // nothing is taken before the program looks again
  EXPECT_EQ(keys.Poll(), "P");
  EXPECT_EQ(taken, (std::vector<std::string>{"dump asked", "print screen"}));
  // A capture after a wait waits as a key would.
  EXPECT_EQ(keys.Poll(), "");
  EXPECT_EQ(taken.size(), 2u);
  clock.Advance(2);
  EXPECT_EQ(keys.Poll(), "");
  EXPECT_EQ(taken.back(), "dump later");
  EXPECT_TRUE(keys.Finished());
}

TEST(ScriptCaptures, TheNextKeyIsDueWhenItsWaitsHavePassed) {
  SimClock clock({2026, 12, 22, 12, 0, 0});
  ScriptKeyboard keys(clock, "A<wait 1.5><wait 0.5>B<wait 3>");
  EXPECT_EQ(keys.NextKeyAt(), clock.Elapsed());  // ready now
  EXPECT_EQ(keys.Poll(), "A");
  EXPECT_DOUBLE_EQ(keys.NextKeyAt(), clock.Elapsed() + 2);
  clock.Advance(2);
  EXPECT_EQ(keys.Poll(), "B");
  // Only a wait is left: no key will come.
  EXPECT_TRUE(std::isinf(keys.NextKeyAt()));
}

TEST(ScriptCaptures, ABadDumpNameIsASyntaxError) {
  std::vector<ScriptItem> items;
  std::string error;
  for (const char* bad : {"<dump >", "<dump ..>", "<dump a/b>", "<dump a b>"}) {
    items.clear();
    EXPECT_FALSE(ParseKeyScript(bad, items, error)) << bad;
  }
  items.clear();
  ASSERT_TRUE(ParseKeyScript("<dump menu-1_a.b><PrtSc>", items, error)) << error;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, ScriptItem::kDump);
  EXPECT_EQ(items[0].key, "menu-1_a.b");
  EXPECT_EQ(items[1].kind, ScriptItem::kPrintScreen);
}

}  // namespace
}  // namespace kite::platform
