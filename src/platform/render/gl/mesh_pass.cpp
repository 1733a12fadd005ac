/*
 * Turns the world's mesh renderers into draw calls in two steps. PlaceMeshes works out where each
 * appears in a view, drops those on hidden layers or out of reach, and returns the rest with
 * matrices and bounds relative to the eye. MeshPass::Draw then takes one of them, picks its shader
 * and sets the state and uniforms for it. The placed entries point to their renderers, so they
 * must not outlive them.
 */
#include "platform/render/gl/mesh_pass.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/stock_textures.h"
#include "platform/scene/world.h"

namespace vandrell::gl {
namespace {

/// Only things this near and this small are worth lighting at each pixel.
constexpr float kGlossyWithin = 45, kGlossyHalfSize = 12;

/// Every texture repeats on the GPU; one that should not is held within its outermost texels.
glm::vec4 UvLimits(const TextureRef& texture) {
    constexpr float kFar = 1e6f;
    if (!texture || texture->repeat) return {-kFar, -kFar, kFar, kFar};
    // Half a texel in from each edge, filtering cannot mix in the opposite side: an image 64 wide
    // is held between 0.0078 and 0.9922.
    const Vec2 margin = 0.5f / Vec2(texture->image.width, texture->image.height);
    return {margin, 1.f - margin};
}

Pose PoseSeen(const MeshRenderer& renderer, const View& view) {
    Pose pose = renderer.Owner().BlendedPose(view.blend);
    if (renderer.backdrop) pose.position.z += view.eye.z;
    // Moves the mesh by whole loops to the copy nearest the eye. With the eye at z 1000 and a loop
    // of 300, a mesh at 50 is 950 behind; the remainder is -50, so it shows at 950.
    if (renderer.loopLength > 0) {
        pose.position.z =
            view.eye.z + std::remainder(pose.position.z - view.eye.z, renderer.loopLength);
    }
    if (renderer.holdsSizeFrom > 0) {
        const double distance = glm::distance(pose.position, view.eye);
        // Smaller and nearer looks the same, and keeps an unfogged marker within the camera's
        // reach.
        const double nearer =
            renderer.material.fogged ? 1 : std::min(1.0, view.FogEnd() / 2 / distance);
        // Scaling the distance and the size by the same factor leaves the picture unchanged. With
        // the fog ending at 400, an unfogged marker 1000 away gets 0.2 and is drawn 200 away. The
        // held size still follows from the full distance, taken before the move.
        pose.position = glm::mix(view.eye, pose.position, nearer);
        pose.scale *= HeldSize(distance, renderer.holdsSizeFrom) * nearer;
    }
    return pose;
}

}  // namespace

void Placed::SetCulling() const {
    Switch(GL_CULL_FACE, !renderer->material.twoSided);
    // A negative determinant means an odd number of mirrored axes, which reverses the winding;
    // without the swap, culling would remove the near faces instead of the far ones.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

std::vector<Placed> PlaceMeshes(const View& view) {
    std::vector<Placed> found;
    view.world.ForEachLive<MeshRenderer>([&](const MeshRenderer& renderer) {
        const Mesh* mesh = renderer.GetMesh().get();
        if (!mesh || mesh->indices.empty() || !view.camera.sees.Has(renderer.Owner().layer)) return;
        const Pose pose = PoseSeen(renderer, view);
        // A mesh flattened to nothing along an axis has a matrix without an inverse, which Draw
        // needs for the normals.
        if (pose.scale.x * pose.scale.y * pose.scale.z == 0) return;

        glm::mat4 model = glm::mat4_cast(glm::quat(pose.rotation));
        for (int axis = 0; axis < 3; ++axis) model[axis] *= pose.scale[axis];
        model[3] = {view.Relative(pose.position), 1};
        const Box own{(mesh->boundsMin + mesh->boundsMax) / 2.f,
                      (mesh->boundsMax - mesh->boundsMin) / 2.f};
        const Box bounds = own.Transformed(model);
        const float distance = bounds.Distance();
        const double reach = renderer.material.fogged ? view.FogEnd() : view.camera.farClip;
        // A backdrop is exempt from this reach, but not from a drawing distance of its own, where
        // 0 sets no limit.
        if (!renderer.backdrop && view.DepthOf(bounds) > reach) return;
        if (renderer.drawDistance > 0 && distance > renderer.drawDistance) return;
        found.push_back({&renderer, model, bounds, distance});
    });
    return found;
}

const MeshPass::Shader& MeshPass::ShaderFor(const Placed& placed, bool glossy,
                                            bool shadowed) const {
    // The order decides: water goes before all else, and a near glossy mesh gets the glossy shader
    // whether or not it is textured or shadowed.
    const Material& material = placed.renderer->material;
    if (material.water) return water_;
    if (placed.IsBlended()) return blended_;
    if (glossy && material.lit && !placed.renderer->backdrop && placed.distance < kGlossyWithin &&
        glm::length(placed.bounds.half) < kGlossyHalfSize) {
        return glossy_;
    }
    if (material.texture) return shadowed ? texturedShadowed_ : textured_;
    return shadowed ? plainShadowed_ : plain_;
}

void MeshPass::Draw(const Placed& placed, bool shadowed) {
    const MeshRenderer& renderer = *placed.renderer;
    const Material& material = renderer.material;
    const GpuMesh& mesh = store_.MeshFor(renderer.GetMesh(), renderer.Revision());
    const Shader& shader = ShaderFor(placed, mesh.HasGloss(), shadowed);
    shader.program.Use();
    SetBlended(placed.IsBlended());
    placed.SetCulling();
    store_.BindTexture(material.water ? Waves() : material.texture);

    const bool fogged = material.fogged && !renderer.backdrop;
    const Backdrop backdrop = renderer.backdrop.value_or(Backdrop{0, 0});
    // The inverse transpose keeps normals at right angles to the surface when the axes are scaled
    // unevenly.
    const glm::mat3 normalTurn = glm::inverseTranspose(glm::mat3(placed.model));
    const Color& color = material.color;
    glUniformMatrix4fv(shader.model, 1, GL_FALSE, glm::value_ptr(placed.model));
    glUniformMatrix3fv(shader.normalTurn, 1, GL_FALSE, glm::value_ptr(normalTurn));
    glUniform4f(shader.color, color.r, color.g, color.b, color.a);
    glUniform4f(shader.material, material.textureOffset.x, material.textureOffset.y, !material.lit,
                material.twoSided);
    glUniform4fv(shader.uvLimits, 1, glm::value_ptr(UvLimits(material.texture)));
    const bool sinksEarly = renderer.Owner().isStatic && renderer.drawDistance > 0;
    // Flags go over as 0 or 1. The heights and distances go as reciprocals, with 0 for none, which
    // also avoids dividing by zero.
    glUniform4f(shader.exposure, fogged, shadowed,
                backdrop.mistHeight > 0 ? 1 / backdrop.mistHeight : 0,
                sinksEarly ? static_cast<float>(1 / renderer.drawDistance) : 0);
    glUniform2f(shader.veil, backdrop.haze, material.blend == Blend::Additive);
    mesh.Draw(stats_);
}

}  // namespace vandrell::gl
