// Finding what touched in a step, and telling the behaviours.
#include <btBulletDynamicsCommon.h>

#include <utility>

#include "platform/physics/simulation.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// Units. A touch begins this close, and lasts for as long as Bullet keeps a point of it.
constexpr double kTouchGap = 0.001;

// The trigger flag is part of the key, so a solid pair that becomes a trigger's ends one touch and
// begins another. Solid objects 7 and 3 give (3, 7, false).
std::tuple<int, int, bool> KeyOf(const Simulation::Proxy& a, const Simulation::Proxy& b) {
    const int first = a.object->Id(), second = b.object->Id();
    return {std::min(first, second), std::max(first, second), !a.IsSolid() || !b.IsSolid()};
}

}  // namespace

void Simulation::AddTouch(Touches& touches, const Proxy& a, const Proxy& b, const Vec3& pointOnA,
                          const Vec3& pointOnB, const Vec3& normalIntoA) {
    // Swaps the sides at most once, so that `first` has the lower id, as in the key.
    if (a.object->Id() > b.object->Id()) {
        AddTouch(touches, b, a, pointOnB, pointOnA, -normalIntoA);
        return;
    }
    // The other's velocity as seen from a: if a rests and b moves at -3 along x, a is told -3 and
    // b is told 3.
    const Vec3 approach = b.velocityBefore - a.velocityBefore;
    touches[KeyOf(a, b)] = {a.object, b.object, Contact{b.object, pointOnA, normalIntoA, approach},
                            Contact{a.object, pointOnB, -normalIntoA, -approach}};
}

void Simulation::FindTouches(Touches& touches) const {
    btDispatcher& dispatcher = *dynamics_.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Proxy& a = ProxyOf(manifold.getBody0());
        const Proxy& b = ProxyOf(manifold.getBody1());
        // The code below divides by the count and reads point 0, so an empty manifold must stop
        // here.
        if (manifold.getNumContacts() == 0 || !Interact(a, b)) continue;

        // The bodies have moved on since the points were found. Each is told of the middle of the
        // patch as it lies on its own surface now, which is where a dent belongs.
        btVector3 onA(0, 0, 0), onB(0, 0, 0);
        const btManifoldPoint* deepest = &manifold.getContactPoint(0);
        bool pushed = false;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            onA += point.m_localPointA / manifold.getNumContacts();
            onB += point.m_localPointB / manifold.getNumContacts();
            if (point.getDistance() < deepest->getDistance()) deepest = &point;
            pushed |= point.getAppliedImpulse() > 0;
        }
        // Bullet also answers a gap that is about to close, and may part the two before it does.
        const bool met = pushed || deepest->getDistance() <= kTouchGap;
        // A pair already in touching_ stays even at a gap of 0.004 without a push, where a new one
        // is passed over. This keeps a jittering contact from ending and beginning again and
        // again.
        if (!met && !touching_.contains(KeyOf(a, b))) continue;
        AddTouch(touches, a, b, FromBullet(a.rigid->getWorldTransform() * onA),
                 FromBullet(b.rigid->getWorldTransform() * onB),
                 FromBullet(deepest->m_normalWorldOnB));
    }
}

// Follows the shot's centre from its last swept position to the present one, against solids
// thickened by its radius, so that a wall passed between the two is still struck. Needs a collider
// and a filled sweptFrom, which it moves on for the next call.
void Simulation::Sweep(Proxy& shot, Touches& touches) const {
    const Vec3 to = shot.object->Position();
    const Vec3 from = *std::exchange(shot.sweptFrom, to);
    const Vec3 direction = Normalized(to - from);
    const Proxy* struck = nullptr;
    RayHit first;
    for (const auto& [id, other] : proxies_) {
        if (!other.IsSolid() || other.IsSwept() || !shot.collider->Meets(*other.collider)) continue;
        const auto hit = Solid(*other.collider)
                             .Grow(shot.collider->radius)
                             .Entry(from, direction, glm::distance(from, to));
        if (!hit) continue;
        // A touch that goes on is carried over, so Report neither ends nor repeats it, and it does
        // not compete to be the nearest.
        if (const auto going = touching_.find(KeyOf(shot, other)); going != touching_.end()) {
            touches.insert(*going);
        } else if (!struck || hit->distance < first.distance) {
            struck = &other;
            first = *hit;
        }
    }
    if (!struck) return;
    // Steps from the thickened surface to the real one: with radius 0.5, a face at x = 2 is met at
    // 1.5 with normal (-1, 0, 0), and 1.5 + 0.5 gives 2.
    const Vec3 point = first.point - first.normal * shot.collider->radius;
    AddTouch(touches, shot, *struck, point, point, first.normal);
}

// Compares keys with the last report's, so a lasting touch is told only when it begins and, if
// solid, when it ends. touching_ is replaced before any behaviour is called, and ends are told
// before beginnings.
void Simulation::Report(Touches touches) {
    const Touches before = std::exchange(touching_, std::move(touches));
    for (const auto& [key, touch] : before) {
        if (std::get<bool>(key) || touching_.contains(key) || !touch.first || !touch.second)
            continue;
        Object &first = *touch.first, &second = *touch.second;
        World::Tell(first, [&](Behaviour& each) { each.OnContactEnd(second); });
        World::Tell(second, [&](Behaviour& each) { each.OnContactEnd(first); });
    }
    for (const auto& [key, touch] : touching_) {
        if (before.contains(key)) continue;
        const bool trigger = std::get<bool>(key);
        const auto tell = [trigger](Object& object, const Contact& contact) {
            World::Tell(object, [&](Behaviour& each) {
                trigger ? each.OnTrigger(*contact.other) : each.OnContact(contact);
            });
        };
        tell(*touch.first, touch.forFirst);
        tell(*touch.second, touch.forSecond);
    }
}

}  // namespace vandrell
