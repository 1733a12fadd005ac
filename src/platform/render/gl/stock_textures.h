#pragma once

#include "platform/render/image.h"
#include "platform/render/text3d.h"

/// The textures that the renderer makes for itself.
namespace vandrell::gl {

const TextureRef& SoftDot();
/// A glow with a long level streak and a short upright one.
const TextureRef& Glare();
/// Tiles. Red and green are the slope along x and z, blue is the height; 0.5 is level.
const TextureRef& Waves();

inline constexpr int kLetteringEm = 56;  ///< Pixels.
/// The text in its colour, within its outline.
TextureRef Lettering(const Text3D& text);

}  // namespace vandrell::gl
