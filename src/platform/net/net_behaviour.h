#pragma once

#include "platform/net/room.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/stand_in.h"

namespace vandrell {

class Network;

/// Makes its object the same one on every peer of a room, so that it can take remote calls.
/// Network::Create adds one; a scene adds its own to the objects that come with it.
class NetIdentity final : public Component, public StandIn {
public:
    /// For an object of the scene: owner 0, and a serial that is unique in that scene.
    NetId id{.owner = 0, .serial = 1};

    /// This peer created the object. Every other peer holds a copy, moved by its states.
    bool IsMine() const { return mine_; }
    /// A copy whose owner has sent it no state for a while, or none since it was made. Never what
    /// this peer owns, nor an object of a scene, which nobody streams.
    bool IsGone() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class SharedObjects;
    bool mine_ = false;
    double heardAt_ = 0;  ///< Game time.
};

enum class CallTarget { Others, All };

/// The behaviour base for whatever takes part in an online game. Events come at the start of a
/// frame, to the behaviours of active objects.
class NetBehaviour : public Behaviour {
public:
    /// What another peer may call by name. Nothing in Answers() can be reached from outside.
    virtual const Operations& RemoteCalls() const;

    /// The server has greeted this game, or has it back after it left a room.
    virtual void OnConnected() {}
    virtual void OnConnectFailed() {}
    /// A standing connection broke. In a room, every other player is then reported to have left.
    virtual void OnConnectionLost() {}
    /// Network::Rooms() is filled by now.
    virtual void OnLobbyJoined() {}
    /// The server has sent the lobby's list again, as it does whenever it changes.
    virtual void OnRoomListChanged() {}
    /// Followed by OnRoomJoined.
    virtual void OnRoomCreated() {}
    virtual void OnRoomJoined() {}
    virtual void OnRandomJoinFailed() {}
    /// The server would not let this peer create or join the room that it asked for, or its
    /// address was barred when it had just left a match. Network::RoomRefusal() says why.
    virtual void OnRoomRefused() {}
    /// The server has put this peer out of its room, as its address is barred.
    /// Network::RoomRefusal() says for how long.
    virtual void OnPutOutOfRoom() {}
    /// This peer's address is barred, and its room has left the list for as long.
    virtual void OnRoomUnlisted() {}
    virtual void OnPlayerJoined(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerLeft(const RoomPlayer& /*player*/) {}
    virtual void OnPlayerChanged(const RoomPlayer& /*player*/) {}

    /// Asked of the owner at each state tick. The object's first behaviour that answers with any
    /// values is the one that is streamed.
    virtual NetState WriteState() const { return {}; }
    /// On a copy. The values come from a stranger: take them with Unpack().
    virtual void ReadState(const NetState& /*state*/) {}

protected:
    Network& Net() const;
    /// False on a copy, and on an object that was not created through the network.
    bool IsOwnedHere() const;

    /// Calls the operation on this object's counterparts. With `All` it also runs here, at once.
    void CallRemote(CallTarget target, Message<> call) { CallByName(target, call.name, {}); }
    template <class Arg>
    void CallRemote(CallTarget target, Message<Arg> call, std::type_identity_t<Arg> argument) {
        CallByName(target, call.name, std::move(argument));
    }

private:
    void CallByName(CallTarget target, std::string_view name, CallArgument argument);
};

}  // namespace vandrell
