#pragma once

#include "platform/scene/object.h"

namespace vandrell {

class WheelCollider;

struct Suspension {
    double radius = 0.5;
    double distance = 0.1;  ///< Of travel.
    double spring = 2000;   ///< N per unit
    double damper = 1000;   ///< N per unit/s
};

/// One wheel of a car: what is seen, and what stands on the road.
struct WheelData {
    double rotation = 0;  ///< Of the graphic about its axle, 0 to 360 degrees.
    Ref<WheelCollider> coll;
    Ref<Object> graphic;
    double maxSteerAngle = 0;  ///< Degrees at full lock.
    Quat originalRotation = kNoRotation;

    /// Puts a collider on a new child of `car`, where the graphic is. A missing graphic is logged,
    /// and gives a wheel that never touches the ground.
    static WheelData Mount(Object& car, const Ref<Object>& graphic, const Suspension& suspension);
    /// Turns the graphic on about its axle, backward at a negative `rpm`, and aims it by the
    /// steering (-1 to 1).
    void Roll(double rpm, double seconds, double steer);
    bool IsGrounded() const;
};

}  // namespace vandrell
