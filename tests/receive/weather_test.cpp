// Raw weather data and the weather texts of reports.
#include "receive/weather.h"

#include <gtest/gtest.h>

#include "station/world.h"

using namespace kite;

namespace {

// Follows raw weather from the heard data to the screen. ParseRawWeather turns the hex fields into
// the weather text of a report, DecodeRawWeather puts that text into a station record and asks for
// the update, and FormatWeather and WeatherNotice make it readable. WeatherAlarmColour compares
// the weather in a record with the limits in the settings. The tests compare whole strings,
// because the later steps depend on the letters and widths of the text.
const platform::LocalTime kStart{2024, 5, 10, 12, 0, 0};
// The degree sign in the PC character set (code page 437), a single byte and not UTF-8.
const std::string kDeg(1, static_cast<char>(248));

// A raw "!!" block: wind, direction, temperature, rain, barometer, (delta), humidity, rest.
std::string Ultimeter(const std::string& wind, const std::string& dir, const std::string& temp,
                      const std::string& rain, const std::string& baro, const std::string& hum) {
  // Seven fields of four hex digits and twelve filler zeros, 40 characters in all. The parser also
  // goes by the length of the block, so the filler is needed for it to be recognised.
  return wind + dir + temp + rain + baro + "0000" + hum + "000000000000";
}

}  // namespace

TEST(ParseRawWeather, RawFormsGiveTheWeatherText) {
  struct Case {
    const char* name;
    std::string data;
    int kind;
    std::string text;
  };
  // 00A0 is 160 tenths of a km/h, which is 10 mph; direction 0040 is 64 of 256 steps, 090 degrees;
  // rain 0012 is 18 hundredths; 2794 is 10132, or 1013.2 millibars; 03E8 is 1000 tenths of a
  // percent.
  const std::string ult = Ultimeter("00A0", "0040", "FFF6", "0012", "2794", "03E8");
  // The kind tells where the data came from: 14 and 42 are the two packet forms here and 0 is the
  // station's own line. The same block gives a different text by kind, as the own line leaves out
  // the rain counter and the final 'r'. In the short form a rain counter of zero leaves the rain
  // as dots.
  const Case cases[] = {
      // Direction digit 4 is 090; 0x10 km/h is 10 mph; 0x67 - 56 is 47 degrees.
      {"hash km/h", ":#4106700000000", 14, "_090/010g...t047r...p.......dUIIr"},
      {"star mph", ":*4106700000000", 14, "_090/016g...t047r...p.......dUIIr"},
      {"north is 360", ":#0106700000000", 14, "_360/010g...t047r...p.......dUIIr"},
      {"rain counter",
       ":#410670000"
       "0012",
       14, "_090/010g...t047#0018p.......dUIIr"},
      // FFF6 tenths is -1 degree; humidity 100.0 % is h00.
      {"ultimeter packet", ":!!" + ult, 42, "_090/...g010t-01#0018p......h00b10132dU2kr"},
      {"lower-case hex reads 0", ":!!" + Ultimeter("00a0", "0040", "0320", "0000", "2794", "01F4"),
       42, "_090/...g000t080#0000p......h50b10132dU2kr"},
      {"own line", ":!!" + ult, 0, "_090/...g010t-01r...p.......h00b10132dU2k"},
      {"unknown length", ":!!0000", 42, "_360/...g...t000r...p......."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(receive::ParseRawWeather(c.data, c.kind).text, c.text) << c.name;
  }
}

TEST(ParseRawWeather, PacketModeFieldsOfTheLongForms) {
  // "$ULTW" data from the "LT" before it: humidity at 36-39, sustained wind and rain since
  // midnight in the two extra fields.
  std::string base = "LTW" + std::string("00A0") + "0040" + "0320" + "0012" + "2794" + "0000" +
                     "0000" + "0000" + "03E8" + "0000" + "0000";  // 47 characters
  // The fields are found by column and the extra ones by total length, so a slip in the base
  // string would show up below as a wrong value; this stops the test first.
  ASSERT_EQ(base.size(), 47u);
  EXPECT_EQ(receive::ParseRawWeather(base, 49).text, "_090/...g010t080#0018p......h00b10132dUpkm");
  // With one extra field it is the sustained wind: 0050 is 80 tenths of a km/h, 5 mph.
  EXPECT_EQ(receive::ParseRawWeather(base + "0050", 49).text,
            "_090/005g010t080#0018p......h00b10132dUpkm");
  // With two extra fields the first becomes the rain since midnight and the wind moves to the
  // second, so the columns after the base mean different things depending on the length.
  EXPECT_EQ(receive::ParseRawWeather(base + "0007" + "0050", 49).text,
            "_090/005g010t080#0018p..P007h00b10132dUpkm");
}

TEST(DecodeRawWeather, CreatesTheStationAndAsksForTheUpdate) {
  station::World w(platform::HeadlessDevices(kStart));
  w.time.ZuluStamp = "101600z";
  std::string line =
      "KB3ABC>KIT860,WIDE2-1:#410670000"
      "0012";
  int c = static_cast<int>(line.find(':')) + 1;
  std::string record;
  receive::DecodeRawWeather(w, "KB3ABC   ", line, 14, c, record);
  ASSERT_EQ(w.stations.StationCount, 1);
  EXPECT_EQ(w.stations.CurrentStation, 1);
  EXPECT_EQ(w.stations.record[1].At(37), '_');
  // The full record comes back through the last argument, while the table entry is checked only
  // for its weather symbol. The rest is requested through PositionUpdate, which a later step has
  // to apply.
  station::StationRecord r(record);
  EXPECT_EQ(r.Cols(1, 18), "KB3ABC   %@101600z");
  // ZuluStamp, set above, lands in columns 12-18 after the '@'. The comparison covers 33
  // characters and so stops before the 'r' that ends this form.
  EXPECT_EQ(r.From(37).substr(0, 33), "_090/010g...t047#0018p.......dUII");
  EXPECT_TRUE(w.rx.PositionUpdate);
  EXPECT_EQ(w.rx.PacketLabel, "WX:");
  EXPECT_EQ(w.error.ErrorContext, "rawuii");
}

TEST(DecodeRawWeather, OwnWeatherChangeBringsThePositionForward) {
  station::World w(platform::HeadlessDevices(kStart));
  float now = w.Now();
  std::string line = "!!" + Ultimeter("00A0", "0040", "0320", "0000", "2794", "03E8");
  std::string record;
  struct Step {
    const char* name;
    float next;      // NextPositTime before
    std::string in;  // line
    float expect;    // NextPositTime after
  };
  std::string warmer = "!!" + Ultimeter("00A0", "0040", "0330", "0000", "2794", "03E8");
  std::string windier = "!!" + Ultimeter("0140", "0080", "0330", "0000", "2794", "03E8");
  // The steps share one world and their order matters, because each report is compared with the
  // one before. A change makes the position due at once, now - 1, unless it is due soon anyway.
  // The last step has the temperature of the third, so it stays put only because that report was
  // remembered even though it moved nothing.
  const Step steps[] = {
      {"first report, position far off", now + 1000, line, now - 1},
      {"same weather", now + 1000, line, now + 1000},
      {"changed, position due soon anyway", now + 100, warmer, now + 100},
      {"only wind changed", now + 1000, windier, now + 1000},
  };
  for (const auto& s : steps) {
    w.tx.NextPositTime = s.next;
    std::string l = s.in;
    receive::DecodeRawWeather(w, "na", l, 0, 1, record);
    EXPECT_FLOAT_EQ(w.tx.NextPositTime, s.expect) << s.name;
    EXPECT_EQ(w.stations.CurrentStation, 0) << s.name;
  }
  // The local line stays the own station's whatever kind it is handed over with.
  receive::DecodeRawWeather(w, "na", line, 42, 1, record);
  // Kind 42 would give "#0000" and "dU2kr" for this block. The dots and the bare "dU2k" show it
  // was treated as the own line, and the station count stays 0.
  EXPECT_EQ(station::StationRecord(record).From(37).substr(0, 41),
            "_090/...g010t080r...p.......h00b10132dU2k");
  EXPECT_EQ(w.stations.StationCount, 0);
}

TEST(FormatWeather, DisplayTexts) {
  struct Case {
    std::string wx;
    bool metric;
    std::string wind, temp, rain, baro;
  };
  // The rain shown is the 'r' value unless that is zero, then the 'p' value, and for raw reports
  // the '#' counter. In metric 010 mph becomes 016 kph and 050F becomes 10C. The barometer is in
  // tenths, so 10132 reads 1013.2 and a four-digit 9999 reads 999.9. Text that does not have the
  // '_' form gives four empty strings.
  const Case cases[] = {
      {"_360/010g015t047r012p034P005h50b10132", false, "360:010g015mph ", "047" + kDeg + "F ",
       "R00.12\"", "1013.2"},
      {"_090/010g015t050r000p034P005h50b10132", true, "090:016g015kph ", "10" + kDeg + "C  ",
       "p00.34\"", "1013.2"},
      {"_090/...g010t-01#0018p......h00b10132dU2kr", false, "090:...g010mph ", "-01" + kDeg + "F ",
       "#00.18\"", "1013.2"},
      // The label of a raw form is no dew point; a rain field of dots is shown as it stands.
      {"_090/010g...t047r...p.......dUIIr", false, "090:010g...mph ", "047" + kDeg + "F ",
       "R0....\"", ""},
      {"_090/010g...t047r...p...D040h50b9999/", false, "090:010g...mph ",
       "047" + kDeg + "F Dew040" + kDeg, "R0....\"", "999.9"},
      {"_090/010g...t047r000p...P005", false, "090:010g...mph ", "047" + kDeg + "F ", "p0....\"",
       ""},
      {"c090s010", false, "", "", "", ""},
  };
  for (const auto& c : cases) {
    auto t = receive::FormatWeather(c.wx, c.metric);
    EXPECT_EQ(t.wind, c.wind) << c.wx;
    EXPECT_EQ(t.temperature, c.temp) << c.wx;
    EXPECT_EQ(t.rain, c.rain) << c.wx;
    EXPECT_EQ(t.barometer, c.baro) << c.wx;
  }
}

TEST(WeatherNotice, CallAndWeatherOrNone) {
  station::World w(platform::HeadlessDevices(kStart));
  w.stations.StationCount = 2;
  w.stations.record[1] = "N3WX      @101200z3859.11N/07629.11W_360/010g015t047r012";
  w.stations.record[2] = "N3XX      @101200z3859.11N/07629.11W>";
  receive::WeatherNotice(w, 1);
  EXPECT_EQ(w.screen().RowText(1).substr(11, 29), "N3WX     360:010g015mph 047" + kDeg + "F");
  // With characters 8 pixels wide, x = 88 is column 11, where the notice text begins.
  EXPECT_EQ(w.screen().PixelAt(88, 0), 9);  // the frame of the status area
  receive::WeatherNotice(w, 2);
  EXPECT_EQ(w.screen().RowText(1).substr(11, 23), "N3XX     No WX reported");
}

TEST(WeatherAlarmColour, LimitsInsideTheRangeOnly) {
  station::World w(platform::HeadlessDevices(kStart));
  w.map.CenterLat = 39;
  w.map.CenterLon = 76.5;
  auto& s = w.settings;
  // 3 miles north of the centre (0.05 degree).
  const std::string near3 = "N3WX      @101200z3903.00N/07630.00W_";
  struct Case {
    const char* name;
    std::string rec;
    float range, high, low, wind, rain;
    int colour;
  };
  // 7 is the colour passed in and comes back when there is no alarm; 12 is the alarm colour. The
  // first case breaks the limits but lies outside the range of 2, so nothing is raised. Limits of
  // 999 and -99 keep the temperature out of the other cases, and a wind limit of 0 turns that
  // alarm off. Rain of 120 hundredths is 12 tenths, so just reaching the limit is enough.
  const Case cases[] = {
      {"3 miles with range 2", near3 + "360/050g060t110r099", 2, 100, -99, 10, 5, 7},
      {"hot", near3 + "360/000g000t110r000", 10, 100, -99, 0, 99, 12},
      {"cold", near3 + "360/000g000t-20r000", 10, 999, -10, 0, 99, 12},
      {"windy", near3 + "360/050g060t050r000", 10, 999, -99, 50, 99, 12},
      {"wind alarm off", near3 + "360/050g060t050r000", 10, 999, -99, 0, 99, 7},
      {"rain in tenths", near3 + "360/000g000t050r120", 10, 999, -99, 0, 12, 12},
      {"calm", near3 + "360/000g000t050r000", 10, 999, -99, 50, 12, 7},
  };
  // All five limits are set again for each case, so none carries over from the one before.
  for (const auto& c : cases) {
    s.AlarmRange = c.range;
    s.HighTempLimit = c.high;
    s.LowTempLimit = c.low;
    s.WindLimit = c.wind;
    s.RainLimit = c.rain;
    EXPECT_EQ(receive::WeatherAlarmColour(w, station::StationRecord(c.rec), 7), c.colour) << c.name;
  }
}
