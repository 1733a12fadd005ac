/*
 * Keeps many ENet peers connected to one server from several loopback addresses, and lets a
 * callback decide what each of them says. One thread polls the hosts, updates what each peer knows
 * from the packets it gets, and then calls the act, with the packet or, on a tick, with null. That
 * thread alone uses hosts_ and peers_ while it runs, so they need no lock; other threads read just
 * the two atomic counts. The functions at the end are steps that an act can take.
 */
#include "net_support/siege.h"

#include "core/online_rules.h"
#include "core/screens.h"

namespace vandrell {

using namespace std::chrono_literals;

void Serve(const transport::Host& host, const Take& take) {
    for (ENetEvent event; enet_host_service(host.get(), &event, 0) > 0;) {
        std::optional<wire::Packet> packet;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            const transport::Received bytes = transport::Take(event);
            packet = wire::Decode({bytes->data, bytes->dataLength});
        }
        // The packet lives for this one call, so `take` must copy what it wants to keep.
        take(event, packet ? &*packet : nullptr);
    }
}

Siege::Siege(std::uint16_t port, int firstAddress, int addresses, int peers,
             std::string gameVersion, Act act)
    : server_(*transport::Resolve({"127.0.0.1", port})),
      gameVersion_(std::move(gameVersion)),
      act_(std::move(act)) {
    for (int number = firstAddress; number < firstAddress + addresses; ++number) {
        const ENetAddress own{.host = LoopbackHost(number), .port = 0};
        transport::Host& host = hosts_.emplace_back(transport::MakeHost(&own, peers));
        for (int i = 0; i < peers; ++i) {
            enet_host_connect(host.get(), &server_, transport::kChannelCount, 0);
        }
    }
    // Started last, once all hosts exist: from here on they belong to the thread.
    thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

Siege::~Siege() {
    thread_.request_stop();
    thread_.join();
    // The thread has been joined, so peers_ is free to use here. This kind of disconnect raises no
    // local event, so it neither counts as a cut nor leads to a new call.
    for (auto& [peer, each] : peers_) enet_peer_disconnect_now(peer, 0);
    for (const transport::Host& host : hosts_) enet_host_flush(host.get());
}

void Siege::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        for (const transport::Host& host : hosts_) {
            Serve(host, [&](const ENetEvent& event, const wire::Packet* packet) {
                Take(host, event, packet);
            });
        }
        const auto now = transport::Clock::now();
        for (auto& [peer, each] : peers_) {
            if (each.id == 0 || now < each.nextTick) continue;
            // Counted from now, not from the last due time, so a late pass does not lead to a
            // burst of ticks. A new peer's nextTick is long past, so its first tick comes at once
            // after the welcome.
            each.nextTick = now + 100ms;
            ++each.ticks;
            act_(each, nullptr);
        }
        std::this_thread::sleep_for(1ms);
    }
}

void Siege::Take(const transport::Host& host, const ENetEvent& event, const wire::Packet* packet) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        // ENet reuses its peer slots, so a new connection must start from a fresh record.
        peers_[event.peer] = {.peer = event.peer};
        transport::Send(*event.peer, wire::Hello{.gameVersion = gameVersion_});
    } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        // A call that never got through also ends in this event, but has no record: it is not
        // counted, yet it is made again below.
        if (const auto gone = peers_.find(event.peer); gone != peers_.end()) {
            welcomed_ -= gone->second.id != 0;
            peers_.erase(gone);
            ++cutOff_;
        }
        enet_host_connect(host.get(), &server_, transport::kChannelCount, 0);
    } else if (packet) {
        Peer& peer = peers_[event.peer];
        if (const auto* welcome = std::get_if<wire::Welcome>(packet)) {
            peer.id = welcome->player;
            ++welcomed_;
        }
        if (const auto* list = std::get_if<wire::RoomList>(packet)) peer.rooms = list->rooms;
        if (std::holds_alternative<wire::Joined>(*packet)) peer.seated = true;
        if (std::holds_alternative<wire::PlayerLeft>(*packet)) peer.seated = false;
        if (const auto* barred = std::get_if<wire::Barred>(packet); barred && barred->putOut) {
            peer.seated = false;
        }
        // Last, so that the act sees the peer as this packet has left it.
        act_(peer, packet);
    }
}

namespace {
const Vec3 kAside(500, 0, 0);
}  // namespace

void CallStart(Siege::Peer& peer) {
    transport::Send(*peer.peer,
                    wire::Call{peer.id, kChaseStart.target, std::string(kChaseStart.scene),
                               std::string(kChaseStart.call), 1});
}

void StartStreaming(Siege::Peer& peer, int ticks) {
    transport::Send(
        *peer.peer,
        wire::Create{
            {peer.id, 1}, std::string(screen::Scene01Photon), "PhotonVehicles/PlayerCar", kAside});
    // Called on tick 12 with 50, this sets 62: the ticks from 13 to 61 still stream, about five
    // seconds.
    peer.streamsUntil = peer.ticks + ticks;
}

bool Streams(Siege::Peer& peer, const wire::Packet* packet) {
    if (packet || !peer.streamsUntil || peer.ticks >= *peer.streamsUntil) return false;
    // Object 1 is the number that StartStreaming gave the car, and the place is the one where it
    // was created.
    transport::Send(*peer.peer, wire::States{peer.id, {{1, {kAside, Vec3(0)}}}});
    return true;
}

}  // namespace vandrell
