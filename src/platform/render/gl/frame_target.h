#pragma once

#include "platform/base/math.h"
#include "platform/render/gl/gl.h"

namespace vandrell::gl {

/// The frame buffer that the views are drawn into, with smoothed edges.
class FrameTarget {
public:
    /// Makes it ready for a window of that size, whose frame buffer is bound.
    void Fit(IVec2 size);
    GLuint Target() const { return target_; }
    /// Puts the picture into the window's frame buffer, and leaves that bound.
    void Present(GLuint window);

private:
    IVec2 size_{0};
    Framebuffer target_;
    Renderbuffer colors_;
    Renderbuffer depths_;
};

}  // namespace vandrell::gl
