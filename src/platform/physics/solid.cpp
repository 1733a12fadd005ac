/*
 * Places a collider in the world as a sphere or a turned box, and measures points and rays against
 * it. The constructor reads the object's pose once, so a Solid does not follow later movement.
 * Entry leans on DistanceTo to settle the far and inside cases before it solves for the surface.
 */
#include "platform/physics/solid.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "platform/scene/object.h"

namespace vandrell {

Solid::Solid(const Collider& collider)
    : object(&collider.Owner()), sphere(collider.shape == Collider::Shape::Sphere) {
    const Pose pose = object->WorldPose();
    const Vec3 scale = glm::abs(pose.scale);
    center = pose.ToWorld(collider.center);
    rotation = pose.rotation;
    // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 3, 2)
    // gives 1.5.
    half = sphere ? Vec3(collider.radius * std::max({scale.x, scale.y, scale.z}))
                  : collider.size * scale / 2.0;
}

Solid& Solid::Grow(double margin) {
    half += margin;
    return *this;
}

double Solid::DistanceTo(const Vec3& point) const {
    if (sphere) return std::max(glm::distance(point, center) - half.x, 0.0);
    const Vec3 local = glm::conjugate(rotation) * (point - center);
    return glm::length(glm::max(glm::abs(local) - half, 0.0));
}

std::optional<RayHit> Solid::Entry(const Vec3& origin, const Vec3& direction, double length) const {
    const double gap = DistanceTo(origin);
    if (gap > length) return std::nullopt;
    if (gap == 0) return RayHit{object, origin, -direction, 0};

    if (sphere) {
        const Vec3 toCenter = center - origin;
        const double along = glm::dot(toCenter, direction);
        // Radius squared less the squared distance from the centre to the ray's line. With radius
        // 1 and a centre 5 straight ahead it is 1, so the ray enters at 5 - 1 = 4.
        const double inside = half.x * half.x - glm::dot(toCenter, toCenter) + along * along;
        if (along < 0 || inside < 0) return std::nullopt;
        const double distance = along - std::sqrt(inside);
        if (distance > length) return std::nullopt;
        const Vec3 point = origin + direction * distance;
        return RayHit{object, point, Normalized(point - center), distance};
    }

    const Quat toLocal = glm::conjugate(rotation);
    const Vec3 from = toLocal * (origin - center);
    btScalar share = 1;
    btVector3 inward(0, 0, 0);
    if (!btRayAabb(ToBullet(from), ToBullet(from + toLocal * direction * length), ToBullet(-half),
                   ToBullet(half), share, inward)) {
        return std::nullopt;
    }
    return RayHit{object, origin + direction * (share * length), rotation * -FromBullet(inward),
                  share * length};
}

}  // namespace vandrell
