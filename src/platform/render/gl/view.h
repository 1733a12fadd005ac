#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "platform/render/camera.h"
#include "platform/render/lighting.h"

namespace vandrell::gl {

/// Mirrors the block View in common.glsl, which says what each field holds.
struct ViewUniforms {
    glm::mat4 viewProjection{1};
    glm::mat4 toShadow{1};
    glm::vec4 toSun, sunColor, skyLight, groundLight;
    glm::vec4 zenith, horizon, sunGlow, fog;
    glm::vec4 waveOffsets;
};

/// An axis-aligned box, relative to the camera.
struct Box {
    Vec3f center{0};
    Vec3f half{0};

    Box Transformed(const glm::mat4& matrix) const;
    float Distance() const { return glm::length(glm::max(glm::abs(center) - half, 0.f)); }
};

/// What one camera sees in one drawn frame. Floats are too coarse far down the road, so all that
/// goes to the GPU is first made relative to the camera, in doubles.
struct View {
    View(const World& seen, const Camera& through, double aspect, double frameBlend);

    Vec3f Relative(const Vec3& position) const { return position - eye; }
    glm::mat4 ViewProjection(double nearClip, double farClip) const;
    /// False when the box lies wholly beside or behind the view.
    bool Faces(const Box& box) const;
    /// 0 in clear air to 1 in full fog, which goes by the depth into the view.
    float FogAt(const Vec3f& point) const;
    /// The least depth into the view of any point of the box.
    float DepthOf(const Box& box) const {
        return glm::dot(forward, box.center) - glm::dot(glm::abs(forward), box.half);
    }
    float FogEnd() const { return uniforms.fog.z; }

    const World& world;
    const Camera& camera;
    double blend;
    Vec3 eye;
    Vec3f right, up, forward;
    Vec2 halfView;  ///< Half the view's width and height one unit in front of the camera.
    const Sun* sun = nullptr;
    Color daylight;  ///< On something that faces no way in particular.
    bool shadowed = false;
    ViewUniforms uniforms;

private:
    void Light();
    void Veil();

    std::array<Vec3f, 4> inward_;
};

}  // namespace vandrell::gl
