#pragma once
#include <string>

#include "station/world.h"

namespace kite::messaging {

// A message or bulletin at position p of the packet (the character before the addressee), from
// source (padded to 9).
void ReceiveMessage(station::World& w, std::string& packet, int p, const std::string& source9);

// The oldest received message goes, with its duplicate count.
void DropOldestReceived(station::World& w);

// The addressee word of a message: upper case, up to its first blank within the field.
std::string AddresseeWord(const std::string& packet, int p);
// True when the message is for the operator: the exact own call, or the own base call; `exact`
// tells which.
bool ForOperator(station::World& w, const std::string& packet, int p, bool* exact);

// The duplicate test and storage of a received line; `ack` becomes the acknowledgement text
// (":ack" or ":rej" and the number). `reply_ack` is the two characters that acknowledge one of
// the operator's own messages, or empty.
void StoreMessage(station::World& w, const std::string& packet, const std::string& line,
                  std::string& ack, const std::string& number, const std::string& reply_ack,
                  const std::string& source9);
// Stores a bulletin (text from p+11) from source under its key, sorted, a new version of the
// same key replacing the old; the operator's bulletin groups filter group bulletins.
void StoreBulletin(station::World& w, const std::string& packet, int p, const std::string& source,
                   const std::string& addressee);
// The 12-character key of a bulletin: source, ">" and the bulletin's identifier.
std::string BulletinKey(const std::string& source, const std::string& addressee);
// Remote switching of the printer port's outputs by a short numbered message ("SET n", "OFF n",
// "READ"); only a sender on the RemoteIoCallers list may switch. `ack` becomes the port value
// for "READ".
void RemoteIo(station::World& w, const std::string& packet, int p, int brace,
              const std::string& source9, std::string& ack);

}  // namespace kite::messaging
