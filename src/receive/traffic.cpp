// The traffic list: other stations' messages and the weather-service bulletins.
#include "receive/traffic.h"

#include "receive/df.h"
#include "station/basic.h"

namespace kite::receive {

namespace {

int NextSlot(int i) { return i >= MsgCapacity ? 1 : i + 1; }

}  // namespace

std::string TrafficLine(std::string_view source, std::string_view addressee,
                        std::string_view text) {
  // The source call, ">" and the end of the addressee, in eleven columns; then ":" and the text.
  std::string_view from = station::LeftView(station::RTrimView(source), 9);
  int len = static_cast<int>(from.size());
  std::string line;
  line.reserve(12 + 71);
  line.append(from).append(1, '>').append(
      station::RightView(station::RTrimView(addressee), 10 - len));
  line.resize(11, ' ');
  line.append(1, ':').append(station::LeftView(text, 71));
  // Weather-service addressees carry their severity in characters 5-9 (blanks past the end).
  constexpr std::string_view kMarks = "!WARN ?WATCH+ADVIS*DRILL-CANCL=TEST ";
  char word[5];
  for (std::size_t i = 0; i < sizeof word; ++i)
    word[i] = 4 + i < addressee.size() ? addressee[4 + i] : ' ';
  int k = station::Instr(kMarks, std::string_view(word, sizeof word));
  if (k > 1) line[11] = kMarks[k - 2];
  return line;
}

void StoreTraffic(station::World& w, const std::string& packet, int p, const std::string& source,
                  const std::string& addressee) {
  if (station::SameInCaps(station::MidView(packet, p + 10, 4), ":ACK")) return;
  std::string_view text = station::MidView(packet, p + 11);
  // The same text heard again (through another digipeater) is stored once.
  std::string_view same = station::RTrimView(station::LeftView(text, 68));
  auto& table = w.decode.TrafficTable;
  for (int i = 1; i <= MsgCapacity; ++i) {
    // Columns 13-80 of the stored line, read in place, are the text and then only blanks
    // (the text itself ends in no blank).
    std::string_view stored = table[i].View();
    stored = stored.size() > 12 ? stored.substr(12, 68) : std::string_view();
    if (stored.size() < same.size() || stored.compare(0, same.size(), same) != 0) continue;
    if (stored.find_first_not_of(' ', same.size()) == std::string_view::npos) return;
  }
  int& index = w.decode.TrafficIndex;
  index = NextSlot(index);
  table[index] = TrafficLine(source, addressee, text);
  bool shown = w.display.DisplayMode == "TRAF" && w.display.Quiet == 0;
  bool printed = (static_cast<int>(w.settings.PrintMode) & 16) != 0 && w.dev.printer;
  if (!shown && !printed) return;
  std::string line = table[index].Trimmed();
  if (shown) {
    int row = w.display.PromptRow - 1;
    w.screen().ClearRow(row);
    w.screen().PrintAt(row, 1, station::Left(line, 80), 7);
  }
  if (printed) w.dev.printer->PrintLine(line);
}

void HourChange(station::World& w) {
  CancelOldDfReport(w);
  // A time mark in the traffic list; a run of marks with no traffic between them reuses the
  // slot instead of pushing more traffic out.
  auto& table = w.decode.TrafficTable;
  int& index = w.decode.TrafficIndex;
  auto is_mark = [&](int slot) { return table[slot].At(6) == '*'; };
  if (index == 0) {
    index = 1;
  } else if (!(is_mark(index) && is_mark(NextSlot(index)))) {
    index = NextSlot(index);
  }
  table[index] = "TIME * TICK:" + w.clock().DateText() + " " + w.clock().TimeText();
}

}  // namespace kite::receive
