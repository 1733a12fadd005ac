/*
 * Turns view points into rays and world points into view points through the same pose and half
 * view, and picks the main camera.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"

namespace vandrell {
namespace {

/// Half the view's width and height one unit in front of the camera.
glm::dvec2 HalfView(const Camera& camera, double aspect) {
    const double height = std::tan(glm::radians(camera.fieldOfView) / 2);
    return {height * aspect, height};
}

}  // namespace

Ray Camera::RayThrough(Vec2 viewPoint, double aspect) const {
    const glm::dvec2 offset = (glm::dvec2(viewPoint) * 2.0 - 1.0) * HalfView(*this, aspect);
    return {Owner().Position(), Owner().Rotation() * glm::normalize(Vec3(offset, 1))};
}

std::optional<Vec2> Camera::ViewPointOf(const Vec3& worldPoint, double aspect) const {
    const Vec3 seen = glm::conjugate(Owner().Rotation()) * (worldPoint - Owner().Position());
    // At a depth of 0 the division below has no answer, and a point behind the camera would land
    // mirrored in the view.
    if (seen.z <= 0) return std::nullopt;
    return Vec2(glm::dvec2(seen) / (seen.z * HalfView(*this, aspect)) * 0.5 + 0.5);
}

float HeldSize(double distance, double from) {
    // At 32 times `from` the factor is 16, so the thing shows at half the size it has at `from`;
    // nearer than that the factor stays 1.
    return static_cast<float>(std::pow(std::max(1.0, distance / from), 0.8));
}

Camera* MainCamera(const World& world) {
    Camera* found = nullptr;
    world.ForEachLive<Camera>([&](Camera& camera) {
        if (!found && !camera.inset) found = &camera;
    });
    return found;
}

}  // namespace vandrell
