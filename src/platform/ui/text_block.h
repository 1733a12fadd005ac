#pragma once

#include <string>

#include "platform/ui/widgets.h"

namespace vandrell {

/// How much of the spare width lies to the left of text that is aligned so.
constexpr float ShareBefore(Align align) {
    return align == Align::Left ? 0 : align == Align::Center ? 0.5f : 1;
}

/// Text of one or more lines, in pixels.
struct TextBlock {
    std::string text;
    Font font = Font::Bold;
    int size = 0;  ///< To the em.
    /// It shrinks to fit this; an axis that is 0 sets no limit.
    IVec2 room{0};
    bool wrap = false;
    Align align = Align::Left;
    Color color;
    Color outline = Rgb(0, 0);

    /// Equal for blocks that look the same.
    std::string Key() const;
    Image Rasterize() const;
};

}  // namespace vandrell
