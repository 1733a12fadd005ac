#pragma once

#include "art/kit/store.h"

namespace vandrell::art {

struct WheelStyle {
    float radius = 0.5f;
    float width = 0.38f;
    int spokes = 5;
    float rim = 0.66f;  ///< Its share of the radius.
    bool knobbly = false;
};

/// A wheel about the x axis whose face looks toward +x, or toward -x when `side` is -1. Its rim
/// and its tyre take their colours from the skin.
MeshRef FineWheel(const WheelStyle& style, int side);
/// A cheaper one that takes no skin.
MeshRef PlainWheel(const WheelStyle& style, int side);
/// The cheaper one as part of another mesh, facing +x.
void DrawPlainWheel(MeshBuilder& b, Vec3f hub, const WheelStyle& style);

}  // namespace vandrell::art
