#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace vandrell {

/// Which of the world's axes a body may not move along, or turn about.
struct Freeze {
    bool x = false, y = false, z = false;
};
inline constexpr Freeze kFreezeAll{true, true, true};

/// Lets the simulation move an object, with the Collider on the same object as its shape. Any
/// field may be changed at any time, and so may the object's position. Bodies never sleep.
class Body final : public Component {
public:
    double mass = 1;  ///< kg
    bool useGravity = true;
    /// Moved by behaviours alone: it pushes other bodies and reports contacts, but never yields.
    bool kinematic = false;
    /// For shots. The body is a ball of its collider's radius that is swept along the path it took
    /// in each step, whether by velocity or by being placed. It reports a contact with each solid
    /// collider on the path, one a step, and passes through without pushing.
    bool swept = false;
    Freeze frozenPosition;
    Freeze frozenRotation;
    Vec3 velocity{0};         ///< units/s
    Vec3 angularVelocity{0};  ///< radians/s about the world's axes
    double drag = 0;          ///< share of the velocity lost per second
    double angularDrag = 0.05;
    /// In the object's own frame; the collider's centre when not set.
    std::optional<Vec3> centerOfMass;

    /// Newtons along the world's axes, acting through the next step.
    void AddForce(const Vec3& force) { force_ += force; }
    void AddForceAt(const Vec3& force, const Vec3& worldPoint);
    void AddTorque(const Vec3& torque) { torque_ += torque; }
    /// Changes the velocity at once, along the object's own axes.
    void AddLocalVelocity(const Vec3& change);
    void ReleaseConstraints() { frozenPosition = frozenRotation = {}; }

    Vec3 LocalCenterOfMass() const;
    Vec3 WorldCenterOfMass() const;

private:
    friend class Simulation;
    Vec3 force_{0};
    Vec3 torque_{0};
};

}  // namespace vandrell
