#pragma once

#include <functional>

#include "platform/outside/ads.h"
#include "platform/scene/object.h"

/// What the game's own ads look like. Both kinds survive scene loads and run in real time.
namespace vandrell::promo {

inline constexpr float kBannerHeight = 36;  ///< Layout units.

void BuildBanner(Object& object, BannerPosition position);
/// The video calls `done` and removes itself when it ends or is skipped.
void BuildVideo(Object& object, std::function<void(VideoResult)> done);

}  // namespace vandrell::promo
