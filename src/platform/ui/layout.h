#pragma once

#include <vector>

#include "platform/ui/widgets.h"

namespace vandrell {

/// Units at the top and the bottom of the screen that a banner covers.
struct BannerMargins {
    float top = 0, bottom = 0;
};

/// A widget that shows, with what it takes from the widgets above it.
struct PlacedWidget {
    Widget* widget;
    Rect rect;    ///< Pixels.
    Vec2 scale;   ///< Pixels to a unit.
    float alpha;  ///< Its own, times those above.
};

/// Pixels to a layout unit on a screen of that size.
float UnitScale(IVec2 screenSize);
/// Where a widget is or, when it is hidden, would be.
Rect RectOf(const Widget& widget, IVec2 screenSize, BannerMargins margins);
/// Every widget that shows, from the back to the front.
std::vector<PlacedWidget> PlaceAll(const World& world, IVec2 screenSize, BannerMargins margins);

}  // namespace vandrell
