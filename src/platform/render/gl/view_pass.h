#pragma once

#include "platform/render/gl/shadow_map.h"
#include "platform/render/gl/sprite_pass.h"

namespace vandrell::gl {

/// Draws all that one camera sees, in the right order.
class ViewPass {
public:
    ViewPass(Store& store, DrawStats& stats);

    /// Into `area` of a frame buffer whose depth is clear; an inset may follow the main view.
    void Draw(View view, GLuint target, const Rect& area);
    void FreeUnused() { sprites_.FreeUnused(); }

private:
    void Publish(const ViewUniforms& uniforms);
    void DrawSky(const View& view);
    void DrawSolids(const View& view, std::vector<Placed> meshes);
    void DrawBlended(const View& view, const std::vector<Placed>& meshes, bool withParticles);

    DrawStats& stats_;
    Buffer uniforms_;
    ShadowMap shadows_;
    MeshPass meshes_;
    SpritePass sprites_;
    Program skyProgram_{"sky", "sky"};
    GLint skyDirections_ = skyProgram_.Uniform("uToDirection");
    GpuMesh sky_;
};

}  // namespace vandrell::gl
