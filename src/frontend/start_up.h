#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/outside/ads.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// The start-up screen: signs the player in, and opens the menu after a while. Its object stays
/// for the whole run, to hold its banner.
class IntroductionControlNGUI final : public Behaviour {
public:
    double WaitTime = 5;  ///< Seconds.
    std::string bannerUnit;

    void OnStart() override;

private:
    void OnCreate() override;
    void OnEnable() override;

    Banner banner_;
};

/// The older start-up screen, which only waits.
class IntroductionControl final : public Behaviour {
public:
    double WaitTime = 2;  ///< Seconds.

    void OnStart() override;
};

/// Stays for the whole run and plays a track that suits each scene, on its object's source. It
/// does not heed the music setting.
class MusicDontDestroyOnLoad final : public Behaviour {
public:
    static constexpr int kMenuTrack = 0, kOpeningLevelTrack = 1, kLevelTrack = 6;
    static inline int curmusic = kMenuTrack;

    std::vector<SoundRef> myloop;

    const Operations& Answers() const override;
    void OnStart() override { started_ = true; }
    void OnSceneLoaded(const std::string& scene) override;

private:
    void OnCreate() override;
    void FollowScene(const std::string& scene, int levelTrack);
    void Play(int track);
    Sequence PlaySample();

    /// Until then, the scene that has loaded is the one it was created in.
    bool started_ = false;
};

/// Answers the buttons of the device's own pause alert.
class MenuEcatrenaPause final : public Behaviour {
public:
    std::string Text;  ///< The button that was last pressed.

    const Operations& Answers() const override;

private:
    Sequence AlertClicked(std::string text);
};

/// A two-button switch that lasts for the run.
class IsArcadeControl final : public Behaviour {
public:
    static inline bool Arcade = false;

    const Operations& Answers() const override;
};

}  // namespace vandrell
