#pragma once

#include <thread>

#include "platform/net/transport.h"
#include "server/rooms.h"
#include "server/warning_digest.h"

namespace vandrell {

/// Carries Rooms over ENet, on a thread that does nothing else.
class RoomServer final : private Rooms::Outbox {
    using Clock = transport::Clock;

public:
    /// Null when it cannot have that address.
    static std::unique_ptr<RoomServer> Open(const Endpoint& listen, const RoomLimits& limits);

    std::uint16_t Port() const { return port_; }

private:
    RoomServer(transport::Host host, const RoomLimits& limits);

    void Run(const std::stop_token& stop);
    void Take(const ENetEvent& event);
    void Sweep();
    /// Resets a peer that has been shaking hands for too long.
    void Hurry(ENetPeer& peer, Clock::time_point now);
    void Forget(ENetPeer& peer);
    void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool reliable) override;
    void Expel(PlayerId player, std::string_view offence) override;
    void Dismiss(PlayerId player, wire::Farewell why) override;
    /// Hangs up on a peer that is not, or no longer, a player, saying why.
    static void SayFarewell(ENetPeer& peer, wire::Farewell why);

    transport::Host host_;
    std::uint16_t port_;
    Rooms rooms_;
    std::unordered_map<PlayerId, ENetPeer*> peers_;
    /// Players from each address.
    std::unordered_map<enet_uint32, std::size_t> perAddress_;
    /// By a peer's place in the host; 0 where there is none.
    std::vector<PlayerId> players_;
    struct Handshake {
        enet_uint32 connectId = 0;
        Clock::time_point since;
    };
    /// By a peer's place in the host, for those that have not yet connected.
    std::vector<Handshake> handshakes_;
    /// By a peer's place in the host, for those that have.
    std::vector<transport::Hearing> hearings_;
    WarningDigest warnings_;
    std::jthread thread_;
};

}  // namespace vandrell
