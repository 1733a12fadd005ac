#include "platform/render/gl/view_pass.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/scene/world.h"

namespace vandrell::gl {
namespace {

/// The depth buffer is shared out, so that nothing has to be cleared in the middle of a frame: an
/// inset lies wholly in front of the main view, and a backdrop behind the rest of its view.
struct Depths {
    float nearest, backdrop, farthest;
};
constexpr Depths kInsetDepths{0, 0.09f, 0.1f};
constexpr Depths kMainDepths{0.11f, 0.95f, 1};
constexpr double kBackdropNear = 30, kBackdropFar = 6000;

/// Covers -1..1, finely enough for the sky's colours to be worked out at its corners.
Mesh SkyGrid() {
    constexpr std::uint32_t kColumns = 20, kRows = 18;
    Mesh grid;
    for (std::uint32_t y = 0; y <= kRows; ++y) {
        for (std::uint32_t x = 0; x <= kColumns; ++x) {
            grid.vertices.push_back({.position = {2.f * x / kColumns - 1, 2.f * y / kRows - 1, 0}});
            if (x == kColumns || y == kRows) continue;
            const std::uint32_t low = y * (kColumns + 1) + x, high = low + kColumns + 1;
            grid.indices.insert(grid.indices.end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
    return grid;
}

/// Moves the meshes that pass a test out into a list of their own.
template <class Test>
std::vector<Placed> TakeOut(std::vector<Placed>& meshes, Test test) {
    std::vector<Placed> taken;
    std::ranges::copy_if(meshes, std::back_inserter(taken), test);
    std::erase_if(meshes, test);
    return taken;
}

}  // namespace

ViewPass::ViewPass(Store& store, DrawStats& stats)
    : stats_(stats), shadows_(store, stats), meshes_(store, stats), sprites_(store, stats) {
    sky_.Upload(SkyGrid(), GL_STATIC_DRAW);
}

void ViewPass::Publish(const ViewUniforms& uniforms) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, uniforms_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void ViewPass::Draw(View view, GLuint target, const Rect& area) {
    const bool inset = view.camera.inset.has_value();
    const Depths& depths = inset ? kInsetDepths : kMainDepths;
    std::vector<Placed> meshes = PlaceMeshes(view);
    if (!inset) shadows_.Aim(view);
    Publish(view.uniforms);
    glEnable(GL_DEPTH_TEST);
    if (view.shadowed) shadows_.Draw(view, meshes);

    std::erase_if(meshes, [&](const Placed& placed) { return !view.Faces(placed.bounds); });
    const auto far =
        TakeOut(meshes, [](const Placed& p) { return p.renderer->backdrop.has_value(); });
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(area.x, area.y, area.width, area.height);
    // The sky blanks an inset's place. In the main view it comes late, to fill only what is left.
    glDepthRangef(depths.backdrop, depths.farthest);
    if (inset) {
        DrawSky(view);
    } else {
        SetBlended(false);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDepthRangef(depths.nearest, depths.backdrop);
    DrawSolids(view, meshes);

    ViewUniforms farUniforms = view.uniforms;
    farUniforms.viewProjection = view.ViewProjection(kBackdropNear, kBackdropFar);
    Publish(farUniforms);
    glDepthRangef(depths.backdrop, depths.farthest);
    DrawSolids(view, far);
    if (!inset) DrawSky(view);
    DrawBlended(view, far, false);

    Publish(view.uniforms);
    glDepthRangef(depths.nearest, depths.backdrop);
    DrawBlended(view, meshes, true);
    sprites_.DrawFlares(view);
    sprites_.DrawTexts(view, false);
    glDepthRangef(depths.nearest, depths.nearest);
    sprites_.DrawTexts(view, true);
}

void ViewPass::DrawSky(const View& view) {
    const glm::mat3 toDirection(view.right * view.halfView.x, view.up * view.halfView.y,
                                view.forward);
    skyProgram_.Use();
    glUniformMatrix3fv(skyDirections_, 1, GL_FALSE, glm::value_ptr(toDirection));
    SetBlended(false);
    glDisable(GL_CULL_FACE);
    sky_.Draw(stats_);
}

void ViewPass::DrawSolids(const View& view, std::vector<Placed> meshes) {
    std::erase_if(meshes, [](const Placed& placed) { return placed.IsBlended(); });
    // Near before far, and wide ground last, so that little is shaded only to be covered.
    std::ranges::stable_sort(meshes, {},
                             [](const Placed& p) { return p.distance + p.bounds.half.x; });
    for (const Placed& placed : meshes) {
        const MeshRenderer& renderer = *placed.renderer;
        meshes_.Draw(placed, view.shadowed && renderer.receivesShadow && renderer.material.lit &&
                                 !renderer.backdrop && ShadowMap::Covers(view, placed.bounds));
    }
}

void ViewPass::DrawBlended(const View& view, const std::vector<Placed>& meshes,
                           bool withParticles) {
    struct Layered {
        float distance;
        const Placed* mesh;
        const ParticleEmitter* emitter;
    };
    std::vector<Layered> layers;
    for (const Placed& placed : meshes) {
        if (placed.IsBlended())
            layers.push_back({glm::length(placed.bounds.center), &placed, nullptr});
    }
    view.world.ForEachLive<ParticleEmitter>([&](const ParticleEmitter& emitter) {
        if (!withParticles || emitter.Particles().empty() ||
            !view.camera.sees.Has(emitter.Owner().layer))
            return;
        // What lies on the ground or the water goes under everything else.
        const float distance = emitter.look.flat
                                   ? view.FogEnd()
                                   : glm::length(view.Relative(emitter.Owner().Position()));
        layers.push_back({distance, nullptr, &emitter});
    });
    std::ranges::stable_sort(layers, std::greater{}, &Layered::distance);
    for (const Layered& layer : layers) {
        layer.mesh ? meshes_.Draw(*layer.mesh, false) : sprites_.Draw(view, *layer.emitter);
    }
}

}  // namespace vandrell::gl
