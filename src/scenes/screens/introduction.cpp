#include "art/sound/sounds.h"
#include "frontend/start_up.h"
#include "frontend/turntables.h"
#include "scenes/screens/menu_services.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"
#include "scenes/settings.h"

namespace vandrell {
namespace {

// The keeper does not heed the music setting, so it plays only the hum of the town. The tunes are
// on the screens' and the HUD's own sources.
void AddMusicKeeper(World& world) {
    Object& keeper = world.Create("MusicKeeper");
    keeper.Add<AudioSource>().loop = true;
    keeper.Add<MusicDontDestroyOnLoad>().myloop.assign(MusicDontDestroyOnLoad::kLevelTrack + 1,
                                                       art::Sound(art::Sfx::Ambience));
}

}  // namespace

void BuildIntroduction(World& world) {
    stage::AddShowroom(world, {{0, -90}, 18});
    stage::ShowOwnVehicle(world.Create("Car"), Vehicle::Car);

    Object& screen = ui::AddScreen(world, "Screen");
    ui::AddSprite(screen, "Logo", "Logo", {anchor::Center, {0, 205}, {768, 252}});
    Object& loading = ui::AddGroup(screen, "Loading", {anchor::BottomRight, {-28, 20}, {190, 48}});
    ui::AddSprite(loading, "Wheel", "Wheel", {anchor::Right, {0, 0}, {48, 48}})
        .Owner()
        .Add<CoinMenuControl>();
    ui::AddLabel(loading, "Caption", "Loading", {anchor::Left, {0, 0}, {130, 44}},
                 ui::kHeading.Sized(28).Right());

    auto& startUp = world.Create("StartUp").Add<IntroductionControlNGUI>();
    startUp.WaitTime = 2;
    startUp.bannerUnit = settings::kStartUpBannerUnit;
    AddMusicKeeper(world);
    AddAdManager(world);
}

}  // namespace vandrell
