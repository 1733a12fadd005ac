#include "platform/render/gl/shadow_map.h"

#include <glm/gtc/type_ptr.hpp>

namespace vandrell::gl {
namespace {

constexpr IVec2 kTexels{1024, 1536};
/// The rectangle's half size along x and z, and how far it leads the camera, in shadow distances.
constexpr glm::dvec2 kHalfSize{0.36, 0.58};
constexpr glm::dvec2 kLead{0.24, 0.42};
constexpr double kLowest = -12, kHighest = 148;  // heights that cast and take shadows
constexpr double kLowestSun = 0.12;              // sine of its elevation
constexpr double kRushing = 0.2;                 // units along z between two drawn frames
constexpr float kFlat = 0.02f;                   // half the height of a mesh that is only ground

}  // namespace

ShadowMap::ShadowMap(Store& store, DrawStats& stats) : store_(store), stats_(stats) {
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, depths_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, kTexels.x, kTexels.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depths_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Aim(View& view) {
    if (!view.sun || !view.sun->castsShadows || view.sun->shadowDistance <= 0) return;
    const glm::dvec2 half = kHalfSize * view.sun->shadowDistance;
    const glm::dvec2 texel = half * 2.0 / glm::dvec2(kTexels);
    const glm::dvec2 eye(view.eye.x, view.eye.z);
    const glm::dvec2 wanted =
        eye + glm::dvec2(view.forward.x, view.forward.z) * kLead * view.sun->shadowDistance;

    // On whole texels, the shadows of the scenery do not crawl. At speed the scenery is a blur and
    // the eye rests on the vehicles, so then the map travels with them instead.
    glm::dvec2 center = glm::round(wanted / texel) * texel;
    if (std::abs(eye.y - std::exchange(lastCameraZ_, eye.y)) > kRushing) center.y = wanted.y;

    const glm::vec4& toSun = view.uniforms.toSun;
    const glm::dvec2 lean = glm::dvec2(toSun.x, toSun.z) / std::max<double>(toSun.y, kLowestSun);
    const glm::dvec2 shift = (eye - center - lean * view.eye.y) / half;
    const double depthScale = 2 / (kHighest - kLowest);
    view.uniforms.toShadow = {{1 / half.x, 0, 0, 0},
                              {-lean / half, -depthScale, 0},
                              {0, 1 / half.y, 0, 0},
                              {shift, (kHighest - view.eye.y) * depthScale - 1, 1}};
    view.uniforms.fog.w = texel.y;
    view.shadowed = true;
}

bool ShadowMap::Covers(const View& view, const Box& box) {
    const Box onMap = box.Transformed(view.uniforms.toShadow);
    return glm::all(glm::lessThan(glm::abs(onMap.center) - onMap.half, Vec3f(1)));
}

void ShadowMap::Draw(const View& view, const std::vector<Placed>& meshes) {
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, kTexels.x, kTexels.y);
    glDepthRangef(0, 1);
    SetBlended(false);
    glClear(GL_DEPTH_BUFFER_BIT);
    program_.Use();
    for (const Placed& placed : meshes) {
        const MeshRenderer& renderer = *placed.renderer;
        if (!renderer.castsShadow || renderer.backdrop || renderer.material.water ||
            placed.IsBlended())
            continue;
        const bool ground =
            placed.bounds.half.y < kFlat && placed.bounds.center.y + view.eye.y < kFlat;
        if (ground || !Covers(view, placed.bounds)) continue;
        placed.SetCulling();
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(placed.model));
        // The count of triangles is of those in view, so these add only their call.
        DrawStats uncounted;
        store_.MeshFor(renderer.GetMesh(), renderer.Revision()).Draw(uncounted);
        ++stats_.drawCalls;
    }
}

}  // namespace vandrell::gl
