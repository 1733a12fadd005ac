#pragma once

#include <vector>

#include "art/effects/effects.h"

namespace vandrell::art {

/// The layers of an effect, from the back to the front.
using Layers = std::vector<ParticleLook>;

Layers LayersOf(Effect effect);

// What is stirred up from the ground and the water.
Layers Dust();
Layers Spray();
Layers Wake();
Layers Splash();
Layers BowSpray();
Layers RotorWash();

}  // namespace vandrell::art
