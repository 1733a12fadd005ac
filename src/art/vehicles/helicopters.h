#pragma once

#include <array>

#include "art/vehicles/model.h"
#include "platform/animation/animator.h"

namespace vandrell::art {

inline constexpr int kHelicopters = 7;

/// The box holds the cabin and leaves out the rotor and the tail.
struct HeliModel : VehicleModel {
    Ref<Animator> animator;      ///< On the object given to the builder; has the clip "HeliProp".
    std::array<Vec3, 2> guns{};  ///< The muzzles, left first.
    std::vector<Ref<Object>> fires;  ///< Jet flames, lit from the start; only some models have any.
};

/// A police helicopter standing on its skids, with a see-through twin and both light groups.
/// Models 5 and 6 carry rocket pods.
HeliModel BuildHelicopter(Object& heli, int model);

/// The soft shadow of that model straight below it, as a new child of `heli` that lies level at
/// the heli's own height: move it down to the ground. In flight a helicopter is far above its sun
/// shadow, which would land well away from it; this one shows where it is.
MeshRenderer& AddHeliShadow(Object& heli, int model);

}  // namespace vandrell::art
