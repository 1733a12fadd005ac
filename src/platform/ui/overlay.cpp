/*
 * Gathers the overlay's content: a walk over the world's objects finds the screen textures, while
 * Canvas collects quads from its listeners at each frame's end.
 */
#include "platform/ui/overlay.h"

#include "platform/outside/device.h"
#include "platform/scene/world.h"

namespace vandrell {

std::vector<Ref<ScreenTexture>> AllScreenTextures(const World& world) {
    std::vector<Ref<ScreenTexture>> found;
    for (const auto& object : world.Objects()) {
        for (const auto& component : object->Components()) {
            if (auto* each = dynamic_cast<ScreenTexture*>(component.get()))
                found.emplace_back(each);
        }
    }
    return found;
}

void Canvas::Draw(const TextureRef& texture, const Rect& rect, float degrees, Vec2 pivot) {
    if (!texture) return;
    const auto top = static_cast<float>(world_.Use<Device>().screenSize.y);
    // Flips to y upward: on a screen 720 high, a rect at 10 with height 50 gets its bottom edge at
    // 660. The flip also reverses the sense of rotation, hence the negated angle.
    quads_.push_back({.rect = {rect.x, top - rect.y - rect.height, rect.width, rect.height},
                      .texture = texture,
                      .angle = -degrees,
                      .pivot = {pivot.x, top - pivot.y}});
}

void Canvas::EndFrame() {
    quads_.clear();
    Pass.Raise(*this);
}

}  // namespace vandrell
