#pragma once

#include "art/vehicles/parts/skin_sheet.h"

// Where the panels lie on a sheet, in pixels from its top left when it has its full size.
namespace vandrell::art {

inline constexpr float kSheet = 512;
/// In Panel's order. The first is the left side.
inline constexpr Rect kPanels[] = {{0, 0, 512, 96},     {0, 192, 256, 320},  {256, 352, 160, 160},
                                   {256, 288, 256, 64}, {256, 192, 256, 96}, {416, 352, 96, 80},
                                   {416, 432, 96, 80}};
/// Runs backward, so that shapes are mirrored on it and lettering is not.
inline constexpr Rect kRightSide{512, 96, -512, 96};

inline const Rect& RectOf(Panel panel) {
    return kPanels[static_cast<int>(panel)];
}

inline Vec2 PixelOf(const Rect& rect, Vec2 share) {
    return {rect.x + rect.width * share.x, rect.y + rect.height * share.y};
}

}  // namespace vandrell::art
