#pragma once

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// The ram weight of everything but a parked car.
inline constexpr int kUsualRamWeight = 1000;

/// How hard a contact hit `victim`: at least 10 when it pushes straight at its origin, and 0 or
/// less when it pushes past it or away from it.
double ImpactStrength(const Object& victim, const Contact& contact, int myweight = kUsualRamWeight);

/// Dents an object's meshes. A dent is a world offset added to the vertices as they are, so it
/// looks right only on meshes that are not turned: model them as they stand on the road.
class Deformer {
public:
    double maxMoveDelta = 1;       ///< The farthest a vertex moves, units.
    double demolutionRange = 0.5;  ///< The dent's radius, units.
    /// At 0 vertices move away from the contact point, at 1 toward the object's origin.
    double impactDirManipulator = 0;
    /// The meshes to dent; when empty, all those of the object and its children.
    std::vector<Ref<MeshRenderer>> optionalMeshList;

    /// Fixes the object and its meshes, when the level starts.
    void Prepare(Object& object);
    /// Dents around a world point. `force` counts from 0 to 1.
    void OnMeshForce(const Vec3& origin, double force) const;

private:
    Ref<Object> object_;
    std::vector<Ref<MeshRenderer>> meshfilters_;
};

}  // namespace vandrell
