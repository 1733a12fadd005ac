#pragma once

#include "art/vehicles/parts/livery.h"

namespace vandrell::art {

/// A car's skin in that scheme, kept under `key`.
TextureRef CarSkin(const std::string& key, const Livery& livery, int pixels, bool smashed = false);
/// One of the player's liveries, or, one past them, that of the last pursuer.
TextureRef PoliceSkin(int livery);
TextureRef TrafficSkin(int colour, bool smashed);
TextureRef PoliceTrafficSkin(int colour, bool smashed);

}  // namespace vandrell::art
