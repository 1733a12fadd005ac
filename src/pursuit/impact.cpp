/*
 * Shows a collision with the rig's own emitters, moving each to its place before setting it off.
 * The emitters are shared by all impacts of a rig, so a later one moves them again.
 */
#include "pursuit/impact.h"

#include "platform/render/particles.h"

namespace vandrell {
namespace {

constexpr double kDebrisDelay = 0.1;  // s
// Vehicles drive towards negative z, so this is behind them.
constexpr Vec3 kBehind{0, 0, 3};

void EmitAt(ParticleEmitter& emitter, const Vec3& point) {
    emitter.Owner().SetPosition(point);
    emitter.Emit();
}

}  // namespace

void EmitSparks(const VehicleRig& rig, const Vec3& point) {
    EmitAt(*rig.Sparkles01, point);
    EmitAt(*rig.Sparkles02, point);
}

Sequence PlayImpact(const VehicleRig& rig, Ref<Object> vehicle, ImpactStyle style, Vec3 point,
                    Ref<Object> other) {
    const Vec3 lifted = point + kAxisY * style.lift;
    EmitAt(*rig.BamEffect, style.flashStays ? rig.BamEffect->Owner().Position() : lifted);
    EmitSparks(rig, style.sparksOnVehicle ? vehicle->Position() : lifted);
    co_await Wait{kDebrisDelay};

    if (other) point = other->Position();
    // Replaces the height, where the lift above was added to it.
    point.y = style.debrisHeight;
    EmitAt(*rig.collisionsmoke, style.smokeBehindVehicle ? vehicle->Position() + kBehind : point);
    EmitAt(*rig.collisionglass, point);
}

}  // namespace vandrell
