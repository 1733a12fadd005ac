#pragma once

#include <optional>

#include "platform/physics/physics.h"

namespace vandrell {

/// A sprung wheel on a child of an object with a Body. It stands on solid colliders that have no
/// Body, and rolls freely. Its centre hangs up to `suspensionDistance` below its object and meets
/// a hard stop at the object's own position, so an overloaded car stands `radius` above the ground.
class WheelCollider final : public Component {
public:
    double radius = 0.5;
    double suspensionDistance = 0.1;
    double spring = 0;  ///< N per unit of compression
    double damper = 0;  ///< N per unit/s
    /// Grip against sliding along the axle, as a share of the load; 0 switches it off.
    double sidewaysStiffness = 1;

    bool IsGrounded() const { return ground_.has_value(); }
    /// What it stood on in the last step.
    const std::optional<RayHit>& Ground() const { return ground_; }

private:
    friend class Simulation;
    std::optional<RayHit> ground_;
};

}  // namespace vandrell
