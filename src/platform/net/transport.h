#pragma once

#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/net/protocol.h"
#include "platform/net/server_finder.h"

/// How both ends use ENet. Only the link, the server and their tools include this.
namespace vandrell::transport {

using Clock = std::chrono::steady_clock;

/// Everything but states goes reliably and in order. States have a channel of their own, so that
/// they do not wait behind a packet that is being sent again; a late one is dropped.
enum Channel : enet_uint8 { kReliable, kStates, kChannelCount };

using Host = std::unique_ptr<ENetHost, void (*)(ENetHost*)>;
using Received = std::unique_ptr<ENetPacket, void (*)(ENetPacket*)>;

/// May ask a name server, and so block.
std::optional<ENetAddress> Resolve(const Endpoint& endpoint);
/// Listens on `address`, or only calls out when that is null. Null when the port is taken.
Host MakeHost(const ENetAddress* address, std::size_t peers);
/// Call once a peer has connected.
void Tune(ENetPeer& peer);
/// How long a peer may go unheard before it is given up.
inline constexpr std::chrono::milliseconds kSilence{6000};
/// Whether anything at all still comes from a peer. ENet's own measure goes by acknowledgements
/// alone: while one end only listens, its pings are all that the other has to acknowledge, and on
/// a bad line a lone ping and its ever later resends can go unanswered for seconds while everything
/// else keeps coming. ENet counts what came since it last began the count again, once a second, so
/// look a few times a second.
class Hearing {
public:
    /// From when the peer connected.
    explicit Hearing(Clock::time_point connected = {}) : heard_(connected) {}
    /// True once nothing has come for `kSilence`, or the peer cannot keep up with what it is sent.
    bool Lost(ENetPeer& peer, Clock::time_point now);

private:
    Clock::time_point heard_;
    enet_uint32 lastCame_ = 0;
};

Channel ChannelOf(const wire::Packet& packet);
void Send(ENetPeer& peer, std::span<const std::uint8_t> bytes, Channel channel);
inline void Send(ENetPeer& peer, const wire::Packet& packet) {
    Send(peer, wire::Encode(packet), ChannelOf(packet));
}
inline Received Take(const ENetEvent& event) {
    return {event.packet, &enet_packet_destroy};
}

}  // namespace vandrell::transport
