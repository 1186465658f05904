#pragma once
#include <string>

#include "station/world.h"

namespace kite::receive {

// What the dispatcher has learned of the packet in hand; positions are 1-based into the line.
struct Packet {
  char flag = ' ';              // heard-via flag of the path line
  int s = 0;                    // length of the source call (moved to the last ">" for AEA headers)
  int source_length = 0;        // length of the source call as it stands in the line
  int c = 0;                    // the ":" that ends the header
  int star = 0;                 // first "*" of the line, 0 if none
  std::string source;           // source call without a trailing "*"
  std::string src9;             // station key (the object's name after object reception)
  std::string dest;             // destination without SSID
  char info10 = 0, info11 = 0;  // information characters 10 and 11 as received
  int cq_mark = 0;              // position of "*," in a CQ packet's header
  bool estimated = false;       // the vicinity placement estimated this packet's position
  bool killed_object = false;
  std::string mic_status;  // status text returned by the Mic-E decoder
};

// The destination of a header whose source call has `s` characters and which ends at the ":"
// at `c`: from s + 2 to the first character below "0" at s + 4 .. min(s + 8, c) - 1 (an SSID is
// cut off by its "-").
std::string Destination(const std::string& line, int s, int c);
// The same destination, seen in place.
std::string_view DestinationView(std::string_view line, int s, int c);

// One line from the TNC port: local devices, TNC notices and monitored packets, through the
// header filters to the decoder of each data type.
void DoRcvPkt(station::World& w, std::string& line);

// The end of a receive step: the fix requests of the NMEA decoder, then the position decoded for
// the packet's station (the station the dispatcher left current; -1 for none), each through the
// station update.
void ApplyUpdateRequests(station::World& w, int packet_station);

// Game mode: the own and the opponent's move numbers in the second-row notice area.
void ShowMoveNumbers(station::World& w);

}  // namespace kite::receive
