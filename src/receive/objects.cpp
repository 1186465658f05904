// Objects and items: their records under their own names, killed objects, and the format checks.
#include "receive/objects.h"

#include <algorithm>

#include "station/basic.h"
#include "station/station_table.h"

namespace kite::receive {

using station::Ch;
using station::Instr;
using station::Mid;
using station::OneOf;
using station::TextAt;

namespace {

constexpr int kMaxName = 9;

// The object becomes the sender of its own packet; the sender's call stays as the owner tag.
// False when the name-first form has no hemisphere letter where a latitude ends.
bool ObjectReception(station::World& w, std::string& L, Packet& p, bool format_check) {
  int c = p.c;
  if (format_check && !OneOf(Ch(L, c + 25), "NS")) return false;
  w.rx.PacketIsObject = true;
  std::string key = station::Key9(station::MidView(L, c + 1, 9));
  station::FindStation(w, key);
  if (w.stations.CurrentStation < 0) station::AddStation(w, key);
  // The name leaves the information field and takes the sender's place before the header
  // (from the ">" after the sender's call).
  L.erase(std::min(static_cast<std::size_t>(c), L.size()), 9);
  L.replace(0, static_cast<std::size_t>(p.source_length), key).insert(key.size(), 1, ' ');
  L.append(80, ' ');
  p.c = 10 + (c - p.source_length);
  p.s = 10;
  p.source_length = 10;
  if (static_cast<int>(L.size()) > p.c + 71) {
    // "<" + the last four characters of the owner's call + ">", filled with blanks to six.
    std::string_view owner = station::RightView(station::RTrimView(p.source), 4);
    char tag[6] = {'<', ' ', ' ', ' ', ' ', ' '};
    owner.copy(tag + 1, owner.size());
    tag[1 + owner.size()] = '>';
    L.replace(static_cast<std::size_t>(p.c + 65 - 1), 6, tag, 6);
  }
  p.src9 = key;
  p.killed_object = Ch(L, p.c + 1) == '-';
  return true;
}

}  // namespace

void ReceiveObjects(station::World& w, std::string& L, Packet& p) {
  int c = p.c;
  char char10 = p.info10, char11 = p.info11;
  // An item: ")" + name + "!" + position, rewritten as a live object stamped on arrival.
  if (Ch(L, c + 1) == ')') {
    int bang = Instr(c + 2, L, "!");
    int name_length = bang - (c + 2);
    if (bang > 0 && name_length >= 1 && name_length <= kMaxName) {
      L[c] = ';';
      L = L.substr(0, bang - 1) + std::string(c + 10 - bang + 1, ' ') + "*" + w.time.ZuluStamp +
          Mid(L, bang + 1);
      char11 = '*';
    }
  }
  if (Ch(L, c + 1) == ';' && (char11 == '*' || char11 == '_')) {
    L.erase(static_cast<std::size_t>(c), 1).push_back(' ');
    ObjectReception(w, L, p, false);
  } else if (char10 == '*' || char10 == '_') {
    ObjectReception(w, L, p, true);
  }
}

}  // namespace kite::receive
