#pragma once

#include <vector>

#include "hud/chase_cameras.h"
#include "platform/ui/overlay.h"

namespace vandrell {

/// The few pictures and buttons that a camera shows, and works, by itself on the overlay layer.
/// The scene hides `menu` and `restart`, and gives every picture that fades in a fader.
class EndScreen {
public:
    Ref<ScreenTexture> gameover, totaldamage, menu, restart;
    Ref<ScreenTexture> CameraView;  ///< The zoom button.
    Ref<ScreenTexture> stars;
    std::vector<TextureRef> frames;  ///< For one, two and three stars.
    SoundRef click, camerasound, starssnd;
    /// The run is over: menu and restart answer touches, and the zoom button no longer does.
    bool carexploded = false;

    explicit EndScreen(Behaviour& camera) : camera_(camera) {}

    void Start() const;
    /// Acts on the touches that began in this frame, and calls `zoom` for each on the zoom button.
    void ReadTouches(const std::function<void()>& zoom);
    /// Ends the run at normal speed, and fades in one of the pictures.
    void Conclude(ScreenTexture& picture);
    /// Fades in the game-over picture, and the buttons after so many seconds.
    Sequence GameOver(double buttonsAfter);
    /// Shows the stars, and records them for a pursuit level up to `lastLevel`.
    void Rate(int starCount, int lastLevel) const;
    Sequence loadmenu() const;
    Sequence restartlevel() const;

private:
    void Play(const SoundRef& sound) const;

    Behaviour& camera_;
};

}  // namespace vandrell
