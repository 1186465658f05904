// The object entry and the report editor as the operator drives them with keys: the symbol,
// course and speed or the area's shape, the DF bearing, the comment, the time stamp and the
// closing question; the new object at the map cursor; the elevation-angle altitude.
#include "ui/object_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "station/station_table.h"
#include "support/recording_keys.h"
#include "support/station_world.h"

namespace kite::ui {
namespace {

// Feeds scripted keys to the report editor, the object entry and the elevation entry, and compares
// the fixed-column records they leave. OnTheMap builds a world in map mode with the keys already
// queued, which has to happen before the function under test asks its first question. EditReport
// works on the record passed to it and returns the closing answer, AddObject puts a new record
// into the station table, and EnterElevation changes the record of the hooked station. Tests that
// must see what was on screen during the dialogue use UseKeys, whose keyboard can be asked later
// what a row showed.
const std::string kOwn = "KX1DEM    @141000z3900.00N/07700.00W-Home";

// A station on the map at 39 N 77 W, range 2 (no position digit blanked), the keys typed.
station::World OnTheMap(const std::string& keys, float cursor_lat = 0, float cursor_lon = 0) {
  station::World w = testing::MakeWorld(kOwn);
  w.screen().SetMode(9);
  w.DataDir = std::string(KITE_SOURCE_DIR) + "/data";
  w.display.DisplayMode = " MP";
  auto& m = w.map;
  m.CenterLat = 39;
  m.CenterLon = 77;
  m.ViewRange = 2;
  m.CursorLat = 39 + cursor_lat;
  m.CursorLon = 77 + cursor_lon;
  // A cast to a reference throws if the device is another kind of keyboard, so a wrong setup fails
  // at once.
  dynamic_cast<platform::ScriptKeyboard&>(*w.dev.keyboard).Type(keys);
  return w;
}

// Columns count from 1: the name starts at 1, the time stamp's z is 18, the symbol 37, and course
// and speed or the area's shape fill 38 to 44. An accepted edit puts % in column 10; a rejected
// one leaves the record as it was.
TEST(EditReport, EachStepWritesItsColumns) {
  struct Case {
    const char* name;
    // With an empty time entry the record gets the world's time, 141000z; s keeps the old 131200z,
    // and a typed 140930z is taken as it stands.
    const char* record;
    // Used by the area cases: offsets of 0.006 and 0.035 degrees times 1500 are about 9 and 52.5,
    // with roots near 3 and 7.2, stored as 03 and 07. So BN gives 403/507: type 4, 03, default
    // colour /5, 07. Colour 12 takes the place of /5, as in 5031207. A line is type 1 with the
    // cursor east of the centre and 6 with it west.
    float cursor_lat, cursor_lon;  // from the map centre (west positive)
    // Symbol, course and speed come before the comment, then the time stamp and the closing key. A
    // comment starting PHG5360 replaces the course and speed in columns 38 to 44, while the short
    // Rn goes in after them.
    const char* keys;
    // The answer comes back in upper case though the scripts type y or n; a key that is neither,
    // such as x, is passed over and the question waits.
    const char* answer;
    const char* result;  // the record afterwards, without trailing blanks
  } cases[] = {
      {"course_and_speed", "FLOOD1    +141000z3859.00N/07629.00W/object", 0, 0,
       "<Enter>90<Enter>35<Enter>Road closed<Enter><Enter>y", "Y",
       "FLOOD1   %+141000z3859.00N/07629.00W/090/035/Road closed"},
      {"no_course_keeps_the_comment_place", "FLOOD1    +141000z3859.00N/07629.00W/object", 0, 0,
       "<Enter><Enter><Enter><Enter><Enter>y", "Y", "FLOOD1   %+141000z3859.00N/07629.00W/object"},
      {"comment_keeps_its_case", "FLOOD1    +141000z3859.00N/07629.00W/object", 0, 0,
       "<Enter><Enter><Enter>Water Over Road<Enter><Enter>y", "Y",
       "FLOOD1   %+141000z3859.00N/07629.00W/Water Over Road"},
      {"phg_replaces_the_extension", "FLOOD1    +141000z3859.00N/07629.00W/090/035/Old", 0, 0,
       "<Enter><Enter><Enter>PHG5360 digi<Enter><Enter>y", "Y",
       "FLOOD1   %+141000z3859.00N/07629.00W/PHG5360 digi"},
      {"short_start_is_a_comment", "FLOOD1    +141000z3859.00N/07629.00W/090/035/Old", 0, 0,
       "<Enter><Enter><Enter>Rn<Enter><Enter>y", "Y",
       "FLOOD1   %+141000z3859.00N/07629.00W/090/035/Rn"},
      {"same_time_stamp", "FLOOD1    +131200z3859.00N/07629.00W/object", 0, 0,
       "<Enter><Enter><Enter><Enter>s<Enter>y", "Y", "FLOOD1   %+131200z3859.00N/07629.00W/object"},
      {"typed_time_stamp", "FLOOD1    +131200z3859.00N/07629.00W/object", 0, 0,
       "<Enter><Enter><Enter><Enter>140930z<Enter>y", "Y",
       "FLOOD1   %+140930z3859.00N/07629.00W/object"},
      {"default_time_stamp_is_now", "FLOOD1    +131200z3859.00N/07629.00W/object", 0, 0,
       "<Enter><Enter><Enter><Enter><Enter>y", "Y", "FLOOD1   %+141000z3859.00N/07629.00W/object"},
      {"other_key_asks_again", "FLOOD1    +141000z3859.00N/07629.00W/object", 0, 0,
       "<Enter>90<Enter>35<Enter><Enter><Enter>xy", "Y",
       "FLOOD1   %+141000z3859.00N/07629.00W/090/035/"},
      {"rejected_leaves_the_record", "FLOOD1    +141000z3859.00N/07629.00W/object", 0, 0,
       "<Enter>90<Enter>35<Enter><Enter><Enter>n", "N",
       "FLOOD1    +141000z3859.00N/07629.00W/object"},
      {"area_circle_filled_colour_12", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f, -0.035f,
       "<Enter>CY12<Enter><Enter><Enter>y", "Y", "STORM    %+141000z3859.00N\\07629.00Wl5031207"},
      {"area_box_default_colour", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f, -0.035f,
       "<Enter>BN<Enter>Hail<Enter><Enter>y", "Y",
       "STORM    %+141000z3859.00N\\07629.00Wl403/507 Hail"},
      {"area_triangle_filled", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f, -0.035f,
       "<Enter>TY<Enter><Enter><Enter>y", "Y", "STORM    %+141000z3859.00N\\07629.00Wl803/507"},
      {"area_line_with_half_width", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f, -0.035f,
       "<Enter>L25<Enter><Enter>Front<Enter><Enter>y", "Y",
       "STORM    %+141000z3859.00N\\07629.00Wl103/507 {025}Front"},
      {"area_line_west_of_centre", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f, 0.035f,
       "<Enter>L<Enter><Enter><Enter><Enter>y", "Y",
       "STORM    %+141000z3859.00N\\07629.00Wl603/507"},
      {"area_without_type_keeps_the_colour", "STORM     +141000z3859.00N\\07629.00Wl", 0.006f,
       -0.035f, "<Enter>XN9<Enter><Enter><Enter>y", "Y",
       "STORM    %+141000z3859.00N\\07629.00Wl03/907"},
      {"df_bearing", "FOX       +141000z3859.00N/07629.00W\\", 0, 0,
       "<Enter><Enter><Enter>90<Enter><Enter>Fox hunt<Enter><Enter>y", "Y",
       "FOX      %+141000z3859.00N/07629.00W\\       /090/918/Fox hunt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    station::World w = OnTheMap(c.keys, c.cursor_lat, c.cursor_lon);
    station::StationRecord r(c.record);
    EXPECT_EQ(EditReport(w, r), c.answer);
    EXPECT_EQ(r.Trimmed(), c.result);
  }
}

TEST(EditReport, AnAreaTooLargeIsTruncatedWithAWarning) {
  station::World w = OnTheMap("", 7, -7);
  auto& keys = testing::UseKeys(w, "<Enter>BN<Enter><Enter><Enter>y");
  station::StationRecord r("STORM     +141000z3859.00N\\07629.00Wl");
  EXPECT_EQ(EditReport(w, r), "Y");
  // 7 degrees times 1500 has a root of about 102, more than two digits hold, so both offsets stop
  // at 99.
  EXPECT_EQ(r.Cols(38, 7), "499/599");
  // Saw looks back over what the row showed during the dialogue.
  EXPECT_TRUE(keys.Saw(w.display.PromptRow - 1, "WARNING:  Size truncated to 400 miles."));
}

TEST(EditReport, ShowsTheRecordAboveThePromptRow) {
  station::World w = OnTheMap("");
  auto& keys = testing::UseKeys(w, "<Enter>90<Enter>35<Enter><Enter><Enter>y");
  station::StationRecord r("FLOOD1    +141000z3859.00N/07629.00W/object");
  EditReport(w, r);
  EXPECT_TRUE(
      keys.Saw(w.display.PromptRow - 1, " POS: FLOOD1   %+141000z3859.00N/07629.00W/090/035/"));
}

TEST(EditReport, GameModeMarksTheNextMoveAtOnce) {
  station::World w = OnTheMap("");
  // No keys are queued: in game mode the call answers Y without asking anything.
  w.settings.GameMode = -1;
  int own_obj = station::FindOrAddStation(w, "PAWN1");
  w.stations.record[own_obj] = "PAWN1     +141000z3859.00N/07629.00W/";
  int heard = station::FindOrAddStation(w, "PAWN2");
  w.stations.record[heard] = "PAWN2     *141000z3859.00N/07629.00W/";
  station::StationRecord r("PAWN1     +141000z3859.00N/07629.00W/");
  EXPECT_EQ(EditReport(w, r), "Y");
  EXPECT_EQ(r.Trimmed(), "PAWN1     +141000z3859.00N/07629.00W/       Move # 1");
  // Column 18 changes from z to * only on the own object, which has + in column 11; the heard one,
  // with * there, keeps its z.
  EXPECT_EQ(w.stations.record[own_obj].At(18), '*');
  EXPECT_EQ(w.stations.record[heard].At(18), 'z');
  EXPECT_EQ(EditReport(w, r), "Y");
  // The same record goes through again, and the move number in columns 45 to 52 rises from 1 to 2.
  EXPECT_EQ(r.Cols(45, 8), "Move # 2");
}

TEST(AddObject, ANamedObjectIsSentSoonAndHooked) {
  struct Case {
    const char* name;
    const char* keys;
    bool created;
  } cases[] = {
      {"named", "<Enter><Enter>Flood1<Enter><Enter><Enter><Enter>Road closed<Enter><Enter>y", true},
      {"empty_name", "<Enter><Enter><Enter>", false},
      {"rejected", "<Enter><Enter>Flood1<Enter><Enter><Enter><Enter><Enter><Enter>n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    station::World w = OnTheMap(c.keys, 0.25f, 0.25f);
    AddObject(w);
    int k = station::StationIndex(w, "Flood1");
    if (!c.created) {
      // Neither an empty name nor a rejected entry leaves a station behind.
      EXPECT_EQ(w.stations.StationCount, 0);
      continue;
    }
    ASSERT_GT(k, 0);
    // The cursor, 0.25 degrees north and west of the centre, gives 15 minutes on each axis:
    // 3915.00N and 07715.00W. The stored record has no % in column 10.
    EXPECT_EQ(w.stations.record[k].Trimmed(), "Flood1    +141000z3915.00N/07715.00W/Road closed");
    EXPECT_EQ(w.stations.interval[k], 5);
    // The next sending time equals the present time, so the object is due at once.
    EXPECT_FLOAT_EQ(w.stations.nextTime[k], w.Now());
    EXPECT_EQ(w.stations.HookedStation, k);
  }
}

TEST(AddObject, OnlyOnTheMap) {
  station::World w = OnTheMap("<Enter><Enter>Flood1<Enter>");
  // The mode is changed after the keys are queued, so the script could name an object but none is
  // made off the map.
  w.display.DisplayMode = "POS";
  AddObject(w);
  EXPECT_EQ(w.stations.StationCount, 0);
}

TEST(EnterElevation, AltitudeFromTheAngleSeenFromTheOwnStation) {
  struct Case {
    const char* name;
    const char* keys;
    const char* altitude;
  } cases[] = {
      {"forty_five_degrees_ten_miles", "45<Enter>", " /A=060760"},
      {"level", "<Enter>", " /A=000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    station::World w = OnTheMap(c.keys);
    int k = station::FindOrAddStation(w, "W3HILL");
    w.stations.record[k] = "W3HILL    @141000z3910.00N/07700.00W-Ridge";
    // The function takes its station from the hook, so this must be set before the call.
    w.stations.HookedStation = k;
    EnterElevation(w);
    // The station is 10 minutes of latitude, 10 nautical miles, due north. At 45 degrees the
    // height equals the distance, 10 * 6076 = 60760 feet; an empty entry counts as angle 0. The
    // ten characters fill columns 71 to 80, so the comment at 38 is untouched.
    EXPECT_EQ(w.stations.record[k].Cols(71, 10), c.altitude);
    EXPECT_EQ(w.stations.record[k].Cols(38, 5), "Ridge");
  }
}

}  // namespace
}  // namespace kite::ui
