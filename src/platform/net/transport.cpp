#include "platform/net/transport.h"

#include <fcntl.h>

namespace vandrell::transport {
namespace {

constexpr std::size_t kMaxUnsentPackets = 4096;
constexpr std::size_t kMaxWaitingBytes = 256 * 1024;

/// A peer that cannot keep up with what it is sent.
bool IsSwamped(ENetPeer& peer) {
    return enet_list_size(&peer.outgoingCommands) > kMaxUnsentPackets;
}

}  // namespace

std::optional<ENetAddress> Resolve(const Endpoint& endpoint) {
    ENetAddress address{.port = endpoint.port};
    if (enet_address_set_host(&address, endpoint.host.c_str()) != 0) return std::nullopt;
    return address;
}

Host MakeHost(const ENetAddress* address, std::size_t peers) {
    static const bool ready = enet_initialize() == 0;
    Host host(ready ? enet_host_create(address, peers, kChannelCount, 0, 0) : nullptr,
              &enet_host_destroy);
    if (host) {
        host->maximumPacketSize = wire::kMaxPacketBytes;
        host->maximumWaitingData = kMaxWaitingBytes;
        // A browser that the game opens must not keep the port after the game has gone.
        fcntl(host->socket, F_SETFD, FD_CLOEXEC);
    }
    return host;
}

void Tune(ENetPeer& peer) {
    // On the calling side ENet sets this only with the first acknowledgement, a round trip later.
    peer.lastReceiveTime = peer.host->serviceTime;
    // Left alone, ENet thins out states whenever the round trip wavers, and the cars stutter.
    enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                 ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

// ENet's own timeout is looked at only between ever longer retries, and can take half a minute.
bool Hearing::Lost(ENetPeer& peer, Clock::time_point now) {
    const enet_uint32 came = peer.incomingDataTotal;
    if (came != 0 && came != lastCame_) {
        lastCame_ = came;
        heard_ = now;
    }
    return now - heard_ > kSilence || IsSwamped(peer);
}

Channel ChannelOf(const wire::Packet& packet) {
    return std::holds_alternative<wire::States>(packet) ? kStates : kReliable;
}

void Send(ENetPeer& peer, std::span<const std::uint8_t> bytes, Channel channel) {
    const enet_uint32 flags =
        channel == kReliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet && enet_peer_send(&peer, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace vandrell::transport
