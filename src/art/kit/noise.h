#pragma once

#include "platform/base/math.h"

namespace vandrell::art {

/// A fixed value in 0..1 for a cell of a grid.
float Hash(int x, int y = 0, int seed = 0);
/// Smooth noise in 0..1 with features about one unit apart. It repeats every `period` units along
/// each axis for which that is above 0.
float Noise(Vec2 at, int seed = 0, IVec2 period = IVec2(0));
/// Noise with finer and fainter copies on top; still in 0..1.
float LayeredNoise(Vec2 at, int layers, int seed = 0, IVec2 period = IVec2(0));

}  // namespace vandrell::art
