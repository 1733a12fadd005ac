#pragma once

#include <arpa/inet.h>

#include <functional>
#include <thread>
#include <unordered_map>

#include "platform/net/transport.h"

namespace vandrell {

/// 127.0.0.1 and up: loopback has the whole of 127.0.0.0/8, so each can pass for a machine.
inline in_addr_t LoopbackHost(int number) {
    return htonl(INADDR_LOOPBACK + number);
}

/// Hands on what the server has sent a host, decoded where it is a packet.
using Take = std::function<void(const ENetEvent& event, const wire::Packet* packet)>;
void Serve(const transport::Host& host, const Take& take);

/// Hostile peers that call a room server from loopback addresses of their own, as a few machines
/// would, each doing what `act` says. They run on a thread of their own, call again whenever they
/// are cut off, and stop with the siege.
class Siege {
public:
    struct Peer {
        ENetPeer* peer = nullptr;
        PlayerId id = 0;  ///< Once welcomed.
        /// The last list the server sent it.
        std::vector<RoomInfo> rooms;
        /// In a room, as far as it knows.
        bool seated = false;
        transport::Clock::time_point nextTick{};
        int ticks = 0;
        /// For the act to pace itself by: the tick before which it has said enough.
        int quietUntil = 0;
        /// For the act: the tick until which it streams a car, once it has one.
        std::optional<int> streamsUntil;
    };
    /// Called for each event, and ten times a second for each welcomed peer with no packet.
    using Act = std::function<void(Peer& peer, const wire::Packet* packet)>;

    /// Addresses `firstAddress` to `firstAddress + addresses - 1`, `peers` each. Every peer greets
    /// as a game of `gameVersion` does.
    Siege(std::uint16_t port, int firstAddress, int addresses, int peers, std::string gameVersion,
          Act act);
    ~Siege();
    Siege(const Siege&) = delete;
    Siege& operator=(const Siege&) = delete;

    /// Peers that the server has welcomed, at this moment.
    int Welcomed() const { return welcomed_; }
    /// Times that the server has cut a peer off.
    int CutOff() const { return cutOff_; }

private:
    void Run(const std::stop_token& stop);
    void Take(const transport::Host& host, const ENetEvent& event, const wire::Packet* packet);

    ENetAddress server_;
    std::string gameVersion_;
    Act act_;
    std::vector<transport::Host> hosts_;
    std::unordered_map<ENetPeer*, Peer> peers_;
    std::atomic<int> welcomed_ = 0;
    std::atomic<int> cutOff_ = 0;
    std::jthread thread_;
};

// A chase game's part in its match, step by step, for peers that play it.

/// The start call, as the matchmaking screen makes it.
void CallStart(Siege::Peer& peer);
/// Creates the peer's car in the race's scene, well out of the way, to stream for `ticks`.
void StartStreaming(Siege::Peer& peer, int ticks);
/// On a tick before `streamsUntil`, streams the car that `StartStreaming` created, and is true;
/// false on a packet, or once that tick is past, or with no car.
bool Streams(Siege::Peer& peer, const wire::Packet* packet);

}  // namespace vandrell
