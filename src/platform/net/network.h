#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/net/net_behaviour.h"
#include "platform/net/protocol.h"

namespace vandrell {

class Link;
class ServerFinder;
class SharedObjects;

/// The room service. Nothing here waits: requests go out on a thread, and their answers come as
/// NetBehaviour events. Until Connect() it opens no port and starts no thread.
class Network final : public Service {
public:
    Network(World& world, std::shared_ptr<ServerFinder> server);
    ~Network() override;

    // The connection.

    /// Only games with the same version text meet. Answered by OnConnected, or by OnConnectFailed
    /// two seconds later. Does nothing while a connection stands or is being made. A call starts
    /// no sooner than two seconds after the last one began, however that one ended, so that a
    /// server which hangs up at once, or which this game hangs up on, is not called in a loop.
    void Connect(std::string_view gameVersion);
    /// Also gives up an attempt, or one that waits for its turn. No event follows.
    void Disconnect();
    /// Leaves the lobby and the room, and disconnects. `why`, the player's own words, is kept for
    /// the screen that comes next.
    void HangUp(std::string why = {});
    /// Why the game last hung up, once; empty when it did not say.
    std::string TakeWhyHungUp() { return std::exchange(whyHungUp_, {}); }
    bool IsConnected() const { return localPlayer_ != 0; }
    /// The last connection broke, as against being closed or never made.
    bool WasLost() const { return lost_; }
    /// Why the server turned the last attempt away, if it said. A server of another protocol
    /// version that hangs up before its welcome without a word reads as kOtherProtocol.
    wire::Farewell TurnedAway() const { return turnedAway_; }
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    /// What the calls are spaced by: the wall clock, unless a test brings a clock of its own.
    void TellTimeBy(Clock clock) { clock_ = std::move(clock); }
    /// Takes effect at the next Connect(). A long name is cut short.
    void SetPlayerName(std::string_view name);
    const std::string& PlayerName() const { return playerName_; }

    // The lobby.

    void JoinLobby();
    void LeaveLobby();
    bool InLobby() const { return inLobby_; }
    /// The rooms of others, kept up to date: first those that can be joined, newest first.
    std::vector<RoomInfo> Rooms() const;

    // Rooms. A player who waits alone in an open room may create or join another one, and so
    // gives that room up.

    void CreateRoom(RoomOptions options);
    void JoinRoom(std::string_view name);
    void JoinRandomRoom();
    /// Lets nobody else in. The room stays in the lobby's list.
    void CloseRoom();
    void LeaveRoom();
    bool InRoom() const { return !players_.empty(); }
    /// In order of arrival; empty outside a room.
    const std::vector<RoomPlayer>& Players() const { return players_; }
    PlayerId LocalPlayer() const { return localPlayer_; }
    /// The master is the player who has been in the room longest: its creator, until they leave.
    bool IsMaster() const { return InRoom() && players_.front().id == localPlayer_; }
    /// Adds to a player's properties; only the master may set another's. They change, here too,
    /// when OnPlayerChanged comes.
    void SetProperties(PlayerId player, Properties properties);

    // Things that the room shares.

    /// Loads a scene without leaving the room. Events wait until it has started, and so does
    /// whatever a quicker peer has already done in it.
    void LoadScene(std::string_view name);
    /// Lets the peers create that template in the present scene.
    void Offer(std::string path, Template kind);
    /// Creates an offered template here, and a copy on every other peer. All objects are in the
    /// one interest group, 0, which is the whole room.
    Object& Create(std::string_view path, const Vec3& position,
                   const std::optional<Quat>& rotation = {});
    /// False while this peer has as many objects as a room lets it share.
    bool MayCreate() const;
    /// Removes one of this peer's own objects, with its copies.
    void Destroy(Object& object);
    /// When the last states of another player's objects came, by the wall clock, in this room:
    /// also those of objects whose creation waits for a scene that this peer has yet to load.
    /// Nothing before the first.
    std::optional<std::chrono::steady_clock::time_point> StatesCameFrom(PlayerId player) const;
    /// Why the last request for a room was refused, or the address barred; OnRoomRefused,
    /// OnPutOutOfRoom and OnRoomUnlisted tell when.
    const wire::JoinRefused& RoomRefusal() const { return roomRefusal_; }
    /// Inside a remote call: it came from the master.
    bool CallerIsMaster() const;

    void BeginFrame() override;
    void EndFrame() override;
    void Quit() override { Disconnect(); }

private:
    friend class NetBehaviour;
    friend class NetIdentity;
    friend class SharedObjects;

    bool MayCallNow() const;
    void Call(std::string gameVersion);
    void Send(wire::Packet packet);
    void AskForRoom(wire::Packet request);
    void Announce(const std::function<void(NetBehaviour&)>& event);
    void ForgetRoom();
    void LinkEnded();
    RoomPlayer* FindPlayer(PlayerId id);
    bool IsOtherPlayer(PlayerId id);

    // Each is false for a packet that an honest server would not have sent.
    bool Handle(const wire::Welcome& welcome);
    bool Handle(const wire::RoomList& list);
    bool Handle(const wire::Joined& joined);
    bool Handle(const wire::JoinRefused& refused);
    bool Handle(const wire::PlayerJoined& joined);
    bool Handle(const wire::PlayerLeft& left);
    bool Handle(const wire::Barred& barred);
    bool Handle(const wire::SetProperties& set);
    template <class Other>
    bool Handle(const Other& packet);

    World& world_;
    std::shared_ptr<ServerFinder> server_;
    std::unique_ptr<SharedObjects> objects_;
    std::unique_ptr<Link> link_;
    /// Closed links whose threads are still saying farewell.
    std::vector<std::unique_ptr<Link>> parting_;

    Clock clock_ = [] { return std::chrono::steady_clock::now(); };
    /// When the last call began.
    std::optional<std::chrono::steady_clock::time_point> lastCall_;
    /// The version of a call that waits for its turn.
    std::optional<std::string> dueCall_;
    static constexpr std::chrono::seconds kCallGap{2};

    std::string playerName_;
    std::string whyHungUp_;
    PlayerId localPlayer_ = 0;
    bool lost_ = false;
    wire::Farewell turnedAway_ = wire::Farewell::kNone;
    /// Attempts in a row that the server hung up before its Welcome, saying nothing.
    int silentHangUps_ = 0;
    static constexpr int kSilentHangUpsOfAnotherVersion = 3;
    bool wantsLobby_ = false;
    bool inLobby_ = false;
    bool backFromRoom_ = false;
    std::vector<RoomInfo> rooms_;
    wire::JoinRefused roomRefusal_;
    std::string roomName_;
    std::vector<RoomPlayer> players_;
};

}  // namespace vandrell
