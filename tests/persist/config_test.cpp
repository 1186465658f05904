// The configuration file: written and read back line for line, the first-run questions, the
// SETUP-SAVE dialogue, and damaged or missing files.
#include "persist/config.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/startup.h"
#include "persist/temp_tree.h"
#include "platform/kite_error.h"
#include "station/basic.h"
#include "support/recording_keys.h"
#include "ui/first_run.h"
#include "ui/menus/setup_save.h"

namespace kite::persist {
namespace {

namespace fs = std::filesystem;
using station::World;
using testing::TempTree;
using testing::UseKeys;

// The fixed clock of the tests in this file: 5 March 2024, 12:00 local. The stamps they expect
// follow from it, such as 051200 for local time and 051600z with a zone of -5 and daylight saving
// on.
platform::LocalTime Noon() { return {2024, 3, 5, 12, 0, 0}; }

// Splits at CR LF without keeping the pair. The last CR LF ends its line and adds no empty one, so
// "a\r\nb\r\n" gives two entries; a last line without CR LF is still returned, and empty text
// gives no entries. A bare LF stays inside its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// A station whose every line differs from a new one's.
void Customise(World& w) {
  // The values are chosen for their written form as much as for being different: a fraction below
  // one, a number large enough to need an exponent, a text with a comma in it, and -1 for switches
  // that are on. LineForms expects their exact text, so a change here needs the matching change
  // there.
  auto& s = w.settings;
  w.stations.record[0] = "N0CALL-9  @051600z3859.12N/07629.34W>PHG5230/Home QTH, Annapolis";
  w.status.line[0] = "N0CALL-9  051200 >051700zOn the air";
  s.MapListName = "EAS";
  s.TncComPort = "COM3:";
  s.TncType = "3";
  s.DualPort = 1;
  s.TncPortOn = -1;
  s.TncBaud = 1200;
  s.HfAlias = "ECHO";
  w.map.CenterLat = 38.98f;
  // Longitudes count west as positive: this view lies near the station at 07629.34W. An eastern
  // longitude, such as that of the last saved view below, is negative.
  w.map.CenterLon = 76.48f;
  w.map.ViewRange = 0.5f;
  s.MaxPeriod = 900;
  s.UnprotoPath = " VIA WIDE2-2";
  s.ReservedText10 = "kept as read";
  s.HfMode = -1;
  s.GpsDevice = "-1";
  s.AuxComPort = "COM2:";
  s.GpsOnTncPort = 99;
  s.AuxBaud = 4800;
  s.WxDevice = "-4";
  s.RainGauge = 100;
  s.DfDevice = "98";
  s.DfUnitType = 66;
  s.GgaOutDevice = "-1";
  s.Reserved19 = {1, 2, 3, 4, 5};
  s.TimeZone = -5;
  s.MagVariation = -10.5f;
  s.GroundAltitude = 12000000;
  s.LowTempLimit = -99;
  s.VhfAlias = "RELAY";
  s.TextRows = 25;
  s.NetFilePath = "F:\\KITE\\";
  // Just inside the limit of 2000 beyond which reading drops a map shift; a larger value would
  // come back as 0 and break the round trip.
  s.MapShiftLat = -1999;
  s.MapShiftLon = 0.001f;
  s.NetFileRole = "M";
  s.JunkFilter = -1;
  s.PrintMode = 66;
  s.OwnerInfo = "xx\\Name:  A. Ham\\Addr:  1 Main St\\";
  s.BulletinGroups = "WX,SKY";
  s.MsgGroups = "ALL, CQ, QST, DOS";
  w.rx.PathLimit = 45;
  s.DaylightSaving = -1;
  s.Spare36 = 7;
  s.SpaceCalls = "RS0ISS,ORBIT";
  s.SpareText38 = "spare, with a comma";
  s.RelayKey = ",ZDIGI";
  s.VicinityOff = -1;
  s.SavedViews[0] = {39.5f, 77.25f, 1024};
  s.SavedViews[3] = {-33.75f, -151.25f, 2};
}

// Gives a test its own temporary directory and a World whose data directory is that tree, so files
// saved by one test are not seen by another.
struct ConfigTest : ::testing::Test {
  TempTree tree;
  World w{platform::HeadlessDevices(Noon())};
  ConfigTest() { w.DataDir = tree.root(); }
  // A second World over the same directory, still holding the defaults. Reading into it shows what
  // came from the file; reading back into w could pass on values that were there already.
  World Fresh() {
    World f(platform::HeadlessDevices(Noon()));
    f.DataDir = tree.root();
    return f;
  }
};

TEST_F(ConfigTest, SavedFileReadsBackByteForByte) {
  Customise(w);
  // The key script has to be in place before the dialogue runs. A lone Enter accepts the offered
  // KIT extension, so the file is CFIG860.KIT.
  UseKeys(w, "<Enter>");
  ui::SetupSave(w);
  std::string file = tree.Read("CFIG860.KIT");
  EXPECT_EQ(file, ConfigText(w));
  auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
  // The first LF in the file must be the one that belongs to the first CR LF, so a bare LF before
  // it would fail here.
  EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1) << "lines end in CR LF";

  World back = Fresh();
  ASSERT_TRUE(ReadConfig(back));
  // Writing the read-back World again compares all the written items at once. A setting that the
  // writer leaves out would be absent from both texts, which is why some values are also checked
  // directly below.
  EXPECT_EQ(ConfigText(back), file);
  EXPECT_EQ(back.settings.RelayKey, ",ZDIGI");
  EXPECT_EQ(back.settings.SpareText38, "spare, with a comma");
  EXPECT_EQ(back.settings.WxDevice, "-4");
  EXPECT_EQ(back.settings.SavedViews[3].lon, -151.25f);
  EXPECT_EQ(back.rx.PathLimit, 45);
  EXPECT_EQ(back.map.ViewRange, 0.5f);
  // The call is held in nine characters, so the eight of N0CALL-9 are followed by a blank.
  EXPECT_EQ(back.own.MyCall, "N0CALL-9 ");
}

TEST_F(ConfigTest, LineForms) {
  Customise(w);
  auto lines = Lines(ConfigText(w));
  struct Case {
    // Counts from 1, as in the program's own messages about the file; the lookup in the vector
    // subtracts 1.
    int line;
    const char* text;
  } cases[] = {
      {3, "MAPLIST.EAS"},
      {4, "\"COM3:\",\"TNC\""},
      {5, "3,1"},
      {6, "-1,\"1200\",\"ECHO\""},
      {7, "38.98,76.48,.5"},
      {8, " 900 , Max seconds between pckts"},
      {9, " VIA WIDE2-2"},
      {10, "\"kept as read\",-1"},
      {11, "-1,\"COM2:\""},
      {12, "99,0,\"4800\""},
      {13, "-4,100,0"},
      {14, "98,66"},
      {19, "1,2,3,4,5"},
      {24, "0,-10.5,1.2E+07"},
      {25, "999,-99,99,999,0,1024"},
      {26, "\"RELAY\",25,\"\""},
      {28, "0,0,\"F:\\KITE\\\""},
      {29, "-1999,.001"},
      {30, "\"M\",0,0,-1,0,0"},
      {35, "0,0,45"},
      {36, "0,0,15,0,0,-1,7"},
      {38, "spare, with a comma"},
      {39, "\",ZDIGI\",-1,0,0,0"},
      {40, "39.5,77.25,1024"},
      {41, "0,0,0"},
      {43, "-33.75,-151.25,2"},
  };
  for (const auto& c : cases) EXPECT_EQ(lines.at(c.line - 1), c.text) << "line " << c.line;
  // The record in memory is padded with blanks, and the writer cuts them off.
  EXPECT_EQ(lines[0], w.stations.record[0].Trimmed()) << "no trailing blanks";
}

TEST_F(ConfigTest, NewStationDefaults) {
  // No file has been read and nothing customised, so this is the text that a new World writes from
  // its built-in values.
  auto lines = Lines(ConfigText(w));
  EXPECT_EQ(lines[3], "\"COM1:\",\"TNC\"");
  EXPECT_EQ(lines[7], " 1800 , Max seconds between pckts");
  EXPECT_EQ(lines[8], " VIA WIDE,WIDE");
  EXPECT_EQ(lines[9], "\"\",0") << "the reserved text is empty in a new file";
  EXPECT_EQ(lines[18], "0,0,0,0,0");
  EXPECT_EQ(lines[33], "ALL, CQ, QST, DOS");
}

// Puts text in place of one line, counted from 1, and joins the lines again with CR LF after each.
// The number of lines stays the same, so the lines after the changed one keep their meaning. A
// line number outside the file throws from at().
std::string Replace(std::string file, int line, const std::string& text) {
  auto lines = Lines(file);
  lines.at(line - 1) = text;
  std::string out;
  for (auto& l : lines) out += l + "\r\n";
  return out;
}

TEST_F(ConfigTest, ReadingRules) {
  // Each case changes one line of a new station's file and leaves the other lines valid, so the
  // reading gets past the changed line and the check sees its effect alone.
  std::string base = ConfigText(w);
  struct Case {
    const char* what;
    int line;
    std::string text;
    std::function<void(World&)> check;
  } cases[] = {
      {"line 8 holds the period and a note", 8, " 1800 , Max seconds between pckts",
       [](World& r) { EXPECT_EQ(r.settings.MaxPeriod, 1800); }},
      {"line 8 without the note", 8, "600", [](World& r) { EXPECT_EQ(r.settings.MaxPeriod, 600); }},
      {"line 29 beyond 2000 is no shift", 29, "2500,-2500",
       [](World& r) {
         // The limit applies to both signs: 2500 and -2500 each become 0. The next case shows that
         // 2000 and -2000 themselves are kept.
         EXPECT_EQ(r.settings.MapShiftLat, 0);
         EXPECT_EQ(r.settings.MapShiftLon, 0);
       }},
      {"line 29 at 2000 stays", 29, "2000,-2000",
       [](World& r) {
         EXPECT_EQ(r.settings.MapShiftLat, 2000);
         EXPECT_EQ(r.settings.MapShiftLon, -2000);
       }},
      {"line 38 starting AVA is empty", 38, "Available for use",
       [](World& r) { EXPECT_EQ(r.settings.SpareText38, ""); }},
      {"line 38 ava in any case", 38, "avanti",
       [](World& r) { EXPECT_EQ(r.settings.SpareText38, ""); }},
      {"line 38 otherwise kept", 38, "my AVA",
       [](World& r) { EXPECT_EQ(r.settings.SpareText38, "my AVA"); }},
      {"line 3 after the first point", 3, "MAPLIST.WES",
       [](World& r) { EXPECT_EQ(r.settings.MapListName, "WES"); }},
      {"line 4 texts", 4, "\"COM1:\",\"TNC\"",
       [](World& r) {
         EXPECT_EQ(r.settings.TncComPort, "COM1:");
         EXPECT_EQ(r.settings.TncLabel, "TNC");
       }},
      {"baud read as text, quoted or not", 6, "-1,2400,\"ECHO\"",
       [](World& r) { EXPECT_EQ(r.settings.TncBaud, 2400); }},
      {"numbers in their text forms", 7, " 38.98 ,-76.5, 1E+03",
       [](World& r) {
         // Blanks around a number are skipped and the exponent form is accepted: " 38.98 " gives
         // 38.98 and " 1E+03" gives 1000.
         EXPECT_EQ(r.map.CenterLat, 38.98f);
         EXPECT_EQ(r.map.CenterLon, -76.5f);
         EXPECT_EQ(r.map.ViewRange, 1000);
       }},
      {"quoted text with a comma", 39, "\",ZDIGI\",-1,0,0,0",
       [](World& r) {
         // The comma inside the quotes belongs to the text. If it ended the item, ZDIGI would land
         // where the number for VicinityOff is expected.
         EXPECT_EQ(r.settings.RelayKey, ",ZDIGI");
         EXPECT_EQ(r.settings.VicinityOff, -1);
       }},
      {"spare numbers of line 39 are ignored", 39, "\"\",0,5,6,7",
       [](World& r) { EXPECT_EQ(r.settings.VicinityOff, 0); }},
  };
  for (const auto& c : cases) {
    World r = Fresh();
    ASSERT_TRUE(ReadConfigText(r, Replace(base, c.line, c.text))) << c.what;
    // The checks fail at lines inside the lambdas, so the trace adds which case was running. The
    // assertion before it carries the name itself.
    SCOPED_TRACE(c.what);
    c.check(r);
  }
}

TEST_F(ConfigTest, AfterReadingTheOwnStationComesFromItsRecord) {
  Customise(w);
  std::string text = ConfigText(w);
  World r = Fresh();
  ReadConfigText(r, text);
  // 12:00 local at 5 h west of UTC with daylight saving: 16:00 UTC.
  EXPECT_EQ(r.time.ZuluStamp, "051600z");
  // Columns count from 1: the call fills 1 to 10, the stamp 11 to 18 and the position the 18
  // columns from 19.
  EXPECT_EQ(r.stations.record[0].Cols(11, 8), "@051600z");
  EXPECT_EQ(r.stations.record[0].Cols(19, 18), "3859.12N/07629.34W");
  EXPECT_EQ(r.own.MyCall, "N0CALL-9 ");
  // The record holds degrees and minutes, so 3859.12N is 38 + 59.12 / 60, about 38.9853. The
  // tolerance of 0.0001 degree is 0.006 minute, less than the record's step of 0.01 minute, so an
  // error in the last digit fails.
  EXPECT_NEAR(r.own.OwnLat, 38 + 59.12 / 60, 1e-4);
  EXPECT_NEAR(r.own.OwnLon, 76 + 29.34 / 60, 1e-4);

  // Overwrites the position in place with one of the same width. South and east both turn
  // negative: 3352.00S is about -33.8667 and 15112.00E is -151.2.
  r.stations.record[0].Put(19, "3352.00S/15112.00E", 18);
  ConfigText(r);
  World south = Fresh();
  ReadConfigText(south, ConfigText(r));
  EXPECT_NEAR(south.own.OwnLat, -(33 + 52.0 / 60), 1e-4);
  EXPECT_NEAR(south.own.OwnLon, -(151 + 12.0 / 60), 1e-4);
}

TEST_F(ConfigTest, DamagedFileKeepsWhatWasReadBeforeTheDamage) {
  Customise(w);
  std::string good = ConfigText(w);
  // An unreadable number on line 5: the type before it is read, nothing after it.
  World r = Fresh();
  ReadConfigText(r, Replace(good, 5, "3,abc"));
  EXPECT_EQ(r.settings.TncType, "3");
  // The customised file has 1 here, so 0 shows that the default survived. Items are stored as they
  // are read; those before the bad one are not undone.
  EXPECT_EQ(r.settings.DualPort, 0);
  EXPECT_EQ(r.settings.TncBaud, 9600) << "line 6 is not read";
  EXPECT_EQ(r.settings.TncComPort, "COM3:") << "line 4 was read";
  // The TNC port line 4 names stays in use: a damaged file does not leave a deaf station.
  EXPECT_EQ(r.settings.TncPortOn, -1);
  EXPECT_EQ(r.persist.ConfigBadLine, 5);
  EXPECT_EQ(ConfigProblem(r),
            "\\CFIG860.KIT line 5 unreadable: defaults from there on, TNC on COM3:");
  EXPECT_EQ(r.own.MyCall, "N0CALL-9 ");
  // A value line with too few items stops the same way.
  World s = Fresh();
  ReadConfigText(s, Replace(good, 25, "1,2"));
  EXPECT_EQ(s.settings.LowTempLimit, 2);
  EXPECT_EQ(s.settings.RainLimit, 99);
  EXPECT_EQ(s.settings.VhfAlias, "");
  // A quoted text where a number belongs.
  World q = Fresh();
  ReadConfigText(q, Replace(good, 7, "\"38\",76"));
  EXPECT_EQ(q.map.CenterLat, 0);
}

TEST_F(ConfigTest, TruncatedGarbageAndOverlongFilesNeverFail) {
  Customise(w);
  std::string good = ConfigText(w);
  // Steps of 7 make the cuts fall at varying places within the lines. Only the empty text at n = 0
  // counts as nothing read; any other cut returns true with what it could take.
  for (std::size_t n = 0; n <= good.size(); n += 7) {
    World r = Fresh();
    bool read = ReadConfigText(r, good.substr(0, n));
    EXPECT_EQ(read, n > 0);
    if (n > good.find("\r\n", good.find("\r\n") + 2) + 2) {
      EXPECT_EQ(r.status.line[0].Trimmed(), w.status.line[0].Trimmed());
    }
  }
  // A fixed seed gives the same junk in each run, so a failure can be repeated. Lengths run from 0
  // to 2999 and the bytes take all values, including NUL, quotes and line ends.
  std::mt19937 rng(860);
  for (int i = 0; i < 300; ++i) {
    std::string junk(rng() % 3000, '\0');
    for (char& c : junk) c = static_cast<char>(rng() % 256);
    World r = Fresh();
    ReadConfigText(r, junk);
    // Junk may have reached the settings, so the writer has to cope with them too; the result
    // itself is not checked.
    ConfigText(r);
  }
  World big = Fresh();
  std::string over = std::string(100000, 'A') + "\r\n" + std::string(50000, '"') + "\r\n" +
                     std::string(70000, ',') + "\r\n";
  ReadConfigText(big, over + good);
  EXPECT_EQ(big.stations.record[0].Cols(1, 10), std::string(10, 'A'));
  // And on disk, through the reader of the file.
  tree.Write("CFIG860.KIT", over);
  World d = Fresh();
  EXPECT_TRUE(ReadConfig(d));
}

// An empty file and a directory return false, and ConfigUnreadable then gives the reason. A
// missing file throws instead, which lets the start tell it apart and run the first-run questions.
TEST_F(ConfigTest, EmptyFileOrADirectoryReadsNothingAndMissingFileIsClass53) {
  tree.Write("CFIG860.KIT", "");
  EXPECT_FALSE(ReadConfig(w));
  EXPECT_EQ(ConfigUnreadable(w), "\\CFIG860.KIT is empty");
  fs::remove(tree.path("CFIG860.KIT"));
  fs::create_directory(tree.path("CFIG860.KIT"));
  EXPECT_FALSE(ReadConfig(w));
  EXPECT_EQ(ConfigUnreadable(w), "\\CFIG860.KIT is a directory");
  fs::remove(tree.path("CFIG860.KIT"));
  try {
    ReadConfig(w);
    FAIL() << "no error for a missing file";
  } catch (const KiteError& e) {
    EXPECT_EQ(e.number(), errclass::kFileNotFound);
  }
}

TEST_F(ConfigTest, CommandLineChoosesTheFile) {
  struct Case {
    const char* line;
    const char* name;
    bool skip;
  } cases[] = {
      {"", "\\CFIG860.KIT", false},   {"/GPS", "\\CFIG860.GPS", false},
      {"/N", "\\CFIG860.KIT", true},  {"/n", "\\CFIG860.KIT", true},
      {"/HF", "\\CFIG860.HF", false}, {"/MOBILE", "\\CFIG860.MOB", false},
  };
  for (const auto& c : cases) {
    World r = Fresh();
    // The switch is put in capitals and cut to three characters, so /MOBILE selects MOB. /N in
    // either case is no extension: it keeps the KIT file and skips the backup reload.
    ConfigName(r, c.line);
    EXPECT_EQ(r.loop.ConfigName, c.name) << c.line;
    EXPECT_EQ(r.loop.SkipBackupReload, c.skip) << c.line;
  }
}

TEST_F(ConfigTest, GpsSwitchReadsItsOwnFile) {
  Customise(w);
  // Differs from the customised range of .5 and from a new World's, so the value read back must
  // come from the GPS file.
  w.map.ViewRange = 16;
  UseKeys(w, "gps<Enter>");
  ui::SetupSave(w);
  EXPECT_TRUE(tree.Exists("CFIG860.GPS"));
  World r = Fresh();
  ConfigName(r, "/GPS");
  ASSERT_TRUE(ReadConfig(r));
  EXPECT_EQ(r.map.ViewRange, 16);
}

TEST_F(ConfigTest, SaveDialogueAndTheHfExtension) {
  Customise(w);
  w.map.CenterLat = 40;
  // The answer may be typed like the command-line switch: the slash is dropped and the letters
  // become capitals.
  auto& keys = UseKeys(w, "/hf<Enter>");
  ui::SetupSave(w);
  // The question fills three rows ending at the prompt row. RowAt(0, ...) is the screen as it
  // stood when the first key was asked for, before later output replaced it.
  int p = w.display.PromptRow;
  ASSERT_FALSE(keys.seen.empty());
  EXPECT_EQ(station::RTrim(keys.RowAt(0, p - 1)),
            " You may specify a 3 char extension to your CFIG filename so that when you");
  EXPECT_EQ(station::RTrim(keys.RowAt(0, p)),
            " invoke KITE from DOS, you can use a /XXX switch to choose your CFIG file.");
  EXPECT_EQ(keys.RowAt(0, p - 2).substr(0, 70),
            " Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) [KIT]_");
  EXPECT_EQ(w.screen().RowText(p).substr(0, 28), " Saving Config \\CFIG860.HF  ");
  // The extension is HF and a blank; on disk the blank that pads a DOS name is dropped, so the
  // "/HF" switch finds the file.
  EXPECT_EQ(w.loop.ConfigName, "\\CFIG860.HF ");
  EXPECT_TRUE(tree.Exists("CFIG860.HF"));
  EXPECT_FALSE(tree.Exists("CFIG860.KIT"));
  World r = Fresh();
  ConfigName(r, "/HF");
  ASSERT_TRUE(ReadConfig(r));
  EXPECT_EQ(r.map.CenterLat, 40);
  // The saved view is the home view now.
  EXPECT_EQ(w.map.HomeLat, 40);
  // Saving copies the current view to the home view, range included.
  EXPECT_EQ(w.map.HomeRange, w.map.ViewRange);
}

TEST_F(ConfigTest, SaveReplacesTheFileWholeOrNotAtAll) {
  UseKeys(w, "<Enter>");
  ui::SetupSave(w);
  std::string before = tree.Read("CFIG860.KIT");
  // Something stands where the new file would be written: the save fails, the old file stays.
  fs::create_directories(tree.path("CFIG860.KIT.new/x"));
  // Changes the settings so that the second save would write different text; otherwise an
  // overwritten file could not be told from a kept one.
  Customise(w);
  UseKeys(w, "<Enter>");
  EXPECT_THROW(ui::SetupSave(w), KiteError);
  EXPECT_EQ(tree.Read("CFIG860.KIT"), before);
}

TEST_F(ConfigTest, QuoteInsideATextDoesNotBreakTheLine) {
  w.settings.HfAlias = "A\"B";
  World r = Fresh();
  ReadConfigText(r, ConfigText(w));
  EXPECT_EQ(r.settings.HfAlias, "A'B");
  EXPECT_EQ(r.settings.MaxPeriod, 1800) << "the lines after it are read";
}

// ---- the first run ----

// The system clock's zone for the length of a test: the first run offers it.
struct ZoneScope {
  explicit ZoneScope(const char* tz) {
    // The text is copied because setenv may invalidate the pointer from getenv. The flag tells a
    // variable that was unset from one set to an empty text, which must be restored differently.
    if (const char* old = std::getenv("TZ")) kept = old, had = true;
    setenv("TZ", tz, 1);
    // Makes the C library take up the changed TZ; the destructor does the same after restoring it.
    tzset();
  }
  // Runs also when a failed assertion leaves the test early, so the zone does not leak into later
  // tests.
  ~ZoneScope() {
    if (had)
      setenv("TZ", kept.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  std::string kept;
  bool had = false;
};
// TZ counts hours west as positive, so EST5 is the -5 the question offers. Daylight saving runs
// from the second Sunday in March, the 10th in 2024, to the first in November; the tests' 5 March
// is before it.
constexpr const char* kEasternZone = "EST5EDT,M3.2.0,M11.1.0";

TEST_F(ConfigTest, FirstRunQuestionsAndWhatTheyLeave) {
  ZoneScope zone(kEasternZone);  // before daylight-saving time starts
  // Six answers in the middle take the port questions' defaults.
  auto& keys =
      UseKeys(w, "ab<Enter>k1xyz-7<Enter><Enter><Enter><Enter><Enter><Enter><Enter>z-8<Enter>y");
  ui::FirstRun(w);
  // The recorder numbers the screens by key read. The keys a, b and Enter are reads 0 to 2, so
  // screen 3 is the one on which the call is asked for again.
  int p = w.display.PromptRow;
  EXPECT_EQ(station::RTrim(keys.RowAt(0, p - 2)), " Radio CALLSIGN [NOCALL]_");
  EXPECT_EQ(station::RTrim(keys.RowAt(3, p - 2)), " Radio CALLSIGN [NOCALL]_")
      << "asked again after a call of fewer than 3 characters";
  EXPECT_TRUE(keys.Saw(p, " PC clock in (Z)ulu or (L)ocal? [L] ? _"));
  EXPECT_TRUE(keys.Saw(p - 2, " Time Zone (-5 if EST, -8 if PST etc) [-5]_"));
  EXPECT_TRUE(keys.Saw(p, " Daylight Savings (y/N) ? _"));

  auto& s = w.settings;
  EXPECT_EQ(w.own.MyCall, "K1XYZ-7  ");
  EXPECT_EQ(s.PcClockZulu, -1);
  EXPECT_EQ(s.TimeZone, -8);
  EXPECT_EQ(s.DaylightSaving, -1);
  EXPECT_EQ(s.TncBaud, 9600);
  EXPECT_EQ(s.TncLabel, "TNC");
  EXPECT_EQ(s.AuxBaud, 4800);
  EXPECT_EQ(
      s.OwnerInfo,
      "xx\\Name:  Your name\\Addr:  Your addr\\City:  Your city state zip\\Phone: Your phone\\");
  EXPECT_EQ(s.SpaceCalls, transmit::kDefaultSpaceCalls);
  // 12:00 local, 8 h west, daylight saving: 19:00 UTC.
  EXPECT_EQ(w.time.ZuluStamp, "051900z");
  EXPECT_EQ(w.stations.record[0].Trimmed(), "K1XYZ-7   @051900z0000.00N/00000.00W/PHG5230");
  // The status line carries both times: local 051200 after the call, and UTC 051900z inside the
  // text.
  EXPECT_EQ(w.status.line[0].Trimmed(), "K1XYZ-7   051200 >051900zNONE");
  EXPECT_EQ(w.display.DisplayMode, " MP");
  // The map gets a starting view although the station's own position is still 0000.00N/00000.00W.
  EXPECT_EQ(w.map.CenterLat, 38.98f);
  EXPECT_EQ(w.map.CenterLon, 76.48f);
  EXPECT_EQ(w.map.ViewRange, 1);
  EXPECT_TRUE(w.tx.QueryPending);
}

TEST_F(ConfigTest, FirstRunWithEveryDefault) {
  ZoneScope zone(kEasternZone);
  // With no keys at all the questions still come to an end and settle on what they offer: NOCALL,
  // a local clock, the zone from TZ and no daylight saving.
  UseKeys(w, "");
  ui::FirstRun(w);
  EXPECT_EQ(w.own.MyCall, "NOCALL   ");
  EXPECT_EQ(w.settings.PcClockZulu, 0);
  EXPECT_EQ(w.settings.TimeZone, -5);
  EXPECT_EQ(w.settings.DaylightSaving, 0);
  // The defaults in force before any file is read stay.
  EXPECT_EQ(w.settings.HfAlias, "ECHO");
  EXPECT_EQ(w.settings.UnprotoPath, " VIA WIDE,WIDE");
  EXPECT_EQ(w.settings.MaxPeriod, 1800);
  EXPECT_EQ(w.rx.PathLimit, 39);
  EXPECT_EQ(w.settings.MsgGroups, "ALL, CQ, QST, DOS");
  // The port questions clear the transmit switch until the operator turns it on.
  EXPECT_EQ(w.settings.XmtEnable, 0);
  EXPECT_EQ(w.settings.MapListName, "USA");
}

TEST_F(ConfigTest, StartWithoutAFileRunsTheFirstRunAndSavesTheTypedCall) {
  auto& keys = UseKeys(w, "w1aw<Enter><Enter><Enter><Enter><Enter><Enter><Enter>l<Enter>n<Enter>");
  app::Startup(w, "");
  EXPECT_TRUE(w.loop.ConfigMissing);
  EXPECT_TRUE(keys.Saw(1, std::string(60, ' ') + "\\CFIG860.KITNotFnd"))
      << "the missing file is reported in the top-right corner";
  EXPECT_EQ(w.own.MyCall, "W1AW     ");
  EXPECT_FALSE(tree.Exists("CFIG860.KIT")) << "only SETUP-SAVE writes the file";
  UseKeys(w, "<Enter>");
  ui::SetupSave(w);
  auto lines = Lines(tree.Read("CFIG860.KIT"));
  // The call is padded to ten columns, so the @ of the stamp stands in column 11.
  EXPECT_EQ(lines.at(0).substr(0, 11), "W1AW      @");
  // The next start reads it and asks nothing.
  World next = Fresh();
  auto& none = UseKeys(next, "");
  app::Startup(next, "");
  EXPECT_FALSE(next.loop.ConfigMissing);
  EXPECT_EQ(next.own.MyCall, "W1AW     ");
  // No key was asked for, so the saved file alone was enough for the start.
  EXPECT_TRUE(none.seen.empty());
}

// ---- the program itself ----

int RunKite(const std::string& args) {
  // The shell splits this line, so paths in the arguments must not contain blanks. The program's
  // output is discarded; a test that needs the screen asks for a dump file.
  std::string cmd = std::string(KITE_BINARY) + " " + args + " >/dev/null 2>&1";
  // This is the wait status from system(), not the exit code: 0 means a normal end with code 0,
  // and other values need WIFEXITED and WEXITSTATUS.
  return std::system(cmd.c_str());
}

TEST_F(ConfigTest, HeadlessFirstRunFromAKeyScript) {
  tree.Write("keys.txt",
             "ve3xyz<Enter><Enter><Enter><Enter><Enter><Enter><Enter>l-4<Enter>n<wait 3>");
  std::string dump = tree.path("screen.txt");
  int rc = RunKite("--headless --data " + tree.root() + " --clock 2024-03-05T12:00:00 --keys " +
                   tree.path("keys.txt") + " --exit-after 5 --dump-screen " + dump);
  ASSERT_EQ(rc, 0);
  std::string screen = tree.Read("screen.txt");
  // The questions were answered and the start went on to draw the map over them.
  EXPECT_NE(screen.find(" DISPLAYS: B,D,H,L,P,V,F1-H"), std::string::npos) << screen;
  EXPECT_FALSE(tree.Exists("CFIG860.KIT"));
}

TEST_F(ConfigTest, HeadlessStartWithDamagedFilesNeverCrashes) {
  std::mt19937 rng(43);
  std::string good = ConfigText(w);
  // Three kinds of damage: a file cut to a third, an overlong first line that moves the good lines
  // down by one, and 4096 random bytes from a fixed seed.
  std::vector<std::string> damaged = {good.substr(0, good.size() / 3),
                                      std::string(200000, 'Z') + "\r\n" + good};
  std::string junk(4096, '\0');
  for (char& c : junk) c = static_cast<char>(rng() % 256);
  damaged.push_back(junk);
  for (const auto& bytes : damaged) {
    tree.Write("CFIG860.KIT", bytes);
    int rc =
        RunKite("--headless --data " + tree.root() + " --clock 2024-03-05T12:00:00 --exit-after 2");
    // It ends by itself: going on, or saying that it cannot (exit status 1).
    ASSERT_TRUE(WIFEXITED(rc)) << rc;
    // A crash can also show here: when the shell outlives a program killed by a signal, it exits
    // normally with 128 plus the signal number, such as 139 for a segmentation fault.
    EXPECT_LE(WEXITSTATUS(rc), 1);
  }
}

}  // namespace
}  // namespace kite::persist
