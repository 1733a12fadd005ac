#pragma once

#include "art/places/place_art.h"
#include "platform/render/image.h"

namespace vandrell::art {

/// The facade texture is a grid of windows: kFacadeBays columns for each kind of Facade.
inline constexpr int kFacadeBays = 16;
inline constexpr int kFacadeColumns = 4 * kFacadeBays;
inline constexpr int kFacadeFloors = 8;

TextureRef FacadeTexture(Hour hour);
/// All the signs of a place, each twice as wide as it is high.
TextureRef SignTexture(const SignSet& signs);
Rect SignArea(int which);

}  // namespace vandrell::art
