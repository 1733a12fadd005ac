#pragma once

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

// A vehicle builder adds looks below the object it is given, and nothing else. The nose points to
// -z, so the vehicle's left is +x, and the origin is on the ground (or the waterline) under its
// middle. A model number outside its range gives model 0.
namespace vandrell::art {

/// A box in the vehicle's own frame.
struct Extent {
    Vec3 center{0};
    Vec3 size{1};

    double Top() const { return center.y + size.y / 2; }
};

/// What every vehicle has. A part that a kind lacks is left empty.
struct VehicleModel {
    Ref<MeshRenderer> body;  ///< Takes the skins, the tint and the dents.
    Ref<Object> normal;      ///< Holds the body.
    Ref<Object> seeThrough;  ///< Shown in its place while invisible; starts inactive.
    Ref<Object> redLight;    ///< The lit half of the light bar; starts inactive.
    Ref<Object> blueLight;
    std::vector<Vec3> exhausts;  ///< Where flames and smoke leave, toward +z. Two, left first.
    Extent box;                  ///< For the collider.
};

/// A dent this wide and deep shows on every body and leaves it recognisable.
inline constexpr double kDentRange = 1.5;
inline constexpr double kDentDepth = 0.85;

}  // namespace vandrell::art
