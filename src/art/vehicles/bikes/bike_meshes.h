#pragma once

#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {

inline constexpr LightBar kBikeLights{{0, 1.62f, 1.22f}, {0.27f, 0.13f, 0.2f}, 0.14f};
inline constexpr Vec3 kBikeExhaust{0.31, 0.6, 1.42};

/// A police tourer with panniers, or the suspect's bare racer.
MeshRef BikeBodyMesh(bool police);
MeshRef BikeWheelMesh();
/// The trunk with the head, or a limb. The suspect's trunk takes a skin.
MeshRef RiderMesh(int joint, bool police);

}  // namespace vandrell::art
