#pragma once
#include <string>

#include "station/notice_sink.h"
#include "station/world.h"

namespace kite::transmit {

// Each character followed by its code: "*" a dot, "-" a dash, " " a word space.
inline constexpr const char* kMorseTable =
    "    A*-B-***C-*-*D-**E*F**-*G--*H****I**J*---K-*-L*-**"
    "M--N-*O---P*--*Q--*-R*-*S***T-U**-V***-W*--X-**-Y-*--Z--**"
    ".*-*-*-,--**--=-***-A/-**-*?**--**"
    "1*----2**---3***--4****-5*****6-****7--***8---**9----*0-----";

inline constexpr double kMorseTone = 800;
// The most sound a notice of a received packet makes.
inline constexpr double kMaxNoticeSeconds = 10;

// The Morse notices are declared on the station ground, so that every layer can sound one;
// they are keyed here.
using station::MorseAlert;
using station::MorseNotice;
// The length of one Morse unit in clock ticks at the configured speed.
double MorseUnit(const station::World& w);

}  // namespace kite::transmit
