/*
 * Opens an SDL window with an OpenGL ES 3.0 context and draws a world into it through a renderer
 * and a painter. The constructor starts video, then makes the window, the context and the
 * renderer, each of which needs the one before. The members are declared in that same order, so
 * they are torn down in reverse. Size, density and refresh rate are asked of SDL at each call and
 * never come back as zero.
 */
#include "platform/window/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/core.h>

#include <cstdio>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
// The graphics driver holds its caches in static variables. Once it was unloaded, the leak check
// would take them for leaks, so under the sanitizers libraries stay loaded.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}
#endif

namespace vandrell {
namespace {

// Binds both ParseSize and a user who drags the window's edge.
constexpr IVec2 kSmallestSize{320, 200};
constexpr int kLongestSide = 8192;
// For a display that does not tell.
constexpr float kUsualDpi = 96;
constexpr int kUsualRefreshRate = 60;

// Adds SDL's latest error in brackets, so call it before another SDL call can replace that error.
[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

std::shared_ptr<void> StartVideo(WindowMode mode) {
    if (mode == WindowMode::Offscreen) {
        // The override priority wins even over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL would otherwise turn an interrupt from the terminal into a quit event, which a tool
        // without an event loop never sees.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Read before the hint below is set, or that hint would count as a driver somebody asked for.
    // Offscreen mode has just named its own, so the check at the end lets it through.
    const bool driverNamed = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
#ifdef __LINUX__
    // Wayland cannot work without this folder, and would print an error of its own.
    if (!driverNamed && !SDL_getenv("XDG_RUNTIME_DIR")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    }
#endif
    // The game tells fingers from the mouse itself, and a click that focuses the window counts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no usable display");
    // Holds no object, only the duty to quit: the deleter runs even for null. The throw below
    // therefore ends the subsystem too.
    std::shared_ptr<void> video(nullptr, [](void*) { SDL_QuitSubSystem(SDL_INIT_VIDEO); });

    // With no display SDL falls back on drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !driverNamed) {
        throw std::runtime_error("there is no usable display");
    }
    return video;
}

Uint32 FlagsOf(WindowMode mode) {
    if (mode == WindowMode::Offscreen) return SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // With high density allowed, a window can have more pixels than points, which is why Size asks
    // for the drawable. Fullscreen keeps the desktop's resolution, whatever size was asked for.
    return SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
           (mode == WindowMode::Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace

Window::Window(const std::string& title, IVec2 size, WindowMode mode)
    : video_(StartVideo(mode)), mode_(mode) {
    // SDL chooses the window's pixel format from these attributes, so they must be set before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer has its own

    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, FlagsOf(mode)),
                  [](SDL_Window* window) {
                      // The deleter is also called for the null pointer of a failed creation.
                      if (window) SDL_DestroyWindow(window);
                  });
    if (!window_) Fail("cannot open a window for OpenGL ES 3.0");
    SDL_SetWindowMinimumSize(window_.get(), kSmallestSize.x, kSmallestSize.y);

    const SDL_GLContext context = SDL_GL_CreateContext(window_.get());
    if (!context) Fail("OpenGL ES 3.0 is not available");
    context_.reset(context, SDL_GL_DeleteContext);
    if (mode != WindowMode::Offscreen) SDL_GL_SetSwapInterval(1);
    // Comes last because creating the context has also made it current, and the renderer needs a
    // current one.
    renderer_.emplace();
}

Window::~Window() = default;

void Window::SetIcon(Image icon) {
    // The surface borrows the pixels instead of copying them, so icon must outlive it. Each row is
    // width * 4 bytes, with no padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

IVec2 Window::Size() const {
    IVec2 size;
    SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
    // At least 1 on each side, so that callers can divide by it.
    return glm::max(size, 1);
}

double Window::Dpi() const {
    // A call that fills nothing in leaves the 0, which then selects kUsualDpi.
    float dpi = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr);
    return dpi > 0 ? dpi : kUsualDpi;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
    // PlayInWindow divides by this rate, so an unknown rate, which SDL gives as 0, must not get
    // out.
    return mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate;
}

void Window::WarmUp() {
    renderer_->WarmUp();
}

DrawStats Window::Draw(const World& world, double blend) {
    return renderer_->Draw(world, painter_.Paint(world), Size(), blend);
}

void Window::Present() {
    if (mode_ == WindowMode::Offscreen) {
        glFinish();
    } else {
        SDL_GL_SwapWindow(window_.get());
    }
}

std::optional<IVec2> ParseSize(std::string_view text) {
    IVec2 size;
    char extra;
    // The trailing %c catches leftovers: "1280x720" fills two values and passes, "1280x720p" fills
    // three and fails. Five digits at most cannot overflow an int. "100x100" reads well but is
    // below the smallest size.
    if (std::sscanf(std::string(text).c_str(), "%5dx%5d%c", &size.x, &size.y, &extra) != 2 ||
        glm::clamp(size, kSmallestSize, IVec2(kLongestSide)) != size) {
        return std::nullopt;
    }
    return size;
}

std::string UserDataFolder(const std::string& maker, const std::string& program) {
    const std::unique_ptr<char, decltype(&SDL_free)> path(
        SDL_GetPrefPath(maker.c_str(), program.c_str()), SDL_free);
    // The string is copied out before path frees SDL's buffer.
    return path ? path.get() : "";
}

}  // namespace vandrell
