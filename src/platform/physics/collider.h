#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/layer.h"

namespace vandrell {

/// The shape by which an object touches others; one to an object. Without a Body on the same
/// object it follows the object and never yields. Two colliders meet when at least one has a Body
/// and each one's `touches` holds the other's layer. Any field may be changed at any time.
class Collider final : public Component {
public:
    enum class Shape { Box, Sphere };

    Shape shape = Shape::Box;
    Vec3 center{0};       ///< In the object's own frame. The object's scale applies to all three.
    Vec3 size{1};         ///< A box's full extents.
    double radius = 0.5;  ///< A sphere's.
    /// A trigger pushes nothing; both sides get OnTrigger instead of OnContact.
    bool isTrigger = false;
    LayerMask touches = kAllLayers;
    double friction = 0.6;  ///< The two colliders' values are multiplied.
    double bounce = 0;

    /// These two never meet.
    void Ignore(Collider& other) { ignored_.emplace_back(other); }
    bool Meets(const Collider& other) const;

private:
    std::vector<Ref<Collider>> ignored_;
};

}  // namespace vandrell
