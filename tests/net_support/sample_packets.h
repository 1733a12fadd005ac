/*
 * Builds a list of packets of different kinds with fixed contents, which share one room, one
 * player and one rotation; `me` stands wherever a packet names its player.
 */
#pragma once

#include "platform/net/protocol.h"

namespace vandrell {

/// A well-formed packet of every kind, as player `me` would send or receive it.
inline std::vector<wire::Packet> SamplePackets(PlayerId me = 1) {
    using namespace wire;
    const Properties rating{{"car", 640}};
    // The name has three letters but takes four bytes in UTF-8.
    const RoomInfo room{"Zoë", true, 1, 2, rating};
    const RoomPlayer player{me, "Zoë", {{"car", 3}, {"spawn", 0}}};
    // Of unit length, as a rotation must be: four squares of 0.25 add up to 1.
    const Quat turned{0.5, 0.5, -0.5, 0.5};
    return {
        Hello{.gameVersion = "v1.0", .playerName = "Zoë"},
        JoinLobby{},
        LeaveLobby{},
        CreateRoom{{"Zoë", 2, rating, {"car"}}},
        JoinRoom{"Zoë"},
        JoinRandomRoom{},
        LeaveRoom{},
        Welcome{me},
        RoomList{true, {room, room}},
        Joined{true, room, {player}},
        JoinRefused{true},
        PlayerJoined{player},
        PlayerLeft{me},
        CloseRoom{},
        SetProperties{me, player.properties},
        Create{{me, 7}, "Race0", "PhotonVehicles/Car", {2.1, 0, -4000.25}, turned},
        Destroy{{me, 7}},
        Call{me, {0, 1}, "Race0", "EndPhotonGame", "Player"},
        States{me, {{7, {Vec3(1, 2, 3), turned, -5}}, {8, {}}}},
        Barred{true, 3},
    };
}

}  // namespace vandrell
