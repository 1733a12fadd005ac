#pragma once

#include "platform/render/particles.h"
#include "platform/scene/object.h"

namespace vandrell::art {

/// Particle effects, made for an unturned parent that drives toward -z. Bursts keep pace with the
/// camera for a moment, or at 80 units/s they would be behind it before they were seen.
enum class Effect {
    // One burst for each Emit().
    ImpactFlash,
    Sparks,
    Debris,  ///< Embers and chips of bodywork; the second kind of spark.
    Glass,
    Smoke,
    Dust,         ///< From the tyres at a lane change; put it on the ground between them.
    Spray,        ///< The same for a boat, on the waterline.
    Splash,       ///< In place of Glass on the water.
    BoostBurst,   ///< From one exhaust.
    MuzzleFlash,  ///< Along its parent's +z. Emit(1) shows it too.
    Fireworks,
    // One burst when it is created. It is over after kExplosionSeconds.
    Explosion,
    // Steady.
    Fire,  ///< A burning wreck.
    RocketTrail,
    Wake,       ///< Put it on the waterline at the stern. It ends when the boat stops.
    BowSpray,   ///< Put it on the waterline, a third of the way back from the bow.
    RotorWash,  ///< Put it just above the ground under a helicopter.
};

inline constexpr double kExplosionSeconds = 2;

/// A new child of `parent` with the effect, `scale` times its usual size. Further layers of it are
/// on objects below that child, so move the child and call Emit() on the result.
ParticleEmitter& AddEffect(Object& parent, Effect effect, const Vec3& at = Vec3(0),
                           float scale = 1);

/// A flickering jet from an exhaust toward +z. It starts hidden: SetEnabled(true) lights it.
MeshRenderer& AddTurboFlame(Object& parent, const Vec3& exhaust, double scale = 1);

}  // namespace vandrell::art
