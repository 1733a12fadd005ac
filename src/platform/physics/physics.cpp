/*
 * Holds the parts of Body, Collider and Physics that need the owner object or the world. Forces
 * only add up in the body until the simulation takes them in a step. Queries go through all live
 * colliders and build a Solid from each on the spot, so they need no step to have run first.
 */
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/physics/simulation.h"
#include "platform/physics/solid.h"
#include "platform/scene/world.h"

namespace vandrell {

// A push off the centre of mass also turns the body: 10 N upward, 2 units along x from the centre,
// adds a torque of 20 about z.
void Body::AddForceAt(const Vec3& force, const Vec3& worldPoint) {
    AddForce(force);
    AddTorque(glm::cross(worldPoint - WorldCenterOfMass(), force));
}

void Body::AddLocalVelocity(const Vec3& change) {
    velocity += Owner().Rotation() * change;
}

Vec3 Body::LocalCenterOfMass() const {
    if (centerOfMass) return *centerOfMass;
    const auto* collider = Owner().Get<Collider>();
    return collider ? collider->center : Vec3(0);
}

Vec3 Body::WorldCenterOfMass() const {
    return Owner().WorldPose().ToWorld(LocalCenterOfMass());
}

// Both directions are asked, so an Ignore() on either side is enough to part the two.
bool Collider::Meets(const Collider& other) const {
    const auto accepts = [](const Collider& a, const Collider& b) {
        return a.touches.Has(b.Owner().layer) &&
               std::ranges::find(a.ignored_, &b, &Ref<Collider>::Get) == a.ignored_.end();
    };
    return accepts(*this, other) && accepts(other, *this);
}

Physics::Physics(World& world) : world_(world), simulation_(std::make_unique<Simulation>(world)) {}

Physics::~Physics() = default;

std::optional<RayHit> Physics::CastRay(const Vec3& origin, const Vec3& direction, double length,
                                       LayerMask layers) const {
    const Vec3 unit = Normalized(direction);
    std::optional<RayHit> nearest;
    world_.ForEachLive<Collider>([&](const Collider& collider) {
        if (!layers.Has(collider.Owner().layer)) return;
        // Each hit shortens the search: after one at 8 units, later colliders are asked only up to
        // 8.
        auto hit = Solid(collider).Entry(origin, unit, nearest ? nearest->distance : length);
        if (hit && hit->distance > 0) nearest = std::move(hit);
    });
    return nearest;
}

std::optional<RayHit> Physics::CastLine(const Vec3& from, const Vec3& to, LayerMask layers) const {
    return CastRay(from, to - from, glm::distance(from, to), layers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, double radius,
                                                  LayerMask layers) const {
    std::vector<Ref<Collider>> found;
    world_.ForEachLive<Collider>([&](Collider& collider) {
        if (layers.Has(collider.Owner().layer) && Solid(collider).DistanceTo(center) <= radius) {
            found.emplace_back(collider);
        }
    });
    return found;
}

void Physics::Step(double seconds) {
    simulation_->Step(seconds);
}

}  // namespace vandrell
