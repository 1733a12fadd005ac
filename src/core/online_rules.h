#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "platform/net/room.h"

/// What a peer may do in a room. The server drops one that tries anything else.
namespace vandrell {

/// Every template that may be created over the network has a path that begins so.
inline constexpr std::string_view kNetTemplateFolder = "PhotonVehicles/";

struct RemoteCallRule {
    enum class Takes { Nothing, Index, CarTag };

    std::string_view name;
    Takes takes;
    bool masterOnly = false;
};

/// An index is a civilian car's number or a track's.
inline constexpr int kLargestCallIndex = kCivilianCarModels;

inline constexpr std::array kRemoteCallRules{
    RemoteCallRule{msg::UpdateTrack.name, RemoteCallRule::Takes::Index},
    RemoteCallRule{msg::LoadRace.name, RemoteCallRule::Takes::Nothing, true},
    RemoteCallRule{msg::EndPhotonGame.name, RemoteCallRule::Takes::CarTag},
    RemoteCallRule{msg::EndPhotonGame50km.name, RemoteCallRule::Takes::CarTag},
    RemoteCallRule{msg::EndPhotonGamePlayerCollision.name, RemoteCallRule::Takes::CarTag},
};

/// The call with which each side of a chase starts its match, as the other game acts on it: the
/// matchmaking screen makes it to the same screen of the other game, which runs it only there. The
/// server judges the matches of this game version alone, and knows its start by nothing else.
struct MatchStartRule {
    std::string_view gameVersion;
    std::string_view call;
    std::string_view scene;
    /// The screen's own network identity, which the scene gives it.
    NetId target;
};

inline constexpr MatchStartRule kChaseStart{
    "Corvantis V2.6", msg::UpdateTrack.name, screen::Sellect2Photon, {.owner = 0, .serial = 1}};

/// A chase in which no state of the rival's car has come for this long ends with no result. The
/// server takes a car that stops so early in a match for one that walked out, and judges it
/// sooner, so that the game left behind, which then leaves too, is never the one that pays.
inline constexpr std::chrono::milliseconds kRivalSilence{4000};

}  // namespace vandrell
