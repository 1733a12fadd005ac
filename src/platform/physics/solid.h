#pragma once

#include <LinearMath/btTransform.h>

#include <optional>

#include "platform/physics/physics.h"

// Private to the physics folder: colliders as plain geometry.
namespace vandrell {

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

/// A collider where it is in the world right now.
struct Solid {
    explicit Solid(const Collider& collider);

    /// Thickens it by `margin` on every side.
    Solid& Grow(double margin);
    /// 0 for a point inside.
    double DistanceTo(const Vec3& point) const;
    /// Where a ray with a unit direction enters it; a ray that starts inside enters at once.
    std::optional<RayHit> Entry(const Vec3& origin, const Vec3& direction, double length) const;

    Object* object;
    bool sphere;
    Vec3 center;
    Quat rotation;
    Vec3 half;  ///< Half extents; a sphere's radius in all three.
};

}  // namespace vandrell
