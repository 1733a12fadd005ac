#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/temp_folder.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace vandrell {

/// Values that are stored before the first scene opens.
using Saved = std::vector<std::pair<std::string, int>>;

/// A running world that a test steps, with a record of its messages and its log.
class TestGame {
public:
    struct Sent {
        double time;  ///< Game seconds since its scene loaded.
        std::string name;
        Argument argument;
        Ref<Object> to;
    };

    /// A little world of one scene, which `build` fills. Some behaviours read the scene's name.
    explicit TestGame(std::function<void(World&)> build, const Saved& saved = {},
                      const std::string& scene = "Test");
    /// Any world, opened at one of its scenes.
    TestGame(std::unique_ptr<World> world, const std::string& scene, const Saved& saved = {});

    World& TheWorld() { return *world_; }
    template <class S>
    S& Use() {
        return world_->Use<S>();
    }
    Prefs& Stored() { return Use<Prefs>(); }
    /// These three throw, and so fail the test, when there is no such thing.
    Object& Named(std::string_view name) { return *Ref(world_->FindNamed(name)); }
    Object& Tagged(std::string_view tag) { return *Ref(world_->FindTagged(tag)); }
    template <class T>
    T& The() {
        return *Ref(world_->Find<T>());
    }

    void Step(int frames = 1);
    /// Real seconds, which are game seconds unless the game is paused.
    void Run(double seconds) { Step(RoundToInt(seconds / kTick)); }
    /// False when `done` has not come true within that many real seconds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 60);
    /// Runs until that message is sent once more.
    template <class Arg>
    [[nodiscard]] bool RunUntilSent(Message<Arg> message, double seconds = 60) {
        const int before = Count(message);
        return RunUntil([&] { return CountNamed(message.name) > before; }, seconds);
    }

    /// Finger down, a frame, finger up, a frame.
    void Tap(Vec2 pixel);
    /// Taps the middle of the widget on the object of that name.
    void TapOn(std::string_view name);
    /// Taps the first button that shows and is bound to that operation. Throws when there is none
    /// that a finger could reach.
    void Click(std::string_view handler);

    const std::vector<Sent>& Messages() const { return sent_; }
    template <class Arg>
    int Count(Message<Arg> message) const {
        return CountNamed(message.name);
    }
    /// The arguments with which that message was sent, in order.
    template <class Arg>
    std::vector<Arg> Arguments(Message<Arg> message) const {
        std::vector<Arg> arguments;
        for (const Sent& sent : sent_) {
            const Arg* value = std::get_if<Arg>(&sent.argument);
            if (value && sent.name == message.name) arguments.push_back(*value);
        }
        return arguments;
    }

    /// Every line that has been logged at that level.
    std::vector<std::string> Logged(log::Level level);
    std::vector<std::string> Errors() { return Logged(log::Level::Error); }

private:
    int CountNamed(std::string_view name) const;

    log::Recorder recorder_;
    std::vector<log::Line> lines_;
    std::vector<Sent> sent_;
    Subscription listening_;
    std::unique_ptr<World> world_;
};

}  // namespace vandrell
