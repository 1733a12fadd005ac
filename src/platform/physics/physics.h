#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace vandrell {

inline constexpr Vec3 kGravity{0, -9.81, 0};

struct RayHit {
    Ref<Object> object;
    Vec3 point{0};
    Vec3 normal{0};
    double distance = 0;
};

class Simulation;

/// Moves the bodies, reports contacts and triggers, and answers questions about space. Queries see
/// objects where they are now, even if a behaviour has only just moved them.
class Physics final : public Service {
public:
    explicit Physics(World& world);
    ~Physics() override;

    /// The nearest collider along a ray. It hits triggers, and ignores colliders that it starts in.
    std::optional<RayHit> CastRay(const Vec3& origin, const Vec3& direction, double length,
                                  LayerMask layers) const;
    std::optional<RayHit> CastLine(const Vec3& from, const Vec3& to, LayerMask layers) const;
    std::vector<Ref<Collider>> OverlapSphere(const Vec3& center, double radius,
                                             LayerMask layers) const;

    void Step(double seconds) override;

private:
    World& world_;
    std::unique_ptr<Simulation> simulation_;
};

}  // namespace vandrell
