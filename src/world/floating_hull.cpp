/*
 * Each step places the hull's triangles in the world, splits them at the flat water level and
 * turns both parts into forces on the Body.
 */
#include "world/floating_hull.h"

namespace vandrell {

void FloatingGameEntity::OnCreate() {
    body_ = Owner().Get<Body>();
    if (m) triangles_ = buoyancy::Prepare(*m);
}

void FloatingGameEntity::OnStep() {
    buoyancy::Place(triangles_, {Owner().Position(), Owner().Rotation()}, worldBuffer_);
    buoyancy::Split(
        worldBuffer_, [](const Vec3&) { return kWaterHeight; }, wetTris_, dryTris_);
    buoyancy::ApplyForces(wetTris_, dryTris_, body_->velocity, *body_);
}

}  // namespace vandrell
