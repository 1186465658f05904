// The symbol picker over the shipped symbol-name list: letters list, numbers choose, an overlay
// character may follow, an empty reply ends; a missing list is a file not found.
#include "ui/pick_symbol.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "map/symbols.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "support/recording_keys.h"

namespace kite::ui {
namespace {

using testing::UseKeys;

struct PickTest : ::testing::Test {
  station::World w{platform::HeadlessDevices({2024, 3, 5, 12, 0, 0})};
  PickTest() {
    w.screen().SetMode(9);
    w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
  }
  int question_row() const { return w.display.PromptRow - 2; }
};

TEST_F(PickTest, TheShippedListNamesEverySymbolOnce) {
  map::LoadSymbolNames(w);
  const auto& names = w.symbols.SymbolNames;
  ASSERT_EQ(names.size(), 145u);
  EXPECT_EQ(names[0], "//None");
  std::set<std::string> seen;
  for (std::size_t i = 1; i < names.size(); ++i) {
    const std::string& n = names[i];
    ASSERT_GT(n.size(), 2u);
    EXPECT_TRUE(n[0] == '/' || n[0] == '\\') << n;
    EXPECT_GE(n[1], '!');
    EXPECT_LE(n[1], '~');
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[2]))) << n;
    EXPECT_TRUE(seen.insert(n.substr(0, 2)).second) << "named twice: " << n;
  }
  for (int c = '!'; c <= '~'; ++c)
    EXPECT_TRUE(seen.count(std::string("/") + static_cast<char>(c))) << static_cast<char>(c);
  // An own area object is chosen through the list like any other symbol.
  EXPECT_TRUE(seen.count("\\l")) << "no area object to choose";
}

TEST_F(PickTest, Choices) {
  struct Case {
    const char* name;
    const char* keys;
    const char* want;
  } cases[] = {
      {"letter then number", "r<Enter>1<Enter>", "/+"},  // Red Cross post, first of R
      {"lower-case letter", "h<Enter>2<Enter>", "/H"},   // Home, Hotel, ...
      {"number out of range asks again", "l<Enter>99<Enter>1<Enter>", "/'"},
      {"empty reply ends", "<Enter>", ""},
      {"letter N is a letter", "n<Enter>1<Enter>", "/0"},
      {"overlay character", "d<Enter>7<Enter>5", "5#"},  // Digipeater with overlay
      {"no overlay character", "d<Enter>7<Enter><Enter>", "\\#"},
      {"an overlay must be a digit or a capital", "d<Enter>7<Enter>*", "\\#"},
      {"a primary symbol takes no overlay", "d<Enter>1<Enter>", "/#"},
  };
  for (const auto& c : cases) {
    UseKeys(w, c.keys);
    EXPECT_EQ(PickSymbol(w), c.want) << c.name;
  }
}

TEST_F(PickTest, ShowsTheLoadingNoticeOnceAndTheMatches) {
  auto& keys = UseKeys(w, "m<Enter><Enter>");
  EXPECT_EQ(PickSymbol(w), "");
  EXPECT_TRUE(keys.Saw(w.display.PromptRow, " Loading SYM table..."));
  EXPECT_TRUE(keys.Saw(question_row(),
                       " Enter first letter of Symbol name until found.  Then select choice"));
  // Motorcycle, Mailbox, ...: the matches stand above the question, numbered from 1.
  bool listed = false;
  for (const auto& rows : keys.seen)
    for (const auto& r : rows) listed |= r.find("1.Motorcycle") != std::string::npos;
  EXPECT_TRUE(listed);
  EXPECT_EQ(w.error.ErrorContext, "Cant find new file SYSTEM\\SYMBOLS.145");
}

TEST_F(PickTest, SelectPrefixOnlyForSevenMatchesOrFewer) {
  auto& keys = UseKeys(w, "j<Enter>n<Enter><Enter>");
  PickSymbol(w);
  auto first_row = [&](std::size_t key) { return keys.RowAt(key, w.display.PromptRow - 10); };
  // After "j" (two matches) and after "n" (twelve).
  EXPECT_EQ(first_row(2).substr(0, 8), "Select: ");
  EXPECT_NE(first_row(4).substr(0, 8), "Select: ");
}

TEST_F(PickTest, MissingListIsAFileNotFound) {
  w.DataDir = ::testing::TempDir();
  UseKeys(w, "");
  try {
    PickSymbol(w);
    FAIL() << "no error";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), errclass::kFileNotFound);
  }
  EXPECT_EQ(w.error.ErrorContext, "Cant find new file SYSTEM\\SYMBOLS.145");
  EXPECT_FALSE(w.symbols.SymbolNamesLoaded);
}

}  // namespace
}  // namespace kite::ui
