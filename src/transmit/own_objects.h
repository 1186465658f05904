#pragma once
// The own objects and reports on the air: the decaying object pass and the single send, the
// position markers, and the resource line.
#include <string>

#include "station/world.h"

namespace kite::transmit {

// The object pass of the beacon step (and of XMT-Objects): every own object, live ("+") or
// killed ("_"), that is due goes out; NextObjectTime becomes the earliest due time of the next
// 600 s.
void SendObjects(station::World& w);
// Sends the own object held at station index `index` when it is due, or at once while the
// operator forces it ("X"); nothing while uplinks are off. A timed send grows the object's
// period, and an object whose period reached the longest one is handed back ("*").
void SendObject(station::World& w, int index);
// XMT Resource: the stored resource line (entry 0 of the DX list) goes out again.
void SendResource(station::World& w);
// Sends a resource line ("DX de " + line) to the destination "RESORC". The DX list that keeps
// it is the receive subsystem's: the caller stores it there.
void SendResource(station::World& w, const std::string& line);
// The resource line of the INPUT question's answers: own call, ">", and the answers at their
// columns (first from 11, name from 21, second from 34, third from 44, fourth from 65).
std::string ResourceLine(station::World& w, const std::string& name, const std::string& first,
                         const std::string& second, const std::string& third,
                         const std::string& fourth);
// The key of the next position marker: the own call's first part (before its SSID dash or its
// first blank) and the running marker number.
std::string MarkerKey(station::World& w);
// The station update that stores a record built here. It is the receive subsystem's, which
// stands on this one: the caller hands it in (receive::UpdateStation).
using StationUpdate = void (*)(station::World&);
// A position marker from the own record: marker " *" a fixed point, " +" an own object sent
// like the others; stored through the station update. Returns the marker's index.
int SavePosMarker(station::World& w, const std::string& marker, StationUpdate update);

}  // namespace kite::transmit
