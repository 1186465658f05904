// The log of statuses and telemetry, its printing and its Morse macros.
#include "station/log.h"

#include "station/basic.h"
#include "station/notice_sink.h"

namespace kite::station {

namespace {

void Print(World& w, const std::string& text) {
  if (w.dev.printer) w.dev.printer->PrintLine(RTrim(text));
}

}  // namespace

void LogAppend(World& w, const std::string& t) {
  auto& log = w.log;
  log.LogCount += 1;
  if (log.LogCount >= MaxStatus) {
    const std::string& mark = log.LogSavedMark;
    if (mark.empty() || RTrimView(mark) == RTrimView(log.line[1].View()) ||
        RTrimView(mark) == RTrimView(log.line[2].View()))
      log.LogFull = true;
    // The oldest line's room goes to the newest, the others one up.
    log.line.Rotate(1, MaxStatus - 1);
    log.LogCount = MaxStatus - 1;
  }
  log.line[log.LogCount] = t;

  int mode = static_cast<int>(w.settings.PrintMode);
  char kind = t.size() >= 18 ? t[17] : '\0';
  if (kind == ':') {
    // Bulletins are printed with the bulletins, not with the messages.
    if ((mode & 0x02) && Instr(5, t, ">B") == 0 && Instr(5, t, " B") == 0) Print(w, t);
  } else if ((kind == '>' || kind == '@' || kind == '/') && (mode & 0x08)) {
    Print(w, t);
  }

  // A " %" word in a status is a CW macro.
  int p = Instr(19, t, " %");
  if (p > 0) {
    int from = p + 2;
    int end = Instr(from, t, " ");
    std::string word = end > 0 ? Mid(t, from, end - from) : Mid(t, from);
    if (!word.empty()) MorseNotice(w, word);
  }

  if (w.tx.CwStatusNotice) {
    std::string shown = log.line[log.LogCount].Trimmed();
    PromptText(w, shown, 6);
    MorseNotice(w, "de " + Left(shown, 9) + RTrim(Mid(shown, 25)));
  }
}

}  // namespace kite::station
