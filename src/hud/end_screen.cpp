/*
 * Runs the end of a run for the camera that owns it: result pictures, the star rating, and the
 * buttons that leave the scene. The carexploded flag divides its life in two: before it is raised,
 * touches can only zoom, and afterwards they can only press menu or restart. Sounds, preferences
 * and sequences all go through the owning camera.
 */
#include "hud/end_screen.h"

#include "core/levels.h"
#include "core/messages.h"
#include "core/screens.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr int kMostStars = 3;

void FadeIn(ScreenTexture& picture) {
    picture.SetEnabled(true);
    Send(picture.Owner(), msg::FadeIn);
}

}  // namespace

void EndScreen::Start() const {
    for (const auto& picture : {stars, gameover, totaldamage}) picture->SetEnabled(false);
}

void EndScreen::ReadTouches(const std::function<void()>& zoom) {
    for (const Touch& touch : camera_.Use<Input>().Touches()) {
        if (touch.phase != TouchPhase::Began) continue;
        // A disabled button takes no press, so menu and restart do nothing until they have faded
        // in.
        const auto presses = [&](const ScreenTexture& button) {
            return button.IsEnabled() && button.HitTest(touch.position);
        };
        if (!carexploded) {
            if (!CameraView->HitTest(touch.position)) continue;
            Play(camerasound);
            zoom();
        } else if (presses(*menu) || presses(*restart)) {
            Play(click);
            // Both calls disable their button at once, before the delay, so a second touch on it
            // starts nothing more.
            camera_.Start(presses(*menu) ? loadmenu() : restartlevel());
        }
    }
}

void EndScreen::Conclude(ScreenTexture& picture) {
    carexploded = true;
    camera_.TheWorld().SetTimeScale(1);
    FadeIn(picture);
}

Sequence EndScreen::GameOver(double buttonsAfter) {
    Conclude(*gameover);
    co_await Wait{buttonsAfter};
    FadeIn(*menu);
    FadeIn(*restart);
}

void EndScreen::Rate(int starCount, int lastLevel) const {
    log::Debug("myvalueconverted = {}", starCount);
    // A count of 2 shows frames[1]; a count outside the range, or beyond the frames supplied,
    // keeps the present texture.
    if (starCount >= 1 && starCount <= kMostStars && starCount <= std::ssize(frames)) {
        stars->texture = frames[starCount - 1];
    }
    stars->SetEnabled(true);
    Play(starssnd);
    const auto level = FindLevel(camera_.SceneName());
    // Other modes, later levels and scenes that are no level still show their stars, but store
    // nothing.
    if (level && level->mode == Mode::Pursuit && level->number <= lastLevel) {
        camera_.Use<Prefs>().SetInt(level->StarKey(), starCount);
    }
}

Sequence EndScreen::loadmenu() const {
    menu->SetEnabled(false);
    return LeaveFor(camera_.TheWorld(), std::string(screen::Menu));
}

Sequence EndScreen::restartlevel() const {
    restart->SetEnabled(false);
    gameover->SetEnabled(false);
    return LeaveFor(camera_.TheWorld(), camera_.SceneName());
}

void EndScreen::Play(const SoundRef& sound) const {
    Ref(camera_.Owner().Get<AudioSource>())->PlayOnce(sound);
}

}  // namespace vandrell
