// The in-place readings (capitals compared by character, one-character searches, texts at a
// column) give what their copying forms give, on many random texts of letters, digits, signs
// and bytes above 127.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "station/basic.h"

namespace kite::station {
namespace {

// Most letters come in both cases and two bytes lie above 127, so folding case changes many texts.
// The array ends in a null, which is why the draws use sizeof minus one.
constexpr char kAlphabet[] = "aAbBkKtTrRzZ09:>*,- !\xe9\xc9";

std::string RandomText(std::mt19937& rng, int max_length) {
  std::string s;
  int n = static_cast<int>(rng() % static_cast<unsigned>(max_length + 1));
  for (int i = 0; i < n; ++i) s += kAlphabet[rng() % (sizeof kAlphabet - 1)];
  return s;
}

TEST(CapsAndSearch, CapitalsReadInPlaceAgreeWithUCase) {
  std::mt19937 rng(11);
  for (int n = 0; n < 20000; ++n) {
    std::string s = RandomText(rng, 8);
    // Two independent texts would almost never match, so half the rounds fold the same text to
    // exercise the equal answer too.
    std::string caps = rng() % 2 ? UCase(s) : UCase(RandomText(rng, 8));
    ASSERT_EQ(SameInCaps(s, caps), UCase(s) == caps) << s << " / " << caps;
    char capital = Caps(kAlphabet[rng() % (sizeof kAlphabet - 1)]);
    // Starts run from -1 to 9 over texts of 0 to 8 characters, reaching both before the text and
    // past its end.
    int start = static_cast<int>(rng() % 11) - 1;
    ASSERT_EQ(InstrCaps(start, s, capital), Instr(start, UCase(s), std::string(1, capital)))
        << s << " from " << start << " for " << capital;
  }
}

TEST(CapsAndSearch, SearchesAndTextAtAgreeWithTheirCopyingForms) {
  std::mt19937 rng(12);
  for (int n = 0; n < 20000; ++n) {
    std::string hay = RandomText(rng, 12), needle = RandomText(rng, 2);
    int start = static_cast<int>(rng() % 15);
    std::size_t at = hay.find(needle, start < 1 ? 0 : static_cast<std::size_t>(start - 1));
    // Order matters: an empty text or a start past its end gives 0 before the empty needle is
    // looked at. With "ab" and an empty needle, start 0 gives 1, but start 3 gives 0.
    int want = hay.empty() || start > static_cast<int>(hay.size()) ? 0
               : needle.empty()                                    ? std::max(start, 1)
               : at == std::string::npos                           ? 0
                                                                   : static_cast<int>(at) + 1;
    ASSERT_EQ(Instr(start, hay, needle), want) << hay << " / " << needle << " from " << start;
    int pos = 1 + static_cast<int>(rng() % 14);
    ASSERT_EQ(TextAt(hay, pos, needle), Mid(hay, pos, static_cast<int>(needle.size())) == needle)
        << hay << " / " << needle << " at " << pos;
    // A null character must not be found.
    char c = needle.empty() ? '\0' : needle[0];
    ASSERT_EQ(OneOf(c, hay), c != '\0' && hay.find(c) != std::string::npos) << hay << " / " << c;
  }
}

}  // namespace
}  // namespace kite::station
