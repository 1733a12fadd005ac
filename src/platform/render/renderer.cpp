#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/render/gl/frame_target.h"
#include "platform/render/gl/view_pass.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr Color kBlank = Rgb(0x0a1230);

Rect InPixels(const Rect& shares, IVec2 size) {
    return {std::round(shares.x * size.x), std::round(shares.y * size.y),
            std::round(shares.width * size.x), std::round(shares.height * size.y)};
}

/// A light line in a dark one, around an inset view.
void AddFrame(std::vector<ScreenQuad>& quads, const Rect& area, IVec2 screen) {
    const float line = std::max(1.f, std::round(screen.y / 360.f));
    for (const auto& [color, width] :
         {std::pair(kBlank, 2 * line), std::pair(Rgb(0xe8f0ff), line)}) {
        const float left = area.x - width, across = area.width + 2 * width;
        for (const Rect& side : {Rect{left, area.y - width, across, width},
                                 Rect{left, area.y + area.height, across, width},
                                 Rect{left, area.y, width, area.height},
                                 Rect{area.x + area.width, area.y, width, area.height}}) {
            quads.push_back({.rect = side, .color = color});
        }
    }
}

}  // namespace

struct Renderer::Passes {
    DrawStats stats;
    IVec2 size{0};
    gl::Store store;
    gl::FrameTarget target;
    gl::ViewPass views{store, stats};
    gl::OverlayPass overlay{store, stats};

    /// Gives the frames of the insets, to be drawn with the overlay.
    std::vector<ScreenQuad> DrawViews(const World& world, const Camera& main, double blend) {
        const auto draw = [&](const Camera& camera, const Rect& area) {
            views.Draw(gl::View(world, camera, area.width / area.height, blend), target.Target(),
                       area);
        };
        std::vector<ScreenQuad> frames;
        target.Fit(size);
        draw(main, InPixels({0, 0, 1, 1}, size));
        world.ForEachLive<Camera>([&](const Camera& camera) {
            const Rect area = InPixels(camera.inset.value_or(Rect{}), size);
            if (area.width < 1 || area.height < 1) return;
            draw(camera, area);
            AddFrame(frames, area, size);
        });
        target.Present(0);
        return frames;
    }
};

Renderer::Renderer() : passes_(std::make_unique<Passes>()) {
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glClearColor(kBlank.r, kBlank.g, kBlank.b, 1);
}

Renderer::~Renderer() = default;

DrawStats Renderer::Draw(const World& world, const std::vector<ScreenQuad>& overlay, IVec2 size,
                         double blend) {
    Passes& passes = *passes_;
    passes.stats = {};
    passes.size = glm::max(size, 1);
    passes.store.FreeUnused();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const Camera* camera = MainCamera(world)) {
        passes.overlay.Draw(passes.DrawViews(world, *camera, blend), passes.size);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    passes.overlay.Draw(overlay, passes.size);
    passes.views.FreeUnused();
    return passes.stats;
}

Image Renderer::Capture() {
    Image image(passes_->size.x, passes_->size.y, Color{});
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows run from the bottom.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width,
                         &image.At(0, image.height - 1 - y));
    }
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

}  // namespace vandrell
