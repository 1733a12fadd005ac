#pragma once

#include <span>

#include "platform/net/room.h"

/// The packets between a game and the room server. docs/online.md tells the conversation.
namespace vandrell::wire {

/// Raise it with any change to the packets.
inline constexpr std::uint32_t kProtocolVersion = 6;

/// Why the server hangs up, in the number that ENet's own disconnect carries. No packet is needed
/// to read it, so every version of the game understands every version of the server: never
/// renumber these, only add to them.
enum class Farewell : std::uint32_t {
    kNone = 0,
    /// The game greeted with another protocol version. The server of version 2 and before said
    /// nothing, and hung up before its Welcome.
    kOtherProtocol = 1,
    /// Its address already holds as many players as the server lets one address have.
    kAddressFull = 2,
    /// The server is stopping. Another may soon take its place.
    kStopping = 3,
    /// The player broke a rule, or did not greet in time, as a game on a bad line may not.
    kDropped = 4,
};

// The decoder refuses whatever is longer, larger or more than this.
inline constexpr std::size_t kMaxPacketBytes = 4096;
inline constexpr std::size_t kMaxNameBytes = 32;
inline constexpr std::size_t kMaxPathBytes = 64;
inline constexpr std::size_t kMaxKeyBytes = 16;
inline constexpr std::size_t kMaxProperties = 4;
inline constexpr std::size_t kMaxListedRooms = 16;
inline constexpr std::size_t kMaxRoomPlayers = 8;
inline constexpr std::size_t kMaxStateValues = 4;
/// Few enough that the game's states fit one datagram, which is never split or sent again.
inline constexpr std::size_t kMaxStatesPerPacket = 20;
/// Units, or units a second. Far beyond any race, and small enough to do sums with.
inline constexpr double kMaxCoordinate = 1e7;

/// Of each player, at one time.
inline constexpr std::size_t kMaxObjects = 128;

// From a game to the server.

struct Hello {
    std::uint32_t protocol = kProtocolVersion;
    /// Only games with the same text see each other's rooms.
    std::string gameVersion;
    std::string playerName;
};
struct JoinLobby {};
struct LeaveLobby {};
struct CreateRoom {
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
};
struct JoinRandomRoom {};
struct LeaveRoom {};

// From the server to a game.

struct Welcome {
    PlayerId player = 0;
};
struct RoomList {
    /// The answer to JoinLobby, as against a later change.
    bool first = false;
    std::vector<RoomInfo> rooms;
};
struct Joined {
    bool created = false;
    RoomInfo room;
    /// In order of arrival. The first is the master.
    std::vector<RoomPlayer> players;
};
struct JoinRefused {
    enum class Reason : std::uint8_t {
        /// The room is full, closed, gone, or of another version.
        kNoSuchRoom,
        /// The server holds as many rooms as it can.
        kServerFull,
        /// The address of the one who asked already holds its share of open rooms.
        kAddressHoldsRooms,
        /// A match given to that address was not started, so for a while it may not take another.
        kAddressBarred,
        /// A match has just been made in the room that the player is in.
        kMatchMade,
        /// The address has been given as many matches with strangers as it may be for a while.
        kAddressRacedOften,
        /// The address let a match fall through not long ago, and the room is so new that others
        /// may take it first.
        kAddressWaitsItsTurn,
    };
    static constexpr auto kLastReason = Reason::kAddressWaitsItsTurn;

    bool random = false;
    Reason reason = Reason::kNoSuchRoom;
    /// With kAddressBarred: how long the bar has yet to run, in minutes, rounded up.
    std::uint8_t minutes = 0;
};
struct PlayerJoined {
    RoomPlayer player;
};
struct PlayerLeft {
    PlayerId player = 0;
};
/// The player's address let a match fall through, and is barred: the player's open room has left
/// the list, or the player left a match itself, or the server has put it out of its room.
struct Barred {
    bool putOut = false;
    /// How long the bar has yet to run, rounded up.
    std::uint8_t minutes = 0;
};

// From a game, through the server, to its room.

struct CloseRoom {};
struct SetProperties {
    PlayerId player = 0;
    Properties properties;
};
struct Create {
    NetId id;
    /// The sender's scene. A peer that is not there yet keeps the packet until it is.
    std::string scene;
    std::string path;
    Vec3 position{0};
    Quat rotation = kNoRotation;
};
struct Destroy {
    NetId id;
};
struct Call {
    PlayerId sender = 0;
    NetId target;
    std::string scene;
    std::string name;
    CallArgument argument;
};
struct ObjectState {
    std::uint32_t serial = 0;
    NetState values;
};
/// The only packet that may be lost.
struct States {
    PlayerId owner = 0;
    std::vector<ObjectState> objects;
};

/// A packet's first byte is its place in this list, so add new ones at the end.
using Packet =
    std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom,
                 Welcome, RoomList, Joined, JoinRefused, PlayerJoined, PlayerLeft, CloseRoom,
                 SetProperties, Create, Destroy, Call, States, Barred>;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Packet& packet);
/// Nothing unless the bytes are exactly one packet, with every length, number and text in bounds.
std::optional<Packet> Decode(std::span<const std::uint8_t> bytes);

/// Well-formed UTF-8 without control characters, so safe to show and to log.
bool IsCleanText(std::string_view text);
/// The longest beginning of `text` that is clean and fits `maxBytes`.
std::string CleanStart(std::string_view text, std::size_t maxBytes);

}  // namespace vandrell::wire
