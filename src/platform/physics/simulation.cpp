/*
 * Runs the bodies through Bullet, one step at a time, with a proxy for each object that has a
 * Collider or a Body. Step gathers the live components, copies their fields into Bullet, lets the
 * wheels act, advances, and copies poses and velocities back to the bodies that have mass. Only
 * then are touches collected and reported. The components have the last word: poses, velocities
 * and materials are written into Bullet anew in every step, while shapes and rigid bodies are kept
 * until their build changes.
 */
#include "platform/physics/simulation.h"

#include <btBulletDynamicsCommon.h>

#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kWorldReach = 1e7;
constexpr unsigned kMostProxies = 2048;
// Bullet's default pools take 10 MB. Beyond these it falls back on the heap.
constexpr int kPooledPairs = 256;
// Radians a second; keeps a light wreck from turning into a blur.
constexpr double kFastestSpin = 7;

// Bullet multiplies impulses by these factors: 0 blocks an axis, 1 leaves it free.
btVector3 Free(const Freeze& frozen) {
    return {frozen.x ? 0. : 1., frozen.y ? 0. : 1., frozen.z ? 0. : 1.};
}

/// Asks the colliders in every step, so their layers and trigger flags can change at any time.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return Interact(ProxyOf(a), ProxyOf(b));
    }
    // The base class refuses a response where either side is flagged as having none, so triggers
    // are still detected but push nothing.
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b) && needsCollision(a, b);
    }
};

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

}  // namespace

// Two colliders without a Body never pair, and swept bodies are left to Sweep.
bool Interact(const Simulation::Proxy& a, const Simulation::Proxy& b) {
    return a.collider && b.collider && (a.body || b.body) && !a.IsSwept() && !b.IsSwept() &&
           a.collider->Meets(*b.collider);
}

// The order matters: `dynamics` points to the members above it, so it has to be built last and
// destroyed first.
struct Simulation::Bullet {
    btDefaultCollisionConfiguration configuration{SmallPools()};
    Dispatcher dispatcher{&configuration};
    // Not the tree broadphase: that one orders its nodes by address, and runs would differ.
    bt32BitAxisSweep3 broadphase{ToBullet(Vec3(-kWorldReach)), ToBullet(Vec3(kWorldReach)),
                                 kMostProxies, nullptr, true};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

Simulation::Simulation(World& world)
    : world_(world), bullet_(std::make_unique<Bullet>()), dynamics_(bullet_->dynamics) {
    // Gravity is added in CopyIn, so that the wheels can answer it within the same step.
    dynamics_.setGravity({0, 0, 0});
    // Overlap is always undone by moving, never by velocity: bodies that behaviours place inside
    // each other must not drift afterwards.
    dynamics_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

Simulation::~Simulation() {
    // Bullet holds plain pointers to the rigid bodies, so they must leave its world before they
    // are freed.
    for (auto& [id, proxy] : proxies_) dynamics_.removeRigidBody(proxy.rigid.get());
}

void Simulation::Step(double seconds) {
    Gather();
    for (auto& [id, proxy] : proxies_) CopyIn(proxy, seconds);
    CarryOnWheels(seconds);
    // With 0 substeps Bullet takes a single step of exactly `seconds`, instead of dividing the
    // time into fixed steps of its own.
    dynamics_.stepSimulation(seconds, 0);
    for (auto& [id, proxy] : proxies_) CopyOut(proxy);

    Touches touches;
    FindTouches(touches);
    for (auto& [id, proxy] : proxies_) {
        if (proxy.IsSwept() && proxy.collider) Sweep(proxy, touches);
    }
    Report(std::move(touches));
}

// The proxies' pointers are good from here to the end of the step: nothing is freed inside one.
void Simulation::Gather() {
    // Cleared pointers mark every proxy as unclaimed. Those that no live component claims below
    // are taken out of Bullet and erased.
    for (auto& [id, proxy] : proxies_) {
        proxy.object = nullptr;
        proxy.collider = nullptr;
        proxy.body = nullptr;
    }
    const auto proxyFor = [this](const Component& component) -> Proxy& {
        Proxy& proxy = proxies_[component.Owner().Id()];
        proxy.object = &component.Owner();
        return proxy;
    };
    world_.ForEachLive<Collider>([&](Collider& each) { proxyFor(each).collider = &each; });
    world_.ForEachLive<Body>([&](Body& each) { proxyFor(each).body = &each; });
    std::erase_if(proxies_, [this](const auto& entry) {
        if (!entry.second.object) dynamics_.removeRigidBody(entry.second.rigid.get());
        return !entry.second.object;
    });
}

// Needs `proxy.object` to be set. The old rigid body leaves the world first, because it still
// points to the shapes that are replaced here.
void Simulation::Rebuild(Proxy& proxy, const Proxy::Build& build) {
    if (proxy.rigid) dynamics_.removeRigidBody(proxy.rigid.get());
    proxy.build = build;
    if (build.sphere) {
        proxy.shape = std::make_unique<btSphereShape>(build.half.x);
    } else {
        proxy.shape = std::make_unique<btBoxShape>(ToBullet(build.half));
    }
    btCollisionShape* outer = proxy.shape.get();
    // Bullet puts a body's centre of mass at its origin. A collider centred elsewhere therefore
    // hangs in a compound: centred at (0, 1, 0) with the centre of mass at (0, 0, 0), it gets the
    // offset (0, 1, 0) at scale 1.
    if (build.offset != Vec3(0)) {
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(build.offset)),
                                outer);
        proxy.shifted = std::move(compound);
        outer = proxy.shifted.get();
    }
    btVector3 inertia(0, 0, 0);
    if (build.mass > 0) proxy.shape->calculateLocalInertia(build.mass, inertia);
    proxy.rigid = std::make_unique<btRigidBody>(build.mass, nullptr, outer, inertia);
    proxy.rigid->setUserPointer(&proxy);
    proxy.rigid->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), ToBullet(proxy.object->Position())));
    // The filters are given outright because Bullet's defaults never pair two bodies without mass,
    // and a kinematic body must still report touching a fixed collider.
    dynamics_.addRigidBody(proxy.rigid.get(), btBroadphaseProxy::AllFilter,
                           btBroadphaseProxy::AllFilter);
    if (build.mass > 0) proxy.rigid->setActivationState(DISABLE_DEACTIVATION);
}

void Simulation::CopyIn(Proxy& proxy, double seconds) {
    const Collider* collider = proxy.collider;
    Body* body = proxy.body;
    const Pose pose = proxy.object->WorldPose();
    const Vec3 center = collider ? collider->center : Vec3(0);
    // Scaled but not yet rotated: a centre at (0, 1, 0) on an object of scale 2 gives (0, 2, 0).
    proxy.toCenterOfMass = pose.scale * (body ? body->centerOfMass.value_or(center) : center);

    // A Body without a Collider still needs a shape for its inertia. Interact turns it away, so
    // this ball touches nothing.
    Proxy::Build build{.sphere = true, .half = Vec3(0.5)};
    if (collider) {
        const Solid solid(*collider);
        build = {solid.sphere, solid.half, pose.scale * center - proxy.toCenterOfMass};
    }
    // Kinematic bodies get no mass, so CopyOut leaves their objects where behaviours put them.
    if (body && !body->kinematic) build.mass = body->mass;
    // Rebuilding loses the contacts that Bullet carries over between steps, so it is done only
    // when the build differs.
    if (!proxy.rigid || build != proxy.build) Rebuild(proxy, build);

    btRigidBody& rigid = *proxy.rigid;
    rigid.setCenterOfMassTransform(btTransform(
        ToBullet(pose.rotation), ToBullet(pose.position + pose.rotation * proxy.toCenterOfMass)));
    // The other flags have to survive, since Bullet marks bodies without mass as static among
    // them.
    const int others = rigid.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(others |
                            (proxy.IsSolid() ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
    if (collider) {
        rigid.setFriction(collider->friction);
        rigid.setRestitution(collider->bounce);
    }
    if (proxy.IsSwept() && !proxy.sweptFrom) proxy.sweptFrom = pose.position;
    proxy.velocityBefore = body ? body->velocity : Vec3(0);
    if (!body) return;

    if (build.mass > 0) {
        const auto slowed = [seconds](const Vec3& v, double drag) {
            // Drag 4 over 0.02 s leaves 0.92 of the velocity. The floor of 0 keeps a very large
            // drag from reversing it.
            return ToBullet(v * std::max(1 - drag * seconds, 0.0));
        };
        rigid.setLinearFactor(Free(body->frozenPosition));
        rigid.setAngularFactor(Free(body->frozenRotation));
        // Bullet applies the factors to impulses, not to a velocity that is set, so motion along
        // frozen axes is removed here.
        rigid.setLinearVelocity(slowed(body->velocity, body->drag) * rigid.getLinearFactor());
        rigid.setAngularVelocity(slowed(body->angularVelocity, body->angularDrag) *
                                 rigid.getAngularFactor());
        const Vec3 weight = body->useGravity ? kGravity * body->mass : Vec3(0);
        // Force times time, applied at once: 2 kg weigh 19.62 N, which over 0.02 s changes the
        // velocity by 0.1962 units/s downward.
        rigid.applyCentralImpulse(ToBullet((body->force_ + weight) * seconds));
        rigid.applyTorqueImpulse(ToBullet(body->torque_ * seconds));
    }
    // Forces last one step. Kinematic bodies drop theirs too, or these would pile up until the
    // body was let go.
    body->force_ = body->torque_ = Vec3(0);
}

void Simulation::CopyOut(Proxy& proxy) {
    // A mass above 0 also means that CopyIn saw a Body in this step, so `proxy.body` is not null
    // below.
    if (proxy.build.mass <= 0) return;
    const btRigidBody& rigid = *proxy.rigid;
    const Quat rotation = FromBullet(rigid.getWorldTransform().getRotation());
    proxy.object->SetRotation(rotation);
    // Undoes the shift made in CopyIn, with the new rotation, to get from the centre of mass back
    // to the object's origin.
    proxy.object->SetPosition(FromBullet(rigid.getCenterOfMassPosition()) -
                              rotation * proxy.toCenterOfMass);
    proxy.body->velocity = FromBullet(rigid.getLinearVelocity());
    const Vec3 spin = FromBullet(rigid.getAngularVelocity());
    // Shortens only what is too fast: a spin of 14 is scaled by 7/14, one of 3 by 7/7. The larger
    // value below the line also avoids dividing by zero at rest.
    proxy.body->angularVelocity = spin * (kFastestSpin / std::max(glm::length(spin), kFastestSpin));
}

}  // namespace vandrell
