#pragma once
#include <functional>
#include <string>

#include "station/world.h"

namespace kite::tnc {

// Hands one information field to the TNC: kind 1 as is, 2 messages and bulletins, 3
// acknowledgements and answers.
void SendPacket(station::World& w, int kind, const std::string& text);
// True when the station may transmit: its call sign is set and is not the first-run "NOCALL".
// A station without one sends no packet at all (its TNC is still set up), and the status box
// says so the first time.
bool MayTransmit(station::World& w);
// The station has a call sign of its own to transmit with (not empty, not "NOCALL").
bool HasOwnCall(station::World& w);
// What the status box says of a station without one.
inline constexpr const char* kNoCallNotice = "NOCALL: not sending";
// Makes the TNC's path equal to UnprotoPath before a transmission.
void ChangePath(station::World& w);
// Asks the TNC for its UNPROTO setting and takes the path from the reply into UnprotoPath; a
// TNC that answers nothing leaves UnprotoPath as it is. False when `leave` (looked at while
// the reply is awaited) ended the wait.
bool ReadPath(station::World& w, const std::function<bool()>& leave = {});
// The 8-second rule of the XMT menu: true when the command may go ahead.
bool XmtRateCheck(station::World& w);
// Time of day at which the last line was handed to the TNC.
float LastTxTime(const station::World& w);
// The warning a kind-2 packet on this path earns; empty for a good path.
std::string PathWarning(const station::World& w, const std::string& path);
// The path part of a reply to "UN" (from the blank before "VIA"), or empty.
std::string PathOfReply(const std::string& reply);

}  // namespace kite::tnc
