/*
 * Turns a contact into a dent: `ImpactStrength` rates the hit, and `OnMeshForce` shifts the
 * vertices near it, most at the contact point and less toward the edge of the range. `Prepare` has
 * to come first, since without its object nothing is dented.
 */
#include "world/deformer.h"

#include <cmath>

namespace vandrell {
namespace {

/// The direction a share `t` of the way from that of `from` to that of `to`.
Vec3 SwingToward(const Vec3& from, const Vec3& to, double t) {
    const Vec3 start = Normalized(from), goal = Normalized(to);
    if (t <= 0) return start;
    if (t >= 1 || start == Vec3(0)) return goal;
    if (goal == Vec3(0)) return start;
    return glm::slerp(kNoRotation, RotationBetween(start, goal), t) * start;
}

}  // namespace

double ImpactStrength(const Object& victim, const Contact& contact, int myweight) {
    const Vec3& speed = contact.relativeVelocity;
    // Whole-number division: a weight of 1000 gives 20, 1500 gives 10 and anything above 2000
    // gives 0. The weight must not be 0.
    const int lightness = 10 * (2000 / myweight);
    const double size = std::hypot(speed.x, std::abs(speed.y) + std::abs(speed.z) + lightness);
    return size * glm::dot(contact.normal, Normalized(victim.Position() - contact.point));
}

void Deformer::Prepare(Object& object) {
    object_ = object;
    meshfilters_ = optionalMeshList.empty() ? object.GetInTree<MeshRenderer>() : optionalMeshList;
}

void Deformer::OnMeshForce(const Vec3& origin, double force) const {
    if (force <= 0 || !object_) return;
    // Force beyond 1 adds nothing, so a strength of 20 dents no deeper than one of 1.
    const double depth = maxMoveDelta * std::min(force, 1.0);
    const double sqrDemRange = demolutionRange * demolutionRange;
    const Vec3 centre = object_->Position();

    for (const auto& renderer : meshfilters_) {
        if (!renderer || !renderer->GetMesh()) continue;
        const Pose pose{renderer->Owner().Position(), renderer->Owner().Rotation(),
                        object_->local.scale};
        // Only a mesh that is really hit gets a copy of its own.
        Mesh* dented = nullptr;
        const std::size_t count = renderer->GetMesh()->vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 world = pose.ToWorld(renderer->GetMesh()->vertices[i].position);
            const Vec3 away = world - origin;
            const double share = glm::dot(away, away) / sqrDemRange;
            // With a range of 0.5, a vertex 0.25 away has a share of 0.25 and moves three quarters
            // of the depth. Written this way round, the test also drops the NaN that a range of 0
            // gives at the contact point.
            if (!(share < 1)) continue;
            if (!dented) dented = &renderer->EditMesh();
            const Vec3 direction = SwingToward(away, centre - world, impactDirManipulator);
            dented->vertices[i].position += Vec3f(direction * (depth * (1 - share)));
        }
        if (dented) dented->RecomputeBounds();
    }
}

}  // namespace vandrell
