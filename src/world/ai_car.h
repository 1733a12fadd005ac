#pragma once

#include <array>
#include <vector>

#include "car/chassis.h"
#include "platform/render/particles.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// Drives itself round a loop of waypoints: it slows for bends, swerves round obstacles, and rights
/// itself when it has lain on its side or hung in the air too long.
class AICar_Script final : public Behaviour {
public:
    Chassis chassis;
    /// The loop is every object below this one, in order.
    Ref<Object> waypointContainer;
    int currentWaypoint = 0;
    double resetTime = 3;   ///< Seconds on its side before it is righted.
    double resetTime3 = 6;  ///< The same for seconds off the ground.
    /// Thrown up by sliding wheels on ground that is tagged as dusty.
    Ref<ParticleEmitter> groundDustEffect;

    // Obstacles are colliders of these layers in a sphere about a marker, usually ahead of the car.
    LayerMask LayersChecked;
    double _detectionRadius = 10;
    Ref<Object> ObstecleDetectionArea;

    Vec3 Target() const { return Owner().Position(); }

    const Operations& Answers() const override;
    void OnStart() override;
    void OnStep() override;

private:
    void Steer();
    /// A waypoint at the car's own height, in the car's own frame.
    Vec3 Relative(std::size_t waypoint) const;
    const Object* NearestObstacle() const;
    void WorkPedals();
    void TurnToward(const Quat& rotation);
    void WatchForTrouble();
    void ThrowDust();
    Sequence HandbrakeMe();
    void EndRace();
    void Detonate();

    std::vector<Ref<Object>> waypoints_;
    /// The steering that the present waypoint and the three after it ask for.
    std::array<double, 4> steers_{};
    double secondsRolled_ = 0;
    double secondsAirborne_ = 0;
};

/// An arrow that points from a car toward one of the AI cars.
class ShowDirection2 final : public Behaviour {
public:
    Ref<Object> car;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;

private:
    /// Picks another car if there is one and the present one is out of the race, and logs both.
    void Choose(std::string_view countLine, std::string_view choiceLine);

    Ref<AICar_Script> target_;
};

/// Marks an object whose children are waypoints, for a scene editor. It does nothing in play.
class DrawWaypointGizmos_Script final : public Behaviour {};

}  // namespace vandrell
