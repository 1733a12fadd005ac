#pragma once

#include <optional>

#include "hud/car_ngui.h"

namespace vandrell {

/// The whole HUD of a level, with the level's music, on a screen of its own. Its object is the one
/// that the player's vehicle sends to. The camera button steps the zoom of `camera`.
///
/// The online chase has no level, and no player until the HUD is sent "SetPlayerCar".
CarNGUI& AddHud(World& world, const std::optional<Level>& level, const Ref<Object>& player,
                Object& camera);

/// The place that the HUD keeps free for the suspect's inset camera, for Camera::inset. It depends
/// on the screen's shape and the banner, so ask when the camera is made.
Rect SuspectInset(const World& world);

}  // namespace vandrell
