#include "platform/render/gl/mesh_pass.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/stock_textures.h"
#include "platform/scene/world.h"

namespace vandrell::gl {
namespace {

/// Every texture repeats on the GPU; one that should not is held within its outermost texels.
glm::vec4 UvLimits(const TextureRef& texture) {
    constexpr float kFar = 1e6f;
    if (!texture || texture->repeat) return {-kFar, -kFar, kFar, kFar};
    const Vec2 margin = 0.5f / Vec2(texture->image.width, texture->image.height);
    return {margin, 1.f - margin};
}

}  // namespace

void Placed::SetCulling() const {
    Switch(GL_CULL_FACE, !renderer->material.twoSided);
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

std::vector<Placed> PlaceMeshes(const View& view) {
    std::vector<Placed> found;
    view.world.ForEachLive<MeshRenderer>([&](const MeshRenderer& renderer) {
        const Mesh* mesh = renderer.GetMesh().get();
        if (!mesh || mesh->indices.empty() || !view.camera.sees.Has(renderer.Owner().layer)) return;
        Pose pose = renderer.Owner().BlendedPose(view.blend);
        if (pose.scale.x * pose.scale.y * pose.scale.z == 0) return;
        if (renderer.backdrop) pose.position.z += view.eye.z;
        if (renderer.holdsSizeFrom > 0) {
            pose.scale *= HeldSize(glm::distance(pose.position, view.eye), renderer.holdsSizeFrom);
        }

        glm::mat4 model = glm::mat4_cast(glm::quat(pose.rotation));
        for (int axis = 0; axis < 3; ++axis) model[axis] *= pose.scale[axis];
        model[3] = {view.Relative(pose.position), 1};
        const Box own{(mesh->boundsMin + mesh->boundsMax) / 2.f,
                      (mesh->boundsMax - mesh->boundsMin) / 2.f};
        const Box bounds = own.Transformed(model);
        const float distance = bounds.Distance();
        const double reach = renderer.material.fogged ? view.FogEnd() : view.camera.farClip;
        if (!renderer.backdrop && distance > reach) return;
        if (renderer.drawDistance > 0 && distance > renderer.drawDistance) return;
        found.push_back({&renderer, model, bounds, distance});
    });
    return found;
}

const MeshPass::Shader& MeshPass::ShaderFor(const Placed& placed, bool shadowed) {
    const Material& material = placed.renderer->material;
    const std::string_view variant = material.water       ? "WATER SHADOWED"
                                     : placed.IsBlended() ? "BLENDED TEXTURED"
                                     : material.texture
                                         ? (shadowed ? "TEXTURED SHADOWED" : "TEXTURED")
                                         : (shadowed ? "SHADOWED" : "");
    return shaders_.try_emplace(variant, variant).first->second;
}

void MeshPass::Draw(const Placed& placed, bool shadowed) {
    const MeshRenderer& renderer = *placed.renderer;
    const Material& material = renderer.material;
    const Shader& shader = ShaderFor(placed, shadowed);
    shader.program.Use();
    SetBlended(placed.IsBlended());
    placed.SetCulling();
    if (material.water) {
        store_.BindTexture(Waves());
    } else if (material.texture || placed.IsBlended()) {
        store_.BindTexture(material.texture);
    }

    const bool fogged = material.fogged && !renderer.backdrop;
    const Backdrop backdrop = renderer.backdrop.value_or(Backdrop{0, 0});
    const glm::mat3 normalTurn = glm::inverseTranspose(glm::mat3(placed.model));
    const Color& color = material.color;
    glUniformMatrix4fv(shader.model, 1, GL_FALSE, glm::value_ptr(placed.model));
    glUniformMatrix3fv(shader.normalTurn, 1, GL_FALSE, glm::value_ptr(normalTurn));
    glUniform4f(shader.color, color.r, color.g, color.b, color.a);
    glUniform4f(shader.material, material.textureOffset.x, material.textureOffset.y, !material.lit,
                fogged);
    glUniform4fv(shader.uvLimits, 1, glm::value_ptr(UvLimits(material.texture)));
    glUniform4f(shader.air, fogged, backdrop.haze,
                backdrop.mistHeight > 0 ? 1 / backdrop.mistHeight : 0,
                material.blend == Blend::Additive);
    store_.MeshFor(renderer.GetMesh(), renderer.Revision()).Draw(stats_);
}

}  // namespace vandrell::gl
