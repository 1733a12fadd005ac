#pragma once

#include "platform/base/random.h"

// The road runs along z and the player drives toward -z, so "ahead" is a smaller z. Seen from
// behind, +x is on the left.
namespace vandrell {

enum class Lane { Left = 0, Right = 1 };

// How far from the middle of the road the lanes' centres lie.
inline constexpr double kRoadLane = 2.1;
inline constexpr double kTruckLane = 2.5;
inline constexpr double kPlayerBoatLane = 3.1;
inline constexpr double kWideLane = 3.5;  ///< Vessels, and heavy traffic under the helicopter.
inline constexpr double kRoadside = 6.565;

constexpr double LaneX(Lane lane, double offset = kRoadLane) {
    return lane == Lane::Left ? offset : -offset;
}
constexpr Lane Other(Lane lane) {
    return lane == Lane::Left ? Lane::Right : Lane::Left;
}
constexpr Lane LaneAt(double x) {
    return x > 0 ? Lane::Left : Lane::Right;
}
inline Lane DrawLane(Random& chance) {
    return chance.Int(0, 10) < 5 ? Lane::Right : Lane::Left;
}

}  // namespace vandrell
