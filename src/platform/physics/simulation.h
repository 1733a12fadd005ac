#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/physics/solid.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/behaviour.h"

class btDiscreteDynamicsWorld;

namespace vandrell {

/// Private to the physics folder. The components are the truth: each step copies them into Bullet,
/// steps it, copies the result back and then tells the behaviours what touched.
class Simulation {
public:
    /// Bullet's side of one object that has a collider, a body or both.
    struct Proxy {
        /// What Bullet cannot change on a body that is in its world.
        struct Build {
            bool sphere = false;
            Vec3 half{0};
            Vec3 offset{0};   ///< From the centre of mass to the shape's centre.
            double mass = 0;  ///< 0 when it never yields.

            bool operator==(const Build&) const = default;
        };

        Object* object = nullptr;
        Collider* collider = nullptr;
        Body* body = nullptr;
        Build build;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionShape> shifted;
        std::unique_ptr<btRigidBody> rigid;
        Vec3 toCenterOfMass{0};  ///< Along the object's own axes, scaled.
        Vec3 velocityBefore{0};
        std::optional<Vec3> sweptFrom;

        bool IsSwept() const { return body && body->swept; }
        bool IsSolid() const { return collider && !collider->isTrigger; }
    };

    explicit Simulation(World& world);
    ~Simulation();

    void Step(double seconds);

private:
    struct Bullet;
    /// Two object ids, the lower first, and whether the touch is a trigger's.
    using PairKey = std::tuple<int, int, bool>;
    struct Touch {
        Ref<Object> first, second;
        Contact forFirst, forSecond;
    };
    using Touches = std::map<PairKey, Touch>;

    void Gather();
    void Rebuild(Proxy& proxy, const Proxy::Build& build);
    void CopyIn(Proxy& proxy, double seconds);
    void CopyOut(Proxy& proxy);

    // wheels.cpp
    void CarryOnWheels(double seconds);
    std::optional<RayHit> FindGround(const WheelCollider& wheel, const Proxy& carrier) const;

    // touches.cpp
    void FindTouches(Touches& touches) const;
    void Sweep(Proxy& shot, Touches& touches) const;
    static void AddTouch(Touches& touches, const Proxy& a, const Proxy& b, const Vec3& pointOnA,
                         const Vec3& pointOnB, const Vec3& normalIntoA);
    void Report(Touches touches);

    World& world_;
    std::unique_ptr<Bullet> bullet_;
    btDiscreteDynamicsWorld& dynamics_;
    /// By object id, so that the order of everything is the same in every run.
    std::map<int, Proxy> proxies_;
    Touches touching_;
};

/// Whether two proxies that overlap have anything to do with each other.
bool Interact(const Simulation::Proxy& a, const Simulation::Proxy& b);

inline const Simulation::Proxy& ProxyOf(const btCollisionObject* object) {
    return *static_cast<const Simulation::Proxy*>(object->getUserPointer());
}

}  // namespace vandrell
