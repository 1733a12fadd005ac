#include "server/room_server.h"

#include <utility>

#include "platform/base/log.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxPlayers = 2048;
/// Leaves room for a classroom behind one router, but not for a few machines to take every seat:
/// 32 addresses hold a quarter of them. It holds on loopback too, where a flood costs no more
/// than anywhere else.
constexpr std::size_t kMaxPlayersPerAddress = 16;
/// ENet itself lets an address have a few more peers, so that those over the limit can be told
/// why they are turned away rather than hear nothing.
constexpr std::size_t kMaxPeersPerAddress = kMaxPlayersPerAddress + 4;
/// A game's own attempt to connect gives up after two seconds, so a peer that is still shaking
/// hands by then only holds a seat.
constexpr auto kTimeToShakeHands = 2s;
constexpr int kSocketBufferBytes = 4 << 20;
constexpr enet_uint32 kPollMs = 10;
constexpr auto kSweepPeriod = 200ms;

std::string AddressOf(const ENetPeer& peer) {
    char text[16] = "?";
    enet_address_get_host_ip(&peer.address, text, sizeof text);
    return fmt::format("{}:{}", text, peer.address.port);
}

}  // namespace

std::unique_ptr<RoomServer> RoomServer::Open(const Endpoint& listen, const RoomLimits& limits) {
    const std::optional<ENetAddress> address = transport::Resolve(listen);
    if (!address) return nullptr;
    transport::Host host = transport::MakeHost(&*address, kMaxPlayers);
    if (!host) return nullptr;
    host->duplicatePeers = kMaxPeersPerAddress;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    return std::unique_ptr<RoomServer>(new RoomServer(std::move(host), limits));
}

RoomServer::RoomServer(transport::Host host, const RoomLimits& limits)
    : host_(std::move(host)),
      port_(host_->address.port),
      rooms_(*this, limits),
      players_(kMaxPlayers),
      handshakes_(kMaxPlayers),
      hearings_(kMaxPlayers),
      thread_([this](const std::stop_token& stop) { Run(stop); }) {}

void RoomServer::Run(const std::stop_token& stop) {
    Clock::time_point nextSweep = Clock::now();
    while (!stop.stop_requested()) {
        ENetEvent event;
        // Servicing walks every peer, so take all that one round has read before the next.
        int found = enet_host_service(host_.get(), &event, kPollMs);
        for (; found > 0; found = enet_host_check_events(host_.get(), &event)) Take(event);
        if (Clock::now() >= nextSweep) {
            nextSweep = Clock::now() + kSweepPeriod;
            Sweep();
        }
    }
    for (const auto& [player, peer] : peers_) {
        enet_peer_disconnect_now(peer, static_cast<enet_uint32>(wire::Farewell::kStopping));
    }
    warnings_.Flush(Clock::now(), true);
}

void RoomServer::Take(const ENetEvent& event) {
    ENetPeer& peer = *event.peer;
    PlayerId& player = players_[peer.incomingPeerID];
    if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        const transport::Received bytes = transport::Take(event);
        rooms_.Receive(player, {bytes->data, bytes->dataLength}, Clock::now());
        return;
    }
    Forget(peer);
    if (event.type != ENET_EVENT_TYPE_CONNECT) return;
    if (perAddress_[peer.address.host] >= kMaxPlayersPerAddress) {
        log::Debug("Turned away {}: its address is full", AddressOf(peer));
        SayFarewell(peer, wire::Farewell::kAddressFull);
        return;
    }
    transport::Tune(peer);
    hearings_[peer.incomingPeerID] = transport::Hearing(Clock::now());
    player = rooms_.Admit(Clock::now(), peer.address.host);
    peers_[player] = &peer;
    ++perAddress_[peer.address.host];
    log::Debug("Player {} connected from {}", player, AddressOf(peer));
}

void RoomServer::Sweep() {
    const Clock::time_point now = Clock::now();
    for (ENetPeer& peer : std::span(host_->peers, host_->peerCount)) {
        if (players_[peer.incomingPeerID] == 0) {
            Hurry(peer, now);
        } else if (hearings_[peer.incomingPeerID].Lost(peer, now)) {
            Forget(peer);
            enet_peer_disconnect_now(&peer, 0);
        }
    }
    rooms_.Sweep(now);
    warnings_.Flush(now);
}

// ENet keeps a peer that never answers its half of the handshake for as long as half a minute,
// and a burst of bare connection requests would take every seat for that long.
void RoomServer::Hurry(ENetPeer& peer, Clock::time_point now) {
    Handshake& handshake = handshakes_[peer.incomingPeerID];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_ZOMBIE) {
        handshake = {};
    } else if (handshake.since == Clock::time_point{} || handshake.connectId != peer.connectID) {
        handshake = {peer.connectID, now};
    } else if (now - handshake.since > kTimeToShakeHands) {
        enet_peer_reset(&peer);
        handshake = {};
    }
}

void RoomServer::Forget(ENetPeer& peer) {
    const PlayerId player = std::exchange(players_[peer.incomingPeerID], 0);
    if (player == 0) return;
    log::Debug("Player {} is gone", player);
    peers_.erase(player);
    if (--perAddress_[peer.address.host] == 0) perAddress_.erase(peer.address.host);
    rooms_.Remove(player);
}

void RoomServer::Send(PlayerId to, std::span<const std::uint8_t> bytes, bool reliable) {
    transport::Send(*peers_.at(to), bytes, reliable ? transport::kReliable : transport::kStates);
}

void RoomServer::Expel(PlayerId player, std::string_view offence) {
    ENetPeer& peer = *peers_.at(player);
    warnings_.Warn(std::string(offence),
                   fmt::format("Dropped player {} at {} for {}", player, AddressOf(peer), offence),
                   Clock::now());
    Forget(peer);
    enet_peer_disconnect_now(&peer, static_cast<enet_uint32>(wire::Farewell::kDropped));
}

void RoomServer::Dismiss(PlayerId player, wire::Farewell why) {
    ENetPeer& peer = *peers_.at(player);
    log::Debug("Player {} at {} is told to go ({})", player, AddressOf(peer),
               static_cast<std::uint32_t>(why));
    Forget(peer);
    SayFarewell(peer, why);
}

// Sent reliably, so that the reason arrives; the peer is let go once it has, or in a few seconds.
void RoomServer::SayFarewell(ENetPeer& peer, wire::Farewell why) {
    enet_peer_disconnect(&peer, static_cast<enet_uint32>(why));
}

}  // namespace vandrell
