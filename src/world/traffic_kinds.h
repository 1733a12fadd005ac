#pragma once

#include "world/damage.h"
#include "world/road_rules.h"

// The kinds of traffic differ by a row of this table, not by a copy of the code.
namespace vandrell {

/// What the traffic of one kind of level has in common.
struct Route {
    /// Traffic meets the player at the player's speed divided by this.
    ByState<double> speedrate;
    /// How far behind the player it counts as passed.
    double passedAt = 15;
    KnockStyle knock;
    /// It becomes a trigger while the player is invisible.
    bool heedsInvisibility = false;
};

inline constexpr KnockStyle kRoadKnock{.keepsHeight = true, .turnsTrigger = true};
inline constexpr KnockStyle kWaterKnock{.dents = false};

inline constexpr Route kCarRoute{
    .speedrate = {1, 4, {5, 4, 3, 2}, 5}, .knock = kRoadKnock, .heedsInvisibility = true};
inline constexpr Route kHeliRoute{
    .speedrate = {13, 3, {2, 1.5, 1}, 5}, .passedAt = 10, .knock = kRoadKnock};
inline constexpr Route kBoatRoute{.speedrate = {37, 3, {5, 4, 3}, 5}, .knock = kWaterKnock};

/// Only a car can be the suspect. Barges count as buses and working boats as trucks.
enum class TrafficRole { Car, Truck, Bus };

enum class TrafficPaint {
    Fixed,    ///< It keeps the skin it was built with.
    Palette,  ///< One of twelve skins, drawn at each placement.
    Tint,     ///< One of eleven colours, drawn at each placement.
};

enum class UnderFire {
    Unharmed,
    LosesHealth,  ///< Shots wear down 100 points of health.
    CountsHits,   ///< Shots count up to eight hits, at a rate that depends on the level.
};

/// How the chosen suspect gets away.
struct Flight {
    /// Without speed-ups it flees at (speedrate - lag) / speedrate of the player's speed.
    double lag = 0;
    /// It idles along, and dashes off when the player comes near.
    bool speedsUp = false;
    Vec3 camera = kSuspectCameraOffset;
};

/// What the suspect's wreck does.
struct SuspectEnd {
    /// The wreck is a trigger even where the knock itself would leave it solid.
    bool drivenThrough = false;
    bool hidesArrow = false;
    double tumble = 0;  ///< Degrees a second about the world's x axis.
    /// Game seconds from its smash to its removal, in place of the knock's own timer.
    std::optional<double> goneAfterSmash;
};

/// What happens when a traffic car runs into it.
struct PileUp {
    bool retags = true;
    bool reskins = true;
};

struct TrafficKind {
    Route route;
    TrafficRole role = TrafficRole::Car;
    double lane = kRoadLane;
    double rideHeight = 0;
    WreckSlide slide;
    TrafficPaint paint = TrafficPaint::Fixed;
    UnderFire underFire = UnderFire::Unharmed;
    int bulletHarm = 0, rocketHarm = 0;  ///< Points of health.
    Flight flight;
    SuspectEnd end;
    PileUp pileUp;
    /// A smash pays, and brings on the next suspect.
    bool scores = true;
    /// It asks for its replacement with itself as the argument.
    bool namesItself = false;
};

inline constexpr double kCarRideHeight = 0.004861474;
inline constexpr double kTruckRideHeight = 0.03054357;
inline constexpr double kBusRideHeight = 0.03298569;
// The road under the helicopter lies lower than the others.
inline constexpr double kHeliCarRideHeight = -0.95;
inline constexpr double kHeliHeavyRideHeight = -0.8002403;

inline constexpr WreckSlide kCarSlide{7, 0.1};
inline constexpr WreckSlide kHeavySlide{11, 0.01};

namespace traffic_kind {

inline constexpr TrafficKind kRoadCar{.route = kCarRoute,
                                      .rideHeight = kCarRideHeight,
                                      .slide = kCarSlide,
                                      .paint = TrafficPaint::Palette,
                                      .underFire = UnderFire::LosesHealth,
                                      .bulletHarm = 30,
                                      .rocketHarm = 100,
                                      .flight = {.speedsUp = true},
                                      .end = {.drivenThrough = true, .goneAfterSmash = 3}};

inline constexpr TrafficKind kRoadTruck{.route = kCarRoute,
                                        .role = TrafficRole::Truck,
                                        .lane = kTruckLane,
                                        .rideHeight = kTruckRideHeight,
                                        .slide = kHeavySlide,
                                        .underFire = UnderFire::LosesHealth,
                                        .bulletHarm = 20,
                                        .rocketHarm = 50};

inline constexpr TrafficKind kRoadBus{.route = kCarRoute,
                                      .role = TrafficRole::Bus,
                                      .rideHeight = kBusRideHeight,
                                      .slide = kHeavySlide,
                                      .underFire = UnderFire::LosesHealth,
                                      .bulletHarm = 20,
                                      .rocketHarm = 50,
                                      .pileUp = {.reskins = false}};

inline constexpr TrafficKind kHeliCar{.route = kHeliRoute,
                                      .rideHeight = kHeliCarRideHeight,
                                      .slide = kCarSlide,
                                      .paint = TrafficPaint::Palette,
                                      .underFire = UnderFire::CountsHits,
                                      .flight = {.lag = 0.5},
                                      .end = {.hidesArrow = true, .tumble = 10}};

inline constexpr TrafficKind kHeliTruck{.route = kHeliRoute,
                                        .role = TrafficRole::Truck,
                                        .lane = kWideLane,
                                        .rideHeight = kHeliHeavyRideHeight,
                                        .slide = kHeavySlide,
                                        .scores = false};

inline constexpr TrafficKind kHeliBus{.route = kHeliRoute,
                                      .role = TrafficRole::Bus,
                                      .lane = kWideLane,
                                      .rideHeight = kHeliHeavyRideHeight,
                                      .slide = kHeavySlide,
                                      .pileUp = {.reskins = false},
                                      .scores = false};

inline constexpr TrafficKind kSpeedboat{.route = kBoatRoute,
                                        .lane = kWideLane,
                                        .rideHeight = kCarRideHeight,
                                        .paint = TrafficPaint::Tint,
                                        .flight = {.lag = 1, .camera = {0, 6.2, 13.65}},
                                        .end = {.drivenThrough = true, .hidesArrow = true}};

inline constexpr TrafficKind kWorkboat{.route = kBoatRoute,
                                       .role = TrafficRole::Truck,
                                       .lane = kWideLane,
                                       .rideHeight = kTruckRideHeight,
                                       .paint = TrafficPaint::Tint,
                                       .namesItself = true};

inline constexpr TrafficKind kBarge{.route = kBoatRoute,
                                    .role = TrafficRole::Bus,
                                    .lane = kWideLane,
                                    .rideHeight = kBusRideHeight,
                                    .paint = TrafficPaint::Tint,
                                    .pileUp = {.retags = false, .reskins = false},
                                    .namesItself = true};

}  // namespace traffic_kind
}  // namespace vandrell
