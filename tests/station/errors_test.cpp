// The central error handler: texts, outcomes per class, retries, the framed report and its wait,
// the start-up fall-backs, and file-name completion.
#include "station/errors.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/devices.h"

namespace kite::station {

namespace {

platform::LocalTime Noon() { return {2026, 12, 22, 12, 0, 0}; }

std::string Row(World& w, int row, int col, int len) {
  return w.screen().RowText(row).substr(col - 1, len);
}

platform::ScriptKeyboard& Keys(World& w) {
  return static_cast<platform::ScriptKeyboard&>(*w.dev.keyboard);
}

TEST(ErrorHandler, ShortNoticesAndOutcomesPerClass) {
  struct Case {
    int number;
    const char* text;  // at row 1, column 61
    ErrorOutcome outcome;
  } cases[] = {
      {69, "Comm-buffer-overflow", ErrorOutcome::kNext},
      {24, "*DEVICE FAULT* ", ErrorOutcome::kNext},
      {27, "*DEVICE FAULT* ", ErrorOutcome::kNext},
      {53, "MAPS\\US.MAPNotFnd", ErrorOutcome::kNext},
      {52, "MAPS\\US.MAP-Bad #", ErrorOutcome::kNext},
      {64, "MAPS\\US.MAPBadNme", ErrorOutcome::kNext},
      {62, "", ErrorOutcome::kNext},
      {76, "ERROR! Check your KITE SUBDIRECTORIES", ErrorOutcome::kNext},
      {57, "I/O-glitch-", ErrorOutcome::kRetry},
  };
  for (const auto& c : cases) {
    World w(platform::HeadlessDevices(Noon()));
    w.error.CurrentFileName = "MAPS\\US.MAP";
    EXPECT_EQ(HandleError(w, c.number), c.outcome) << c.number;
    EXPECT_EQ(w.error.LastError, c.number);
    EXPECT_EQ(w.error.ErrorCount, 1);
    std::string text = c.text;
    // Notices print from the top-right corner and run on into the next row.
    std::string shown = Row(w, 1, 61, 20) + w.screen().RowText(2);
    EXPECT_EQ(shown.substr(0, text.size()), text) << c.number;
    if (text.empty()) {
      EXPECT_EQ(Row(w, 1, 61, 20), std::string(20, ' '));
    }
  }
}

TEST(ErrorHandler, OverflowDuringTncExchangeClearsTheContext) {
  World w(platform::HeadlessDevices(Noon()));
  w.error.ErrorContext = "TNCcomms";
  EXPECT_EQ(HandleError(w, 69), ErrorOutcome::kNext);
  EXPECT_EQ(w.error.ErrorContext, "");
  // With a GPS sharing the input the overflow is expected and not shown.
  World g(platform::HeadlessDevices(Noon()));
  g.settings.GpsOnTncPort = -1;
  HandleError(g, 69);
  EXPECT_EQ(Row(g, 1, 61, 20), std::string(20, ' '));
}

TEST(ErrorHandler, UnlistedClassReportsWaitsAndResumes) {
  World w(platform::HeadlessDevices(Noon()));
  w.keys.LastKey = "P";
  w.error.LastAnswer = "Y";
  w.error.ErrorContext = "In DoRcvPkt";
  w.loop.LateFixTime = 100;
  double t0 = w.clock().Elapsed();
  EXPECT_EQ(HandleError(w, 13), ErrorOutcome::kResumeLoop);
  // No key: the notice waits its 10 s and the main loop resumes.
  EXPECT_NEAR(w.clock().Elapsed() - t0, 10, 0.1);
  EXPECT_EQ(Row(w, 2, 1, 3), "***");
  EXPECT_EQ(Row(w, 13, 1, 4), "A$:P");
  EXPECT_EQ(Row(w, 14, 1, 4), "C$:Y");
  EXPECT_EQ(Row(w, 15, 1, 14), "ES$In DoRcvPkt");
  EXPECT_EQ(Row(w, 16, 1, 59), "ERROR 13 See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
  EXPECT_EQ(Row(w, 14, 50, 28), "Error # 1ignored and resumed");
  EXPECT_EQ(w.error.ReportedErrors, 1);
  EXPECT_EQ(w.loop.LateFixTime, 0);
}

TEST(ErrorHandler, AnswersToTheReport) {
  struct Case {
    const char* keys;
    ErrorOutcome outcome;
  } cases[] = {{"q", ErrorOutcome::kQuit},
               {"Q", ErrorOutcome::kQuit},
               {"<Enter>", ErrorOutcome::kResumeLoop},
               {"x", ErrorOutcome::kResumeLoop}};
  for (const auto& c : cases) {
    World w(platform::HeadlessDevices(Noon()));
    Keys(w).Type(std::string("<wait 2>") + c.keys);
    double t0 = w.clock().Elapsed();
    EXPECT_EQ(HandleError(w, 5), c.outcome) << c.keys;
    EXPECT_LT(w.clock().Elapsed() - t0, 3);  // the key ends the wait
  }
  World m(platform::HeadlessDevices(Noon()));
  m.keys.LastKey = "P";
  HandleError(m, 7);
  EXPECT_EQ(Row(m, 13, 1, 45), "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
  EXPECT_EQ(Row(m, 14, 1, 8), "ERROR 7 ");
}

TEST(ErrorHandler, GuardedRetriesDeviceErrorsAFewTimes) {
  World w(platform::HeadlessDevices(Noon()));
  int calls = 0;
  EXPECT_TRUE(Guarded(w, [&] {
    if (++calls < 3) throw KiteError(57, "glitch");
  }));
  EXPECT_EQ(calls, 3);

  // A device that never recovers does not hang the routine: it goes on after the retries.
  calls = 0;
  EXPECT_FALSE(Guarded(w, [&] {
    ++calls;
    throw KiteError(57, "gone");
  }));
  EXPECT_EQ(calls, kMaxRetries + 1);

  EXPECT_FALSE(Guarded(w, [] { throw KiteError(53, "missing"); }));  // go on with the next step
  EXPECT_THROW(Guarded(w, [] { throw KiteError(13, "odd"); }), ResumeMainLoop);
}

TEST(ErrorHandler, CompleteFileName) {
  struct Case {
    const char* name;
    const char* completed;
  } cases[] = {
      {"MYLOG", "\\KITE\\LOGS\\MYLOG.LOG"},
      {"MYLOG.TXT", "\\KITE\\LOGS\\MYLOG.TXT"},
      {"A.B", "\\KITE\\LOGS\\A.B.LOG"},  // a "." before position 3 is not an extension
      {"\\TMP\\X", "\\TMP\\X.LOG"},
      {"D:X.TXT", "D:X.TXT"},
      {"..\\X.TXT", "..\\X.TXT"},
      {"", "\\KITE\\LOGS\\"},  // no name given: the bare directory, no extension
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompleteFileName(c.name, "LOG", "\\KITE\\LOGS"), c.completed) << c.name;
}

TEST(StartupFallbacks, EachDisplayFailureFallsThrough) {
  struct Case {
    std::set<std::string> unsupported;
    int mode;
    float center_y, aspect;
    int rows, prompt_row, cell;
    bool page2;
  } cases[] = {
      {{}, 9, 175, 1, 43, 43, 8, true},
      {{platform::kFeaturePage2}, 9, 175, 1, 43, 43, 8, false},
      {{platform::kFeatureRows43}, 9, 175, 1, 25, 25, 14, true},
      // The 200-line modes hold 25 rows of 8-line cells.
      {{platform::kFeatureMode9}, 8, 100, 4.0f / 7, 25, 25, 8, true},
      {{platform::kFeatureMode9, platform::kFeatureMode8}, 2, 100, 4.0f / 7, 25, 25, 8, true},
  };
  for (const auto& c : cases) {
    World w(platform::HeadlessDevices(Noon()));
    w.screen().unsupported = c.unsupported;
    app::Startup(w, "");
    EXPECT_EQ(w.screen().mode(), c.mode);
    EXPECT_EQ(w.display.DisplayModeNumber, c.mode);
    EXPECT_FLOAT_EQ(w.display.ScreenCenterY, c.center_y);
    EXPECT_FLOAT_EQ(w.display.AspectY, c.aspect);
    EXPECT_EQ(w.display.TextRows, c.rows);
    EXPECT_EQ(w.display.PromptRow, c.prompt_row);
    EXPECT_EQ(w.display.CellHeight, c.cell);
    EXPECT_EQ(w.display.BackgroundPageOk, c.page2);
    EXPECT_EQ(w.error.ReportedErrors, 0);  // a fall-back is not an error report
  }
}

}  // namespace
}  // namespace kite::station
