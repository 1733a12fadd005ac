#pragma once

#include <thread>

#include "platform/net/transport.h"
#include "server/rooms.h"

namespace vandrell {

/// Carries Rooms over ENet, on a thread that does nothing else.
class RoomServer final : private Rooms::Outbox {
public:
    /// Null when it cannot have that address.
    static std::unique_ptr<RoomServer> Open(const Endpoint& listen, const RoomLimits& limits);

    std::uint16_t Port() const { return port_; }

private:
    RoomServer(transport::Host host, const RoomLimits& limits);

    void Run(const std::stop_token& stop);
    void Take(const ENetEvent& event);
    void Sweep();
    void Forget(ENetPeer& peer);
    void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool reliable) override;
    void Expel(PlayerId player, std::string_view offence) override;

    transport::Host host_;
    std::uint16_t port_;
    Rooms rooms_;
    std::unordered_map<PlayerId, ENetPeer*> peers_;
    /// By a peer's place in the host; 0 where there is none.
    std::vector<PlayerId> players_;
    std::jthread thread_;
};

}  // namespace vandrell
