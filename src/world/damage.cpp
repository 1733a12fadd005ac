#include "world/damage.h"

#include "core/layers.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kThrowSpeed = 10;  // units/s, both outward and along the road
constexpr double kThrowTurn = 15;   // degrees

Vec3 VelocityOf(const Object* rammer) {
    const Body* body = rammer ? rammer->Get<Body>() : nullptr;
    return body && !body->swept ? body->velocity : Vec3(0);
}

// A wheel keeps most of the rammer's speed, so that it bounces along in view of the camera; a
// wheel let fall where it came off is gone behind the player at once. It keeps its parts, which
// have no bodies of their own and would hang in the air, and goes with the wreck.
void Loosen(Object& wheel, const Object& car, const Vec3& carried) {
    Random& chance = wheel.TheWorld().DecorChance();
    const double outward = Sign(wheel.Position().x - car.Position().x);
    wheel.SetParent(nullptr);
    wheel.layer = layer::Debris;
    wheel.DestroyAfter(kWreckLifetime);

    auto& collider = wheel.Add<Collider>();
    collider.touches = LayerMask::Of(layer::Ground);
    collider.bounce = 0.5;
    if (const auto* renderer = wheel.Get<MeshRenderer>(); renderer && renderer->GetMesh()) {
        const Mesh& mesh = *renderer->GetMesh();
        collider.center = (mesh.boundsMin + mesh.boundsMax) / 2.f;
        collider.size = mesh.boundsMax - mesh.boundsMin;
    }

    auto& body = wheel.Add<Body>();
    body.drag = 0.25;
    body.velocity.x = outward * chance.Real(2, 6);
    body.velocity.y = chance.Real(4, 9);
    body.velocity.z = carried.z * chance.Real(0.9, 1.1) - kThrowSpeed;
    body.angularVelocity = {-12, chance.Real(-6, 6), outward * 4};
}

}  // namespace

void Damage::DamageCar(const KnockStyle& style, Lane lane, const Contact& contact) {
    Throw(style, lane);
    if (style.dents) dent.OnMeshForce(contact.point, ImpactStrength(behaviour_.Owner(), contact));
    if (!smashed_) BecomeWreck(style, contact.other.Get());
}

void Damage::KnockThrough(const KnockStyle& style, Lane lane, const Object& rammer) {
    if (smashed_) return;
    Throw(style, lane);
    BecomeWreck(style, &rammer);
}

void Damage::Throw(const KnockStyle& style, Lane lane) {
    Object& object = behaviour_.Owner();
    const double outward = LaneX(lane, 1);
    const Ref<Body> body = object.Get<Body>();
    body->ReleaseConstraints();
    body->frozenPosition.y = style.keepsHeight;
    if (style.lift) body->velocity = {outward * kThrowSpeed, *style.lift, -kThrowSpeed};
    object.Turn(-outward * kThrowTurn, kAxisY);

    if (crashSound_.Take(behaviour_.Now(), kCrashSoundGap)) {
        const Ref<AudioSource> audio = object.Get<AudioSource>();
        audio->Stop();
        audio->volume = 1;
        audio->PlayOnce(crashbig);
    }
}

void Damage::BecomeWreck(const KnockStyle& style, const Object* rammer) {
    Object& object = behaviour_.Owner();
    for (const auto& wheel : MyWheels) Loosen(*wheel, object, VelocityOf(rammer));
    smashed_ = true;
    if (style.turnsTrigger) SetTrigger(true);
    if (style.lifetime) object.DestroyAfter(*style.lifetime);
}

void Damage::Burn() const {
    Ref(behaviour_.Owner().Get<AudioSource>())->clip = fireburning;
}

void Damage::SetTrigger(bool trigger) const {
    Ref(behaviour_.Owner().Get<Collider>())->isTrigger = trigger;
}

void Damage::Silence() const {
    Ref(behaviour_.Owner().Get<AudioSource>())->Stop();
}

void Damage::Halt() const {
    Silence();
    behaviour_.SetEnabled(false);
}

}  // namespace vandrell
