#include "scenes/ui/click_sound.h"

#include "art/sound/sounds.h"
#include "platform/audio/mixer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui.h"

namespace vandrell {
namespace {

/// Many clicks end their scene, so the source that plays them outlives it.
AudioSource& KeptSource(World& world) {
    constexpr const char* kName = "ButtonClicks";
    if (Object* kept = world.FindNamed(kName)) return *kept->Get<AudioSource>();
    Object& kept = world.Spawn(
        [](Object& object) {
            object.name = kName;
            object.Add<AudioSource>();
        },
        Vec3(0));
    kept.KeepAcrossLoads();
    return *kept.Get<AudioSource>();
}

}  // namespace

void ClickSound::OnEnable() {
    clicks_ = Use<Ui>().Clicked.Subscribe([this](Button& button) {
        if (&button.Owner() == &Owner()) Play();
    });
}

void ClickSound::Play() {
    // A paused mixer would hold the clicks and let them all out later.
    if (!Use<Mixer>().IsPaused()) KeptSource(TheWorld()).PlayOnce(art::Sound(art::Sfx::Click));
}

}  // namespace vandrell
