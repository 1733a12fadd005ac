/*
 * Runs the sounds around a chase and the tutorial panels that hold the game. A radio call silences
 * engine and music; RadioPause waits, plays it and lasts as long as the call, and EndRadioCall
 * then brings both back. The chatter flag is up from the start of RadioPause to EndRadioCall.
 * ShowTutorial holds world time, mixer and engine until TutorialClicked releases them.
 */
#include "core/keys.h"
#include "core/messages.h"
#include "platform/audio/mixer.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "pursuit/run.h"

namespace vandrell {
namespace {

constexpr int kRadioCalls = 8;
constexpr double kRadioCallLength = 4;  // s
constexpr int kTutorials = 3;

void SetPlaying(const Ref<Object>& holder, bool on) {
    // A missing object, or one without a source, is passed over silently.
    AudioSource* source = holder ? holder->Get<AudioSource>() : nullptr;
    if (source) on ? source->Play() : source->Stop();
}

}  // namespace

AudioSource& Run::EngineSound() const {
    return *engineSound_;
}

AudioSource& Run::Sounds() const {
    // Without a separate source, effects share the engine's. That is why PlayRadioCall stops the
    // engine before it plays the call: a stop afterwards would cut the call off.
    return rig_.SeparateAudio ? *rig_.SeparateAudio : EngineSound();
}

void Run::SteadyEngineSound() {
    engineSound_->pitch = engineSound_->volume = 1;
}

void Run::SetSiren(bool on) {
    SetPlaying(rig_.sirensnd, on);
}

void Run::SetMusic(bool on) {
    // The setting only guards starting; a stop always goes through.
    if (haveMusic_ || !on) SetPlaying(rig_.CarNGUI, on);
}

void Run::PlayRadioCall() {
    const int call = vehicle_.Chance().Int(1, kRadioCalls + 1);
    EngineSound().Stop();
    SetMusic(false);
    SteadyEngineSound();
    Sounds().PlayOnce(rig_.policechatter.at(call));
}

Sequence Run::RadioPause() {
    chatter = true;
    const double quiet = DrawSuspectWait(row_.NextCarRate, vehicle_.Chance());
    co_await Wait{quiet};
    PlayRadioCall();
    co_await Wait{kRadioCallLength};
}

void Run::PullCameraBack() {
    if (!smashed) SendSilent(rig_.camera1, msg::AdjustSmoothTime);
}

void Run::EndRadioCall() {
    // After a crash the engine stays silent, though the music returns.
    if (!smashed) EngineSound().Play();
    SetMusic(true);
    chatter = false;
}

void Run::OpenChase() {
    PullCameraBack();
    ShowTutorial(msg::ShowTutorial03);
    EndRadioCall();
}

std::string_view Run::TutorialKey() const {
    return IsPatrol() ? key::FirstTimePatrol : key::FirstTime;
}

void Run::BeginTutorials() {
    // The other player's car shares the HUD, and would show each panel a second time.
    FirstTime = !IsPhotonCopy && !Stored().Has(TutorialKey());
    // Remembered only if the panel was really shown.
    if (ShowTutorial(msg::ShowTutorial01) && rules_.tutorialsSeenAtOnce) RememberTutorials();
}

void Run::RememberTutorials() {
    Stored().SetString(TutorialKey(), "True");
}

bool Run::ShowTutorial(Message<> panel) {
    // After the end the HUD is frozen, and the pause would only drag out the tally.
    if (!FirstTime || smashed) return false;
    if (rig_.CarNGUI) Send(rig_.CarNGUI, panel);
    vehicle_.TheWorld().SetTimeScale(kHeldTimeScale);
    vehicle_.Use<Mixer>().SetPaused(true);
    EngineSound().Stop();
    return true;
}

void Run::TutorialClicked() {
    EngineSound().Play();
    vehicle_.TheWorld().SetTimeScale(1);
    vehicle_.Use<Mixer>().SetPaused(false);
    Sounds().PlayOnce(rig_.click);
    // Counts closed panels of whatever kind; after the third, ShowTutorial does nothing.
    if (++tutorialsClosed_ >= kTutorials) FirstTime = false;
}

}  // namespace vandrell
