/*
 * Keeps an off-screen buffer in the window's shape with a capped number of rows, and copies its
 * colors to the window.
 */
#include "platform/render/gl/frame_target.h"

namespace vandrell::gl {

void FrameTarget::Fit(IVec2 windowSize, const Quality& quality) {
    const int samples = quality.smoothEdges ? 4 : 0;
    const int rows = std::min(windowSize.y, quality.mostRows);
    // A window of 1920 by 1080 with at most 720 rows gives 1280 by 720. The width is held at 1 or
    // more, since a very narrow window would round down to 0.
    const IVec2 size(std::max(1, windowSize.x * rows / windowSize.y), rows);
    if (size == size_ && samples == samples_) return;
    size_ = size;
    samples_ = samples;

    // Samples can only be resolved into a buffer of the same format.
    GLint alphaBits = 0;
    // This asks about the frame buffer bound at the moment, so it has to come before target_ is
    // bound.
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(colors_, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, GL_COLOR_ATTACHMENT0);
    attach(depths_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

void FrameTarget::Present(IVec2 windowSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      size_ == windowSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vandrell::gl
