// The whole station on a replay: every received station is drawn as it arrives, at the screen
// point the projection gives for its position and in its colour. Runs the real program in a
// temporary installation tree and reads its PNG snapshot and text dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "map/map_world.h"
#include "map/plot.h"
#include "map/png_golden.h"
#include "persist/temp_tree.h"
#include "platform/screen.h"
#include "station/basic.h"
#include "support/station_tree.h"

namespace kite::map {
namespace {

struct Heard {
  const char* call;
  float lat, lon;  // north and west positive
  bool moving;     // a course line starts at the station's point
  int colour;      // of its label
  const char* packet;
  const char* label = nullptr;  // the start of its label when it is not the call
};

const std::vector<Heard>& Stations() {
  static const std::vector<Heard> kStations = {
      {"K1CAR", 39 + 10.5f / 60, 76 + 40.25f / 60, true, 13,
       "K1CAR>KITE,WIDE2-1:!3910.50N/07640.25W>090/025Mobile"},
      {"K2HOM", 38 + 45.25f / 60, 77 + 20.5f / 60, false, 15,
       "K2HOM>KITE:=3845.25N/07720.50W-Home"},
      {"K3VAN", 39 + 20.75f / 60, 77 + 15.25f / 60, true, 15,
       "K3VAN>KITE:@151158z3920.75N/07715.25Wv180/012Van"},
      {"K4FIX", 38 + 55.5f / 60, 76 + 20.75f / 60, false, 15,
       "K4FIX>KITE:@151159z3855.50N/07620.75W-Fixed"},
      // A weather station is labelled with its temperature.
      {"K5WX", 39 + 5.25f / 60, 76 + 55.75f / 60, false, 9,
       "K5WX>KITE:@151159z3905.25N/07655.75W_220/004g005t077r000p000P000h50b10120", "077"},
  };
  return kStations;
}

TEST(ReplaySnapshot, EachStationIsDrawnWhereTheProjectionPutsIt) {
  testing::TempTree tree;
  std::string replay = "~ The TNC is initialised first.\r\n~wait 8\r\n";
  for (const auto& s : Stations()) replay += std::string(s.packet) + "\r\n";
  tree.Write("replay.txt", replay);
  testing::WriteStationConfig(tree.root(), "N0CALL    @151200z3900.00N/07700.00W-");
  std::string png = tree.path("snap.png"), dump = tree.path("screen.txt");
  std::string command = std::string("'") + KITE_BINARY + "' --headless --data '" + tree.root() +
                        "' --tnc 'file:" + tree.path("replay.txt") +
                        "' --clock 2024-03-15T12:00:00 --exit-after 20 --snapshot '" + png +
                        "' --dump-screen '" + dump + "' > '" + tree.path("run.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::ReadFile(tree.path("run.log"));

  testing::RgbImage snap = testing::ReadPngRgb(png);
  ASSERT_TRUE(snap.ok);
  auto colour_at = [&](int x, int y) {
    const std::uint8_t* p = &snap.rgb[(static_cast<std::size_t>(y) * snap.width + x) * 3];
    return static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
  };
  std::vector<std::string> rows;
  std::istringstream lines(testing::ReadFile(dump));
  for (std::string l; std::getline(lines, l);) rows.push_back(l);

  // The same view as the configuration's: 39 N, 77 W, range 64.
  station::World w{platform::HeadlessDevices(testing::MapStart())};
  testing::SetUpMap(w, 39, 77, 64);
  for (const auto& s : Stations()) {
    SCOPED_TRACE(s.call);
    float x = Xval(w, s.lon), y = Yval(w, s.lat);
    if (s.moving) {
      EXPECT_EQ(colour_at(static_cast<int>(x), static_cast<int>(y)), platform::kPalette[15]);
    }
    // The label stands where the label placement puts it for that point, in the station's
    // colour.
    int row = static_cast<int>(station::Int((y + 1) / 8)),
        col = static_cast<int>(station::Int(3 + x / 8));
    ASSERT_LE(row, static_cast<int>(rows.size()));
    std::string label = s.label ? s.label : s.call;
    EXPECT_EQ(rows[row - 1].substr(col - 1, label.size()), label);
    int px = (col - 1) * 8, py = (row - 1) * 8;
    bool coloured = false;
    for (int dy = 0; dy < 8; ++dy)
      for (int dx = 0; dx < 8; ++dx)
        coloured = coloured || colour_at(px + dx, py + dy) == platform::kPalette[s.colour];
    EXPECT_TRUE(coloured) << "the label's first letter in colour " << s.colour;
  }
}

}  // namespace
}  // namespace kite::map
