#pragma once

#include "platform/scene/world.h"

namespace vandrell {

/// Adds the scenes that show the front end's parts which no screen uses.
void AddMenuWorkshops(SceneCatalog& scenes);

}  // namespace vandrell
