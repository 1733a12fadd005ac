#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/base/math.h"

namespace vandrell {
class Body;
struct Mesh;
}  // namespace vandrell

/// Floats a body by the pressure of the water on its hull. The hull has to be a closed mesh that
/// faces outward; a dozen triangles do. Prepare once, then call the other three each physics step.
namespace vandrell::buoyancy {

inline constexpr double kWaterDensity = 1000;  ///< kg to the cubic unit

struct Corner {
    Vec3 position{0};
    double depth = 0;  ///< Below the surface; Split fills it in.
};
using Triangle = std::array<Corner, 3>;
using Triangles = std::vector<Triangle>;
/// The height of the surface above or below a point.
using WaterHeight = std::function<double(const Vec3&)>;

Triangles Prepare(const Mesh& hull);
void Place(const Triangles& hull, const Pose& pose, Triangles& placed);
/// Cuts the triangles that cross the waterline, and sorts all into wet and dry.
void Split(const Triangles& placed, const WaterHeight& water, Triangles& wet, Triangles& dry);
/// Lift and the water's drag on the wet triangles, and the air's drag on the dry ones.
void ApplyForces(const Triangles& wet, const Triangles& dry, const Vec3& velocity, Body& body);

}  // namespace vandrell::buoyancy
