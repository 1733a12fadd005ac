#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math.h"

// What games and the server both know of rooms, players and the objects that they share.
namespace vandrell {

/// Given out by the server, from 1.
using PlayerId = std::uint32_t;
using Properties = std::map<std::string, int, std::less<>>;

inline std::optional<int> FindProperty(const Properties& properties, std::string_view key) {
    const auto found = properties.find(key);
    return found == properties.end() ? std::nullopt : std::optional(found->second);
}

struct RoomPlayer {
    PlayerId id = 0;
    std::string name;
    Properties properties;
};

struct RoomInfo {
    std::string name;
    bool open = true;
    int playerCount = 0;
    int maxPlayers = 0;
    /// In the lobby's list, only those that the creator chose to list.
    Properties properties;
};

struct RoomOptions {
    /// The server replaces one that is empty or taken.
    std::string name;
    int maxPlayers = 2;
    Properties properties;
    std::vector<std::string> listedProperties;
};

/// Names one object on every peer of a room.
struct NetId {
    PlayerId owner = 0;  ///< 0 for an object that comes with the scene.
    std::uint32_t serial = 0;

    friend auto operator<=>(const NetId&, const NetId&) = default;
};

/// What an object's owner says about it at one state tick.
using NetValue = std::variant<int, Vec3, Quat>;
using NetState = std::vector<NetValue>;

/// Takes a state apart. False, with nothing written, unless it holds exactly those types.
template <class... Values>
bool Unpack(const NetState& state, Values&... values) {
    std::size_t i = 0;
    if (state.size() != sizeof...(Values)) return false;
    if (!(std::holds_alternative<Values>(state[i++]) && ...)) return false;
    i = 0;
    ((values = std::get<Values>(state[i++])), ...);
    return true;
}

/// The argument of a remote call.
using CallArgument = std::variant<std::monostate, int, std::string>;

}  // namespace vandrell
