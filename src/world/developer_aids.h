#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/overlay.h"

// Tools to drop into a scene while working on it. The game itself uses none of them.
namespace vandrell {

/// Shows the frame time and the frame rate in the bottom left corner, by the wall clock.
class ShowFps final : public Behaviour {
public:
    double updateInterval = 1;  ///< Seconds.

    void OnStart() override;
    void OnFrame() override;

protected:
    void OnDisable() override;

private:
    Ref<ScreenText> gui_;
    std::chrono::steady_clock::time_point lastInterval_;
    int frames_ = 0;
};

/// Shows one of several car models. Space steps through them, the row of number keys picks one, and
/// P swaps it for its police version.
class CycleCarsAlternative final : public Behaviour {
public:
    std::vector<Ref<Object>> cars;
    std::vector<Ref<Object>> carsPolice;  ///< Index for index.
    int carNumber = 2;

    void OnStart() override;
    void OnFrame() override;

private:
    void ChangeTo(int model);
    void SwapVersion() const;
};

/// Lets the mouse pick up its object, which needs a Collider and a MeshRenderer.
class DragTransform final : public Behaviour {
public:
    Color mouseOverColor{0, 0, 1, 1};

    void OnStart() override;
    void OnFrame() override;

private:
    struct Grip {
        double depth;  ///< Along the camera's view.
        Vec3 offset;   ///< From the point under the pointer.
    };

    Color originalColor_;
    std::optional<Grip> grip_;
};

/// Shows the text that it is sent as "receiveTime". It names its object after its class.
class GCTestObject final : public Behaviour {
public:
    Ref<ScreenText> statusText;

    const Operations& Answers() const override;

protected:
    void OnCreate() override { Owner().name = ClassName(); }
};

/// Marks a camera whose drawing is being profiled. It changes nothing.
class QualityTime final : public Behaviour {};

}  // namespace vandrell
