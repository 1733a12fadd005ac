#pragma once

#include "platform/render/particles.h"
#include "platform/scene/object.h"

// Guns and shots point along their object's own +z, the way that shots fly.
namespace vandrell::art {

enum class Gun { MachineGun, Minigun, RocketLauncher };

/// From the muzzle to the foot of a gun's stand: so far below it, and so far behind.
inline constexpr double kGunHeight = 0.36, kGunSetback = 0.95;

/// The muzzle is at the mount's origin. Gives the muzzle flash.
ParticleEmitter& BuildGunMount(Object& mount, Gun gun);
void BuildTracer(Object& bullet);
/// With its flame and its trail.
void BuildRocket(Object& rocket);

}  // namespace vandrell::art
