#pragma once

#include <optional>

#include "core/lanes.h"

namespace vandrell {

/// Which side stops being solid while the player is invisible.
enum class Ghost { Traffic, Vehicle };

/// The ways in which the four vehicles' levels differ.
struct VehicleRules {
    double lane = kRoadLane;  ///< Of the vehicle, its pickups and the cars it places.
    bool placesTraffic = true;
    double heavyLane = kWideLane;  ///< Of the buses and trucks it places.
    double chainStart = 220;       ///< The z from which new traffic is chained ahead.
    double pickupHeight = 1;
    double pickupLead = 150;  ///< Pickups are laid out from this far ahead.
    bool hasYield = true;
    bool yieldPausesCoins = true;
    double yieldRayHeight = 1;
    /// Of a rising amount; the vehicle's own height when not set.
    std::optional<double> popupHeight;
    Ghost ghost = Ghost::Vehicle;
    /// The tutorials count as seen when the first opens. If not, the vehicle says when they do.
    bool tutorialsSeenAtOnce = true;
};

inline constexpr VehicleRules kCarRules{.heavyLane = kRoadLane,
                                        .popupHeight = 5,
                                        .ghost = Ghost::Traffic,
                                        .tutorialsSeenAtOnce = false};
inline constexpr VehicleRules kBoatRules{.lane = kPlayerBoatLane, .chainStart = 33};
inline constexpr VehicleRules kBikeRules{.placesTraffic = false, .hasYield = false};
inline constexpr VehicleRules kHeliRules{
    .pickupHeight = 8.582615, .pickupLead = 250, .yieldPausesCoins = false, .yieldRayHeight = 0};

}  // namespace vandrell
