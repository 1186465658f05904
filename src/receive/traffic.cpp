// The traffic list: other stations' messages and the weather-service bulletins.
#include "receive/traffic.h"

#include "station/basic.h"

namespace kite::receive {

using station::Mid;

namespace {

int NextSlot(int i) { return i >= MsgCapacity ? 1 : i + 1; }

}  // namespace

std::string TrafficLine(const std::string& source, const std::string& addressee,
                        const std::string& text) {
  std::string from = station::Left(station::RTrim(source), 9);
  int len = static_cast<int>(from.size());
  std::string to = station::RTrim(addressee);
  std::string head =
      station::Left(from + ">" + station::Right(to, 10 - len) + std::string(11, ' '), 11);
  std::string line = head + ":" + station::Left(text, 71);
  // Weather-service addressees carry their severity in characters 5-9.
  static const std::string kMarks = "!WARN ?WATCH+ADVIS*DRILL-CANCL=TEST ";
  std::string word = station::Left(Mid(addressee + std::string(9, ' '), 5, 5) + "     ", 5);
  int k = station::Instr(kMarks, word);
  if (k > 1) line[11] = kMarks[k - 2];
  return line;
}

void StoreTraffic(station::World& w, const std::string& packet, int p, const std::string& source,
                  const std::string& addressee) {
  if (station::SameInCaps(station::MidView(packet, p + 10, 4), ":ACK")) return;
  std::string text = Mid(packet, p + 11);
  // The same text heard again (through another digipeater) is stored once.
  std::string same = station::RTrim(station::Left(text, 68));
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
  std::string line = table[index].Trimmed();
  if (w.display.DisplayMode == "TRAF" && w.display.Quiet == 0) {
    int row = w.display.PromptRow - 1;
    w.screen().ClearRow(row);
    w.screen().PrintAt(row, 1, station::Left(line, 80), 7);
  }
  if ((static_cast<int>(w.settings.PrintMode) & 16) != 0 && w.dev.printer)
    w.dev.printer->PrintLine(line);
}

}  // namespace kite::receive
