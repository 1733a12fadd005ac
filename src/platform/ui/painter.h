#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/layout.h"
#include "platform/ui/picture_cache.h"

namespace vandrell {

struct TextBlock;

/// Turns the overlay layer and the widgets into quads for the renderer. Pictures and text are
/// rasterised at the size at which they show.
class Painter {
public:
    /// From the back to the front; good until the next call.
    const std::vector<ScreenQuad>& Paint(const World& world);

private:
    struct Svg {
        std::string source;  ///< Empty when the file is missing.
        Vec2 size{0};        ///< In its own units.
    };

    void PaintOverlay(const World& world);
    void PaintSprite(const Sprite& sprite, const PlacedWidget& placed);
    void PaintSliced(const ScreenQuad& whole, Vec2 border, Vec2 borderShare);
    void PaintLabel(const Label& label, const PlacedWidget& placed);
    void PaintInput(const TextInput& input, const PlacedWidget& placed);
    void PressDown(std::size_t firstQuad, const Rect& button, float unit);

    const Svg& LoadSvg(const std::string& name);
    const TextureRef& TextPicture(const TextBlock& block);
    Vec2 RasterSize(const Widget& widget, Vec2 wanted);

    std::vector<ScreenQuad> quads_;
    PictureCache pictures_;
    std::map<std::string, Svg> svgs_;
    /// The sizes that widgets asked for in this frame and in the one before.
    std::unordered_map<const Widget*, Vec2> wanted_, wantedBefore_;
    std::int64_t paintedFrame_ = 0;
};

}  // namespace vandrell
