/*
 * Three tools poll the clock or the input every frame to show the frame rate, switch car models or
 * drag an object; a fourth shows text when a message brings it. They share no state, and each
 * keeps what it needs between frames in its own fields.
 */
#include "world/developer_aids.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/outside/device.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace vandrell {

void ShowFps::OnStart() {
    lastInterval_ = std::chrono::steady_clock::now();
}

void ShowFps::OnFrame() {
    ++frames_;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - lastInterval_).count();
    if (seconds <= updateInterval) return;
    if (!gui_) {
        gui_ = TheWorld().Create("FPS Display").Add<ScreenText>();
        gui_->pixelOffset = {5, 55};
    }
    // 61 frames in 1.01 seconds read as 16.6ms 60.40FPS: an average over the interval, not the
    // last frame's time.
    const double fps = frames_ / seconds;
    gui_->text = fmt::format("{:.1f}ms {:.2f}FPS", 1000 / std::max(fps, 0.00001), fps);
    frames_ = 0;
    lastInterval_ = now;
}

void ShowFps::OnDisable() {
    if (!gui_) return;
    gui_->SetEnabled(false);
    // Emptying `gui_` lets the next reading after a restart make a new text.
    std::exchange(gui_, nullptr)->Owner().Destroy();
}

void CycleCarsAlternative::OnStart() {
    if (carNumber < 0 || carNumber >= std::ssize(cars)) carNumber = 0;
    ChangeTo(carNumber);
}

void CycleCarsAlternative::OnFrame() {
    constexpr std::string_view kNumberRow = "1234567890-=";
    const Input& input = Use<Input>();
    if (input.WasReleased(Key::Space))
        ChangeTo(carNumber + 1 < std::ssize(cars) ? carNumber + 1 : 0);
    if (input.WasPressed(Key{'p'})) SwapVersion();
    // Key 1 picks index 0, 0 picks 9, - picks 10 and = picks 11; `ChangeTo` ignores an index
    // without a car.
    for (int i = 0; i < std::ssize(kNumberRow); ++i) {
        if (input.WasPressed(Key{kNumberRow[i]})) ChangeTo(i);
    }
}

void CycleCarsAlternative::ChangeTo(int model) {
    if (model >= std::ssize(cars)) return;
    carNumber = model;
    for (const auto& car : cars) car->SetActive(car == cars[model]);
    // Each change of model goes back to the civilian version, whatever P had shown.
    for (const auto& car : carsPolice) car->SetActive(false);
}

void CycleCarsAlternative::SwapVersion() const {
    if (carNumber >= std::min(std::ssize(cars), std::ssize(carsPolice))) return;
    // The civilian car's own active flag is the only record of which version shows.
    const bool civilian = cars[carNumber]->IsActiveItself();
    cars[carNumber]->SetActive(!civilian);
    carsPolice[carNumber]->SetActive(civilian);
}

void DragTransform::OnStart() {
    originalColor_ = Ref(Owner().Get<MeshRenderer>())->material.color;
}

void DragTransform::OnFrame() {
    const Camera& camera = *Ref(MainCamera(TheWorld()));
    const Input& input = Use<Input>();
    const Vec2 screen = Use<Device>().screenSize;
    const Ray ray = camera.RayThrough(input.Pointer() / screen, screen.x / screen.y);
    const Vec3 view = camera.Owner().Forward();
    const auto pointAt = [&](double depth) {
        // Depth runs along the view, so the way along a slanting ray is longer: at 60 degrees off,
        // depth 10 lies 20 units out. With the depth held, a drag keeps to a plane square to the
        // view.
        return ray.origin + ray.direction * (depth / glm::dot(ray.direction, view));
    };

    const auto hit = Use<Physics>().CastRay(ray.origin, ray.direction, camera.farClip, kAllLayers);
    const bool over = hit && hit->object.Get() == &Owner();
    const auto mouse = std::ranges::find(input.Touches(), Input::kMouseFinger, &Touch::finger);
    if (mouse == input.Touches().end() || mouse->phase == TouchPhase::Ended) {
        grip_.reset();
    } else if (mouse->phase == TouchPhase::Began && over) {
        const double depth = glm::dot(Owner().Position() - ray.origin, view);
        // The offset keeps the object's origin from jumping to the pointer. Only a press that
        // begins on the object grips it; after that the drag goes on even when the ray no longer
        // hits it.
        grip_ = Grip{depth, Owner().Position() - pointAt(depth)};
    }
    if (grip_) Owner().SetPosition(pointAt(grip_->depth) + grip_->offset);
    Owner().Get<MeshRenderer>()->material.color = over || grip_ ? mouseOverColor : originalColor_;
}

const Operations& GCTestObject::Answers() const {
    static const Operations table{
        On("receiveTime",
           [](GCTestObject& self, std::string text) { self.statusText->text = std::move(text); }),
    };
    return table;
}

}  // namespace vandrell
