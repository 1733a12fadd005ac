#pragma once

#include "platform/scene/world.h"

namespace vandrell {

/// The car's levels of all three modes.
void AddCarLevels(SceneCatalog& scenes);

}  // namespace vandrell
