/*
 * Opens a world at one scene and drives it frame by frame, while recording the messages it sends.
 * The constructor that takes `build` wraps it in a world of one scene and hands over to the other.
 * Taps, clicks and waits all advance the world through Step().
 */
#include "support/test_game.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace vandrell {

TestGame::TestGame(std::function<void(World&)> build, const Saved& saved, const std::string& scene)
    : TestGame(MakeWorld({{scene, std::move(build)}}, {}), scene, saved) {}

TestGame::TestGame(std::unique_ptr<World> world, const std::string& scene, const Saved& saved)
    : world_(std::move(world)) {
    // Subscribed before the scene opens, so that messages sent while it loads are recorded too.
    listening_ = world_->MessageSent.Subscribe(
        [this](Object& to, std::string_view name, const Argument& argument) {
            sent_.push_back({to.TheWorld().SecondsInScene(), std::string(name), argument, to});
        });
    for (const auto& [key, value] : saved) Stored().SetInt(key, value);
    if (!world_->OpenScene(scene)) throw std::invalid_argument("no scene " + scene);
}

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->RunFrame();
}

bool TestGame::RunUntil(const std::function<bool()>& done, double seconds) {
    // The condition is checked before each frame and once after the last, so 0 seconds means one
    // check and no frame.
    for (int left = RoundToInt(seconds / kTick); !done(); --left) {
        if (left <= 0) return false;
        Step();
    }
    return true;
}

void TestGame::Tap(Vec2 pixel) {
    Use<Input>().PressFinger(0, pixel);
    Step();
    Use<Input>().LiftFinger(0);
    Step();
}

void TestGame::TapOn(std::string_view name) {
    Tap(Ref(Named(name).Get<Widget>())->ScreenRect().Center());
}

void TestGame::Click(std::string_view handler) {
    const Button* button = Use<Ui>().FindButton(handler);
    const auto pixel = button ? Use<Ui>().PointToClick(*button) : std::nullopt;
    if (!pixel) throw std::runtime_error("cannot click " + std::string(handler));
    Tap(*pixel);
}

int TestGame::CountNamed(std::string_view name) const {
    return static_cast<int>(std::ranges::count(sent_, name, &Sent::name));
}

std::vector<std::string> TestGame::Logged(log::Level level) {
    // Lines of all levels move into `lines_`, so that asking for one level does not lose the
    // others for a later call.
    std::ranges::move(recorder_.Take(), std::back_inserter(lines_));
    std::vector<std::string> texts;
    for (const log::Line& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

}  // namespace vandrell
