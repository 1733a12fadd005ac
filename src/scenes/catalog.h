#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/engine.h"

namespace vandrell {

/// Every screen and level.
SceneCatalog GameScenes();

/// The whole game, with no scene open yet.
std::unique_ptr<World> MakeGame(const EngineOptions& options);

/// For starting somewhere other than at the beginning: makes the choices and the settings that the
/// front end would have made on the way to that scene. Call it before the scene is opened.
void PrepareToStartIn(World& world, std::string_view scene);

}  // namespace vandrell
