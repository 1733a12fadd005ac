#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>

#include "platform/net/net_behaviour.h"
#include "platform/net/protocol.h"

namespace vandrell {

/// The half of Network that keeps the objects of a room alike on all its peers: creation,
/// destruction, remote calls and states.
class SharedObjects {
public:
    SharedObjects(World& world, Network& network) : world_(world), network_(network) {}

    // From this peer.

    void Offer(std::string path, Template kind);
    Object& Create(std::string_view path, const Vec3& position,
                   const std::optional<Quat>& rotation);
    void Call(const NetIdentity& identity, CallTarget target, std::string_view name,
              CallArgument argument);
    void Enrol(NetIdentity& identity);
    void Withdraw(const NetIdentity& identity);
    /// Sends the states of this peer's objects, if a tick is due.
    void TickStates();

    // From the others.

    void Receive(const wire::Create& create);
    void Receive(const wire::Destroy& destroy);
    void Receive(const wire::Call& call);
    void Receive(const wire::States& states);
    /// Goes through what came for another scene, once the scene has changed.
    void ReleaseHeld();
    void RemoveAllOf(PlayerId owner);
    void ForgetRoom();
    std::size_t CountOf(PlayerId owner) const;
    PlayerId Caller() const { return caller_; }
    std::optional<std::chrono::steady_clock::time_point> StatesCameFrom(PlayerId owner) const;

private:
    using Held = std::variant<wire::Create, wire::Call>;
    struct Offered {
        std::string scene;
        Template kind;
    };

    const Template* FindTemplate(std::string_view path) const;
    Object* FindObject(NetId id) const;
    void Hold(Held packet);
    void Run(Object& object, const wire::Call& call);

    World& world_;
    Network& network_;
    std::map<std::string, Offered, std::less<>> templates_;
    std::map<NetId, Ref<NetIdentity>> identities_;
    /// The serials of this peer's objects that the room has been told of.
    std::vector<std::uint32_t> published_;
    std::uint32_t nextSerial_ = 1;
    std::deque<Held> held_;
    std::string heldIn_;
    PlayerId caller_ = 0;
    std::chrono::steady_clock::time_point lastTick_;
    /// Of states, empty or not.
    std::chrono::steady_clock::time_point lastSent_;
    /// When the others' last states of any object came, by owner.
    std::map<PlayerId, std::chrono::steady_clock::time_point> statesCame_;
};

}  // namespace vandrell
