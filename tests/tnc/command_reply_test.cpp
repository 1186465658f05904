// The replies to TNC commands are read past the packets the TNC hears meanwhile.
#include "tnc/command_reply.h"

#include <gtest/gtest.h>

namespace kite::tnc {
namespace {

TEST(IsHeardLine, TheFormOfAHeardPacket) {
  struct Case {
    const char* line;
    bool heard;
  } cases[] = {
      {"KX2ABC>KITE,WIDE*:=3900.00N/07700.00W-", true},
      {"p1 KX2ABC-9>KITtfc:>On the air", true},
      {"cmd:", false},
      {"MYCALL KX1DEM", false},
      {"BTEXT !3858.80N/07628.80W-KITE QRT @011700z", false},
      {"UNPROTO KITtfc VIA WIDE,WIDE", false},
      {"", false},
      {"*** CONNECTED to KX2ABC", false},
      {">KITE:no call", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHeardLine(c.line), c.heard) << c.line;
}

}  // namespace
}  // namespace kite::tnc
