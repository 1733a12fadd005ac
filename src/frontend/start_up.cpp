/*
 * Holds the introduction for a set wait and then opens the menu, while sign-in and the banner go
 * on beside it. A music object that outlives scene loads passes each new scene's name through
 * FollowScene, which settles the shared track number and starts that track. The small classes at
 * the end answer named operations: the pause alert's buttons and the arcade flag.
 */
#include "frontend/start_up.h"

#include <algorithm>
#include <array>

#include "core/screens.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/outside/device.h"
#include "platform/outside/game_services.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

Sequence OpenMenuAfter(World* world, double seconds) {
    co_await Wait{seconds};
    world->LoadSceneSoon(screen::Menu);
}

bool HasMenuTrack(std::string_view scene) {
    constexpr std::array<std::string_view, 6> kScenes{
        screen::Menu,    screen::Customise, screen::CustomiseHeli,
        screen::Sellect, "Sellect2",        screen::Store};
    return std::ranges::find(kScenes, scene) != kScenes.end();
}

}  // namespace

void IntroductionControlNGUI::OnCreate() {
    Owner().KeepAcrossLoads();
    banner_ = Use<Ads>().ShowBanner(bannerUnit, BannerPosition::Bottom);
}

void IntroductionControlNGUI::OnEnable() {
    if (!Use<Device>().online) return;
    GameServices& services = Use<GameServices>();
    if (services.IsConnected()) return log::Debug("player already authenticated");
    services.Connect();
    const std::string rule(40, '=');
    log::Debug("Requested for the player to be authenticated\n{}\n{}", rule, rule);
}

void IntroductionControlNGUI::OnStart() {
    Start(OpenMenuAfter(&TheWorld(), WaitTime));
}

void IntroductionControl::OnStart() {
    Start(OpenMenuAfter(&TheWorld(), WaitTime));
}

const Operations& MusicDontDestroyOnLoad::Answers() const {
    static const Operations table{On("PlaySample", &MusicDontDestroyOnLoad::PlaySample)};
    return table;
}

void MusicDontDestroyOnLoad::OnCreate() {
    Owner().KeepAcrossLoads();
    if (SceneName() == screen::Introduction) return Ref(Owner().Get<AudioSource>())->Stop();
    FollowScene(SceneName(), kOpeningLevelTrack);
}

void MusicDontDestroyOnLoad::OnSceneLoaded(const std::string& scene) {
    // The scene the object was created in has already been handled by OnCreate. Handling it again
    // would restart its track, or in the introduction undo the stop and move curmusic from 0 to 6.
    if (started_) FollowScene(scene, kLevelTrack);
}

// A level takes levelTrack only when the menu track was current, so moving from level to level
// keeps the number, though the track starts afresh. Created in a level, the object plays 1; back
// in the menu it plays 0; the next level gets 6.
void MusicDontDestroyOnLoad::FollowScene(const std::string& scene, int levelTrack) {
    if (HasMenuTrack(scene)) {
        curmusic = kMenuTrack;
    } else if (curmusic == kMenuTrack) {
        curmusic = levelTrack;
    }
    Play(curmusic);
}

void MusicDontDestroyOnLoad::Play(int track) {
    AudioSource& source = *Ref(Owner().Get<AudioSource>());
    source.clip = myloop.at(track);
    source.Play();
}

Sequence MusicDontDestroyOnLoad::PlaySample() {
    Play(curmusic);
    co_await Wait{2};
    Play(kMenuTrack);
}

const Operations& MenuEcatrenaPause::Answers() const {
    static const Operations table{
        On("AlertClicked", &MenuEcatrenaPause::AlertClicked),
        On("PromptCancelled", [](MenuEcatrenaPause& self) { self.Use<Mixer>().SetPaused(false); }),
    };
    return table;
}

Sequence MenuEcatrenaPause::AlertClicked(std::string text) {
    Text = text;
    // Other buttons are just recorded in Text and leave the game as it was.
    if (text != "OK") co_return;
    co_await Wait{0.5};
    TheWorld().SetTimeScale(1);
    TheWorld().LoadScene(screen::Menu);
}

const Operations& IsArcadeControl::Answers() const {
    static const Operations table{
        On("SetArcadeTrue", [](IsArcadeControl&) { Arcade = true; }),
        On("SetArcadeFalse", [](IsArcadeControl&) { Arcade = false; }),
    };
    return table;
}

}  // namespace vandrell
