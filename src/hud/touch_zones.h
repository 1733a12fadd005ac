#pragma once

#include <optional>

#include "core/lanes.h"
#include "platform/outside/device.h"

namespace vandrell {

/// What a finger put down on the screen means during play. All in pixels from the bottom left.
struct TouchZones {
    float middle = 0;           ///< Between the halves, each of which asks for its own lane.
    Vec2 low{-1}, high{0};      ///< Lane taps lie strictly between these corners.
    std::optional<float> fire;  ///< Right of this, a finger holds the trigger.

    /// Everything below `top`.
    static TouchZones Plain(const Device& device, float top);
    /// The middle half, above the trick buttons.
    static TouchZones WithTricks(const Device& device);
    /// The lower three quarters, between the weapons' column and the fire column.
    static TouchZones WithGuns(const Device& device);

    std::optional<Lane> LaneAt(Vec2 point) const;
    bool Fires(Vec2 point) const { return fire && point.x > *fire && point.y < high.y; }
};

/// Into how many columns a crime-fighting level divides the screen: fewer on a tablet.
int ScreenDevider(const Device& device);

}  // namespace vandrell
