#pragma once

#include <string>

#include "art/kit/store.h"
#include "art/vehicles/model.h"
#include "art/vehicles/parts/finishes.h"
#include "platform/animation/animator.h"

// What all kinds of vehicle are fitted with.
namespace vandrell::art {

/// The row of a table for a model number; the first row for a number that it lacks.
template <class Table>
int RowIn(const Table& table, int model) {
    return model >= 0 && model < std::ssize(table) ? model : 0;
}

/// Adds `model.normal` with the body on it.
void FitBody(Object& vehicle, VehicleModel& model, MeshRef mesh, TextureRef skin);
/// Adds a pale, see-through copy of a mesh that `key` names.
MeshRenderer& AddGhost(Object& parent, std::string name, const std::string& key, const Mesh& solid);
/// Adds `model.seeThrough`, a ghost of the body. `key` names the body's mesh.
void FitSeeThroughTwin(Object& vehicle, VehicleModel& model, const std::string& key);

/// A pair of emergency lamps, red on the left and blue on the right.
struct LightBar {
    Vec3f center{0};
    Vec3f lens{0.55f, 0.15f, 0.32f};  ///< The size of one lamp.
    float gap = 0.26f;                ///< Between the two.
};

/// The bar as it looks unlit, as part of a body.
void DrawLightBar(MeshBuilder& b, const LightBar& bar);
/// Adds the two light groups over an unlit bar, both dark.
void FitSirenLights(Object& vehicle, VehicleModel& model, const LightBar& bar);
/// Lets each light group throw its colour on the ground beside the vehicle.
void FitGroundGlow(VehicleModel& model);
/// Lights both groups and lets them flash in turn for good.
void FlashForever(Object& vehicle, VehicleModel& model);

/// Turns a joint evenly through `angles` (Euler degrees) in a clip of that length.
AnimationClip::Track Spinning(std::string joint, Vec3 angles, double seconds);

/// A seated figure from the waist up, facing -z.
void DrawDriver(MeshBuilder& b, Vec3f seat, const Paint& shirt, const Paint& cap);

inline std::vector<Vec3> MirroredPair(Vec3 left) {
    return {left, left * Vec3(-1, 1, 1)};
}

}  // namespace vandrell::art
