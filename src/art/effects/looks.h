#pragma once

#include <vector>

#include "art/effects/effects.h"

namespace vandrell::art {

/// The layers of an effect, from the back to the front.
std::vector<ParticleLook> LayersOf(Effect effect);

}  // namespace vandrell::art
