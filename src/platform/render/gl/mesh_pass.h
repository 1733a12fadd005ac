#pragma once

#include <optional>

#include "platform/render/gl/store.h"
#include "platform/render/gl/view.h"
#include "platform/render/mesh_renderer.h"

namespace vandrell::gl {

/// A mesh, placed relative to the camera.
struct Placed {
    const MeshRenderer* renderer;
    glm::mat4 model;
    Box bounds;
    float distance;  ///< From the camera to the nearest point of its bounds.

    bool IsBlended() const {
        return renderer->material.blend != Blend::Opaque && !renderer->material.water;
    }
    /// Tells OpenGL which of its faces to leave out.
    void SetCulling() const;
};

/// The meshes of the camera's layers that are within their drawing distance, in any direction.
std::vector<Placed> PlaceMeshes(const View& view);

/// Draws lit meshes.
class MeshPass {
public:
    MeshPass(Store& store, DrawStats& stats) : store_(store), stats_(stats) {}
    void Draw(const Placed& placed, bool shadowed);

private:
    struct Shader {
        Shader(std::string_view fragment, std::string_view variant)
            : program("mesh", fragment, variant) {}
        Program program;
        GLint model = program.Uniform("uModel");
        GLint normalTurn = program.Uniform("uNormalTurn");
        GLint color = program.Uniform("uColor");
        GLint material = program.Uniform("uMaterial");
        GLint uvLimits = program.Uniform("uUvLimits");
        GLint exposure = program.Uniform("uExposure");
        GLint veil = program.Uniform("uVeil");
    };

    const Shader& ShaderFor(const Placed& placed, bool glossy, bool shadowed) const;

    Store& store_;
    DrawStats& stats_;
    Shader plain_{"mesh", ""};
    Shader plainShadowed_{"mesh", "SHADOWED"};
    Shader textured_{"mesh", "TEXTURED"};
    Shader texturedShadowed_{"mesh", "TEXTURED SHADOWED"};
    Shader blended_{"mesh", "TEXTURED BLENDED"};
    Shader glossy_{"glossy", ""};
    Shader water_{"water", "WATER"};
};

}  // namespace vandrell::gl
