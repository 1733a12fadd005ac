#include "platform/window/main_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/outside/device.h"
#include "platform/outside/opener.h"
#include "platform/outside/sharing.h"
#include "platform/scene/world.h"
#include "platform/window/events.h"
#include "platform/window/window.h"

namespace vandrell {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A machine that owes more frames than this plays slower instead of falling ever further behind.
constexpr int kMostFramesPerDraw = 5;
// Where the display does not hold a draw back, this share of its period does.
constexpr double kShortestDrawShare = 0.9;

void Connect(World& world, Window& window) {
    Device& device = world.Use<Device>();
    device.screenSize = window.Size();
    device.dpi = window.Dpi();
    world.Use<Opener>().launch = [](const std::string& url) {
        return SDL_OpenURL(url.c_str()) == 0;
    };
    world.Use<ScreenCapture>().drawFrame = [&] {
        window.Draw(world);
        return window.Capture();
    };
}

/// The game stands still and silent until its window is back.
void WaitWhileHidden(World& world, EventPump& events) {
    Mixer& mixer = world.Use<Mixer>();
    world.SetFocused(false);
    // One more frame sends off and saves whatever the behaviours made of that.
    world.RunFrame();
    const bool wasPaused = mixer.IsPaused();
    mixer.SetPaused(true);
    mixer.EndFrame();
    while (events.IsHidden() && !world.QuitRequested()) {
        SDL_WaitEvent(nullptr);
        events.Pump();
    }
    mixer.SetPaused(wasPaused);
    world.SetFocused(true);
}

}  // namespace

void PlayInWindow(World& world, Window& window, std::string_view firstScene) {
    Connect(world, window);
    EventPump events(world, window);
    events.Pump();
    world.OpenScene(firstScene);
    // The player has the first picture to look at while the other shaders are made ready.
    world.RunFrame();
    window.Draw(world);
    window.Present();
    window.WarmUp();
    // The next scene is built in the memory that the last one was drawn in.
    const Subscription closing = world.SceneClosed.Subscribe([&window] { window.LetGo(); });

    double owed = kTick;  // Real seconds that no frame has played yet.
    auto last = Clock::now();
    for (; !world.QuitRequested(); events.Pump()) {
        if (events.IsHidden()) {
            WaitWhileHidden(world, events);
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        owed = std::min(owed + Seconds(now - last).count(), kMostFramesPerDraw * kTick);
        last = now;
        for (; owed >= kTick; owed -= kTick) {
            world.RememberPoses();
            world.RunFrame();
        }
        window.Draw(world, owed / kTick);
        window.Present();
        std::this_thread::sleep_until(now + Seconds(kShortestDrawShare / window.RefreshRate()));
    }
    world.Quit();
}

}  // namespace vandrell
