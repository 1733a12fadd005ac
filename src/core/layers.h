#pragma once

#include "platform/scene/layer.h"

namespace vandrell::layer {

inline constexpr Layer Default{0};
inline constexpr Layer Ground{1};
inline constexpr Layer Player{2};
inline constexpr Layer Traffic{3};
inline constexpr Layer Pickup{4};  ///< Coins, arrows, glass panes: all that is driven through.
inline constexpr Layer Shot{5};
inline constexpr Layer Debris{6};  ///< Loose wheels, which touch only the ground.
inline constexpr Layer Obstacle{7};
inline constexpr Layer Popup{8};  ///< The amounts that float up from a smash, a pane or a pickup.

/// What the rays along the road can hit.
inline constexpr LayerMask kSeenByRays = LayerMask::AllBut(Ground, Pickup, Shot, Debris);

}  // namespace vandrell::layer
