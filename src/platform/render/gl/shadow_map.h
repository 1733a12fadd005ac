#pragma once

#include "platform/render/gl/mesh_pass.h"

namespace vandrell::gl {

/// The sun's shadows on a rectangle of ground in front of the camera. Things are pressed onto that
/// ground along the sun's rays, with their height for depth, so a low sun costs no sharpness.
class ShadowMap {
public:
    ShadowMap(Store& store, DrawStats& stats);

    /// Lays the rectangle out for a view, and marks the view as shadowed, if its sun casts shadows.
    void Aim(View& view);
    /// Leaves its own frame buffer bound.
    void Draw(const View& view, const std::vector<Placed>& meshes);
    static bool Covers(const View& view, const Box& box);

private:
    Store& store_;
    DrawStats& stats_;
    Program program_{"shadow", "shadow"};
    GLint model_ = program_.Uniform("uModel");
    TextureObject depths_;
    Framebuffer target_;
    double lastCameraZ_ = 0;
};

}  // namespace vandrell::gl
