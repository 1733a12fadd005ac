#pragma once

#include <array>
#include <string_view>

#include "core/messages.h"
#include "core/progress.h"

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

}  // namespace vandrell
