#pragma once

#include "platform/base/math.h"
#include "platform/render/gl/gl.h"
#include "platform/render/governor.h"

namespace vandrell::gl {

/// The frame buffer that the views are drawn into, before they go to the window's.
class FrameTarget {
public:
    /// Call with the window's frame buffer bound.
    void Fit(IVec2 windowSize, const Quality& quality);
    GLuint Target() const { return target_; }
    IVec2 Size() const { return size_; }
    /// Puts the picture into the window's frame buffer, and leaves that bound.
    void Present(IVec2 windowSize);

private:
    IVec2 size_{0};
    int samples_ = 0;
    Framebuffer target_;
    Renderbuffer colors_;
    Renderbuffer depths_;
};

}  // namespace vandrell::gl
