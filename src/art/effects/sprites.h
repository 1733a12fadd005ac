#pragma once

#include "platform/render/image.h"

/// The pictures of particles. All but the flash are grey, to be tinted.
namespace vandrell::art::sprite {

TextureRef Puff();   ///< A lumpy cloud.
TextureRef Flash();  ///< A jagged star: white heart, yellow rays, orange tips.
TextureRef Halo();   ///< A thin ring.
TextureRef Shard();
TextureRef Foam();   ///< A ragged, lacy patch.
TextureRef Spark();  ///< A dot with a hard core, that stays bright when stretched.

}  // namespace vandrell::art::sprite
