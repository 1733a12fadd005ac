// Wheels are rays with a spring, a hard stop and sideways grip, applied as impulses just before
// Bullet's step.
#include <algorithm>

#include "platform/physics/simulation.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr int kPasses = 8;
constexpr double kGroundSlack = 0.02;
// A wheel that has sunk past its stop rises by this share a step, at most so many units a second.
constexpr double kRecovery = 0.2;
constexpr double kFastestRecovery = 1;

/// One direction in which a wheel may push its carrier.
class Push {
public:
    Push(btRigidBody& rigid, const Vec3& point, const Vec3& direction)
        : rigid_(&rigid),
          arm_(ToBullet(point) - rigid.getCenterOfMassPosition()),
          direction_(ToBullet(direction)) {
        const btVector3 lever = arm_.cross(direction_) * rigid.getAngularFactor();
        give_ = rigid.getInvMass() * direction_.dot(direction_ * rigid.getLinearFactor()) +
                lever.dot(rigid.getInvInertiaTensorWorld() * lever);
    }

    double Speed() const { return rigid_->getVelocityInLocalPoint(arm_).dot(direction_); }
    double Total() const { return total_; }
    void Add(double impulse) {
        total_ += impulse;
        rigid_->applyImpulse(direction_ * impulse, arm_);
    }
    /// Pushes toward a speed, keeping the step's whole impulse between two bounds.
    void Reach(double speed, double least, double most) {
        if (give_ > 0) Add(std::clamp(total_ + (speed - Speed()) / give_, least, most) - total_);
    }

private:
    btRigidBody* rigid_;
    btVector3 arm_;
    btVector3 direction_;
    double give_ = 0;  ///< Speed gained per unit of impulse.
    double total_ = 0;
};

struct Footing {
    Push up;
    Push sideways;
    double springImpulse;
    double leastSpeed;  ///< Upward; any less would pass the stop.
    double grip;
};

}  // namespace

std::optional<RayHit> Simulation::FindGround(const WheelCollider& wheel,
                                             const Proxy& carrier) const {
    const Pose pose = wheel.Owner().WorldPose();
    const Vec3 down = pose.rotation * -kAxisY;
    double reach = wheel.radius + wheel.suspensionDistance + kGroundSlack;
    std::optional<RayHit> nearest;
    for (const auto& [id, proxy] : proxies_) {
        if (proxy.body || !proxy.IsSolid() || proxy.object->IsBelow(*carrier.object)) continue;
        auto hit = Solid(*proxy.collider).Entry(pose.position, down, reach);
        if (!hit || hit->distance == 0) continue;
        reach = hit->distance;
        nearest = std::move(hit);
    }
    return nearest;
}

void Simulation::CarryOnWheels(double seconds) {
    std::vector<Footing> footings;
    world_.ForEachLive<WheelCollider>([&](WheelCollider& wheel) {
        wheel.ground_.reset();
        const Object* parent = wheel.Owner().Parent();
        const auto carrier = parent ? proxies_.find(parent->Id()) : proxies_.end();
        if (carrier == proxies_.end()) return;
        wheel.ground_ = FindGround(wheel, carrier->second);
        if (!wheel.ground_) return;

        const RayHit& ground = *wheel.ground_;
        btRigidBody& rigid = *carrier->second.rigid;
        const Push up(rigid, ground.point, ground.normal);
        const double travelLeft = ground.distance - wheel.radius;
        const double compression =
            std::clamp(wheel.suspensionDistance - travelLeft, 0.0, wheel.suspensionDistance);
        const double force = std::max(wheel.spring * compression - wheel.damper * up.Speed(), 0.0);
        const double leastSpeed =
            travelLeft >= 0 ? -travelLeft / seconds
                            : std::min(-travelLeft * kRecovery / seconds, kFastestRecovery);
        footings.push_back({up, Push(rigid, ground.point, wheel.Owner().Right()), force * seconds,
                            leastSpeed, wheel.sidewaysStiffness});
    });

    for (Footing& footing : footings) footing.up.Add(footing.springImpulse);
    for (int pass = 0; pass < kPasses; ++pass) {
        for (Footing& footing : footings) {
            footing.up.Reach(footing.leastSpeed, footing.springImpulse, BT_LARGE_FLOAT);
            const double grip = footing.grip * footing.up.Total();
            footing.sideways.Reach(0, -grip, grip);
        }
    }
}

}  // namespace vandrell
