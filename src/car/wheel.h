#pragma once

#include <array>

#include "platform/scene/object.h"

namespace vandrell {

class WheelCollider;

struct Suspension {
    double radius = 0.5;
    double distance = 0.1;  ///< Of travel.
    double spring = 2000;   ///< N per unit
    double damper = 1000;   ///< N per unit/s
};

/// Which of a car's wheels steer, drive and hold with the handbrake.
struct WheelFit {
    double maxSteerAngle = 0;  ///< Degrees at full lock.
    bool powered = false;
    bool handbraked = false;
};
/// Front left, front right, back left, back right.
using WheelFits = std::array<WheelFit, 4>;

/// One wheel of a car: what is seen, and what stands on the road.
struct WheelData {
    double rotation = 0;  ///< Of the graphic about its axle, 0 to 360 degrees.
    Ref<WheelCollider> coll;
    Ref<Object> graphic;
    double maxSteerAngle = 0;  ///< Degrees at full lock.
    int lastSkidMark = -1;     ///< -1: none. Wheels leave no marks of their own.
    bool powered = false;      ///< The engine drives it.
    bool handbraked = false;   ///< The handbrake holds it.
    Quat originalRotation = kNoRotation;

    /// Puts a collider on a new child of `car`, where the graphic is. A missing graphic is logged,
    /// and gives a wheel that never touches the ground.
    static WheelData Mount(Object& car, const Ref<Object>& graphic, const Suspension& suspension,
                           const WheelFit& fit);
    /// Turns the graphic on about its axle, backward at a negative `rpm`, and aims it by the
    /// steering (-1 to 1).
    void Roll(double rpm, double seconds, double steer);
    bool IsGrounded() const;
};

// The AI car's and the online rival's wheels are this same record; their own names stay with it.
using WheelData2 = WheelData;
using WheelDataMPEnemy = WheelData;

}  // namespace vandrell
