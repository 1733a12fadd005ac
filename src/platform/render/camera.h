#pragma once

#include <optional>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/layer.h"

namespace vandrell {

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Unit length.
};

/// Looks along its object's +z.
class Camera final : public Component {
public:
    double fieldOfView = 60;  ///< Vertical, degrees.
    double nearClip = 0.5;
    double farClip = 600;
    LayerMask sees = kAllLayers;
    /// Set for a small framed view over the main one: its place in shares of the screen's size.
    std::optional<Rect> inset;

    /// The ray through a point of the view, (0, 0) bottom left to (1, 1) top right.
    Ray RayThrough(Vec2 viewPoint, double aspect) const;
    /// Where a world point shows in the view, in the same terms; nothing when behind the camera.
    std::optional<Vec2> ViewPointOf(const Vec3& worldPoint, double aspect) const;
};

/// The factor that keeps something from shrinking much on the screen beyond the distance `from`.
float HeldSize(double distance, double from);

/// The first live camera that is not an inset, or null.
Camera* MainCamera(const World& world);

}  // namespace vandrell
