/*
 * Draws a world's cameras and the overlay into the window, and with a software driver adapts the
 * quality to the time that frames take. A frame goes from Renderer::Draw, which handles scene
 * changes and picks the quality, to Passes, which draws the main view and the insets into a
 * target, stretches that to the window and puts the overlay on top. Passes keeps the GPU store,
 * the governor and the last size from one frame to the next. A GL context has to be current
 * throughout.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/render/gl/frame_target.h"
#include "platform/render/gl/rehearsal.h"
#include "platform/render/gl/view_pass.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Color kBlank = Rgb(0x0a1230);
/// A frame that comes this long after the last is a single picture, and tells nothing of the pace.
constexpr std::chrono::milliseconds kLull{50};
/// Smooth edges take 32 bytes a pixel, which with no graphics card come out of main memory.
constexpr int kMostSmoothPixels = 1920 * 1080;

bool DrawsInSoftware() {
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The driver's name is only part of the string, hence a search and not a comparison.
    return std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                               [&](const char* driver) { return name.find(driver) != name.npos; });
}

/// A level is; a menu is not.
bool IsLarge(const World& world) {
    constexpr std::size_t kManyTriangles = 30'000;
    std::size_t indices = 0;
    // Counts a shared mesh once for each object that shows it, as it is drawn.
    world.ForEachLive<MeshRenderer>([&](const MeshRenderer& renderer) {
        if (renderer.GetMesh()) indices += renderer.GetMesh()->indices.size();
    });
    return indices / 3 > kManyTriangles;
}

/// Compiling shaders and loading a scene leave the heap full of holes, which it would keep.
void GiveBackMemory() {
#ifdef __GLIBC__
    // Frame buffers get pages of their own, so that a change of size frees the old ones for good.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Up to 16 MiB of free memory at the heap's top may stay for reuse; malloc_trim below gives
    // back what is free now.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    malloc_trim(0);
#endif
}

Rect InPixels(const Rect& shares, IVec2 size) {
    return {std::round(shares.x * size.x), std::round(shares.y * size.y),
            std::round(shares.width * size.x), std::round(shares.height * size.y)};
}

/// A light line in a dark one, around an inset view.
void AddFrame(std::vector<ScreenQuad>& quads, const Rect& area, IVec2 screen) {
    // At 1080 rows the line is 3 pixels. The dark frame is 6 wide and comes first, so the light
    // one covers its inner half.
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
    // `stats` and `store` have to stand before the passes that are built with them: members are
    // made in this order and destroyed in reverse.
    gl::Store store;
    gl::FrameTarget target;
    gl::ViewPass views{store, stats};
    gl::OverlayPass overlay{store, stats};

    const bool software = DrawsInSoftware();
    Governor governor;
    Clock::time_point lastFrameEnd;
    std::string scene;

    void Draw(const World& world, const std::vector<ScreenQuad>& quads, double blend,
              const Quality& quality) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (const Camera* camera = MainCamera(world)) {
            target.Fit(size, quality);
            DrawViews(world, *camera, blend);
        } else {
            glClear(GL_COLOR_BUFFER_BIT);
        }
        overlay.Draw(quads, size);
    }

    void DrawViews(const World& world, const Camera& main, double blend) {
        const auto draw = [&](const Camera& camera, const Rect& shares) {
            const Rect area = InPixels(shares, target.Size());
            // Also keeps a height of 0 out of the aspect ratio below.
            if (area.width < 1 || area.height < 1) return;
            views.Draw(gl::View(world, camera, area.width / area.height, blend), target.Target(),
                       area);
        };
        draw(main, {0, 0, 1, 1});
        std::vector<ScreenQuad> frames;
        world.ForEachLive<Camera>([&](const Camera& camera) {
            if (!camera.inset) return;
            draw(camera, *camera.inset);
            // Placed by the window's size and not the target's, and drawn after Present, so that
            // frames stay sharp when the view is stretched.
            AddFrame(frames, InPixels(*camera.inset, size), size);
        });
        target.Present(size);
        overlay.Draw(frames, size);
    }
};

Renderer::Renderer() : passes_(std::make_unique<Passes>()) {
    // The passes have built their programs by now, so the driver may drop its compiler.
    glReleaseShaderCompiler();
    glDepthFunc(GL_LEQUAL);
    // Takes colours already multiplied by their alpha, which an Image's pixels are not.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glClearColor(kBlank.r, kBlank.g, kBlank.b, 1);
}

// Defined here because destroying the pointer needs the whole of Passes, which the header only
// names.
Renderer::~Renderer() = default;

void Renderer::WarmUp() {
    constexpr IVec2 kSize{48, 36};  // like a window, no power of two
    World world({gl::Rehearsal()}, 0);
    world.OpenScene(world.Scenes().front().name);
    passes_->size = kSize;
    const std::vector<ScreenQuad> quads{{.rect = {0, 0, 1, 1}}};
    passes_->Draw(world, quads, 1, kBestQuality);
    if (passes_->software) {
        // Draws without smooth edges at full height, 36 rows, and stretched from 18. Going through
        // Passes::Draw keeps these frames from the governor.
        for (const int rows : {kSize.y, kSize.y / 2}) passes_->Draw(world, quads, 1, {false, rows});
    }
    glFinish();
    GiveBackMemory();
}

DrawStats Renderer::Draw(const World& world, const std::vector<ScreenQuad>& overlay, IVec2 size,
                         double blend) {
    Passes& passes = *passes_;
    const Clock::time_point began = Clock::now();
    passes.stats = {};
    passes.size = glm::max(size, 1);
    // Stores the new name and compares the old one.
    if (std::exchange(passes.scene, world.SceneName()) != world.SceneName()) {
        // Emptied in place, since the passes were built with this very object. It comes before
        // GiveBackMemory so that what it frees can go back too.
        passes.store = {};
        // Takes effect only once a frame has been noted, which happens with a software driver
        // alone.
        if (IsLarge(world)) passes.governor.Brace();
        GiveBackMemory();
    }
    passes.store.FreeUnused();

    Quality quality = passes.governor.Current();
    // Exactly 1920 x 1080 still passes. The governor's own rung is left as it is.
    if (passes.software && size.x * size.y > kMostSmoothPixels) quality.smoothEdges = false;
    passes.stats.smoothEdges = quality.smoothEdges;
    passes.Draw(world, overlay, blend, quality);
    passes.views.FreeUnused();

    if (passes.software) {
        // Without this the clock would time the queueing of commands and not the drawing.
        glFinish();
        // Measures the pause between frames, not their length, so slow frames in a row still
        // count. Has to be read before `lastFrameEnd` is overwritten.
        const bool running = began - passes.lastFrameEnd < kLull;
        passes.lastFrameEnd = Clock::now();
        const std::chrono::duration<double, std::milli> took = passes.lastFrameEnd - began;
        if (running) passes.governor.Note(took.count());
    }
    return passes.stats;
}

void Renderer::LetGo() {
    // The scene's name stays, so the next Draw of the same scene does not count as a change.
    passes_->store = {};
    passes_->target = {};
}

Image Renderer::Capture() {
    // Has the size of the last frame drawn. Call it before the window swaps its buffers, after
    // which the back buffer's content is undefined.
    Image image(passes_->size.x, passes_->size.y, Color{});
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows run from the bottom.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width,
                         &image.At(0, image.height - 1 - y));
    }
    // Blending leaves varied alpha in the frame, which would make a saved picture partly clear.
    for (Rgba8& pixel : image.pixels) pixel.a = 255;
    return image;
}

}  // namespace vandrell
