#pragma once

#include "platform/scene/world.h"

namespace vandrell {

/// Scenes that no menu leads to, for trying out the parts that the game itself does not use. See
/// docs/workshop.md.
void AddWorkshopScenes(SceneCatalog& scenes);

}  // namespace vandrell
