#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/renderer.h"
#include "platform/ui/painter.h"

struct SDL_Window;

namespace vandrell {

enum class WindowMode {
    Windowed,
    Fullscreen,
    Offscreen,  ///< Draws with no display, for tools and tests.
};

/// A place to draw a world. Only one may be open at a time.
class Window {
public:
    /// Throws std::runtime_error, with one line for the user, when there is no display or no GL.
    Window(const std::string& title, IVec2 size, WindowMode mode);
    ~Window();

    void SetIcon(Image icon);
    /// In pixels.
    IVec2 Size() const;
    double Dpi() const;
    /// Frames a second.
    int RefreshRate() const;

    /// See Renderer::WarmUp. Call it after a Present.
    void WarmUp();
    /// Draws the 3D view and the widgets. `blend` is as for Object::BlendedPose.
    DrawStats Draw(const World& world, double blend = 1);
    void LetGo() { renderer_->LetGo(); }
    /// What the last Draw drew; call it before Present.
    Image Capture() { return renderer_->Capture(); }
    /// Shows what was drawn. Offscreen it waits until the drawing is done.
    void Present();

private:
    std::shared_ptr<void> video_;
    std::shared_ptr<SDL_Window> window_;
    std::shared_ptr<void> context_;
    std::optional<Renderer> renderer_;
    Painter painter_;
    WindowMode mode_;
};

/// Reads "1280x720"; nothing when it is malformed or no window could have that size.
std::optional<IVec2> ParseSize(std::string_view text);
/// The folder in which the user's system wants a program's files. Empty when it cannot be made.
std::string UserDataFolder(const std::string& maker, const std::string& program);

}  // namespace vandrell
