#pragma once

#include <memory>
#include <vector>

#include "platform/render/image.h"

namespace vandrell {

class World;

/// A flat picture drawn over the 3D view.
struct ScreenQuad {
    Rect rect;
    TextureRef texture;   ///< A plain fill when not set.
    Rect uv{0, 0, 1, 1};  ///< The part of the texture, in shares from its top left.
    Color color;
    float angle = 0;  ///< Degrees anticlockwise about `pivot`.
    Vec2 pivot{0};    ///< Pixels from the bottom left of the screen.
};

struct DrawStats {
    int triangles = 0;
    int drawCalls = 0;
    bool smoothEdges = false;
};

/// Draws a world with OpenGL ES 3.0. A context must be current for the whole of its life.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// A driver finishes a shader when it is first used, which would stall a frame in play. This
    /// uses them all, and spoils the frame buffer. It can take a second, the first time on a
    /// machine.
    void WarmUp();
    /// Draws the cameras' views and then `overlay`, in order, into the window's frame buffer.
    /// `blend` is as for Object::BlendedPose.
    DrawStats Draw(const World& world, const std::vector<ScreenQuad>& overlay, IVec2 size,
                   double blend);
    /// Frees all that the next Draw can make again.
    void LetGo();
    /// What the last Draw left in the frame buffer.
    Image Capture();

private:
    struct Passes;
    std::unique_ptr<Passes> passes_;
};

}  // namespace vandrell
