#pragma once

#include "platform/physics/body.h"
#include "platform/physics/buoyancy.h"
#include "platform/render/mesh.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// Floats the Body on its object on flat water.
class FloatingGameEntity final : public Behaviour {
public:
    static constexpr double kWaterHeight = -11.19;

    MeshRef m;  ///< The hull: closed, and of few triangles.

    void OnStep() override;

protected:
    void OnCreate() override;

private:
    Ref<Body> body_;
    buoyancy::Triangles triangles_, worldBuffer_, wetTris_, dryTris_;
};

}  // namespace vandrell
