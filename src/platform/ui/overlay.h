#pragma once

#include <string>
#include <vector>

#include "platform/base/signal.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

// The overlay layer: pictures and texts placed in pixels, over the 3D view and under the widgets.
namespace vandrell {

/// A picture at a fixed place on the screen. It shows while it is enabled.
class ScreenTexture final : public Component {
public:
    /// The alpha at which the picture has its own opacity; at 0 it is invisible.
    static constexpr float kNeutralAlpha = 0.5f;

    TextureRef texture;
    Color color = Rgb(0xffffff, kNeutralAlpha);
    Rect inset;

    /// Whether a point lies in the inset, shown or not.
    bool HitTest(Vec2 point) const { return inset.Contains(point); }
};

/// Every screen texture of the scene, shown or not, oldest first.
std::vector<Ref<ScreenTexture>> AllScreenTextures(const World& world);

/// One line of text. It shows while it is enabled.
class ScreenText final : public Component {
public:
    std::string text;
    /// Its bottom left corner, in shares of the screen's size from the bottom left.
    Vec2 position{0};
    Vec2 pixelOffset{0};
    int size = 18;  ///< Pixels to the em.
    Color color;
};

/// Drawing that lasts one frame. Listeners of `Pass` call Draw:
///
///     pass_ = Use<Canvas>().Pass.Subscribe([this](Canvas& canvas) { canvas.Draw(...); });
///
/// Unlike all else on the screen, its pixels count from the top left, with y downward.
class Canvas final : public Service {
public:
    explicit Canvas(const World& world) : world_(world) {}

    /// Raised at the end of every frame, drawn or not.
    Signal<Canvas&> Pass;

    /// Stretches a texture into `rect`, turned clockwise by `degrees` about `pivot`.
    void Draw(const TextureRef& texture, const Rect& rect, float degrees = 0, Vec2 pivot = Vec2(0));
    /// What the last pass drew.
    const std::vector<ScreenQuad>& Quads() const { return quads_; }

    void EndFrame() override;

private:
    const World& world_;
    std::vector<ScreenQuad> quads_;
};

}  // namespace vandrell
