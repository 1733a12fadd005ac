#include "core/keys.h"
#include "core/layers.h"
#include "core/progress.h"
#include "core/screens.h"
#include "core/tags.h"
#include "online/police_traffic.h"
#include "online/race_spawner.h"
#include "platform/prefs/prefs.h"
#include "scenes/levels/hud.h"
#include "scenes/levels/items.h"
#include "scenes/levels/player.h"
#include "scenes/levels/player_car.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "scenes/online/online_scenes.h"
#include "world/pursuer.h"
#include "world/tiles.h"

namespace vandrell {
namespace {

/// The chase borrows this level's road and sky: California at sunset.
constexpr Level kSetting{Mode::Pursuit, 5};
constexpr CameraStand kBehindEitherCar{.height = 5, .pitch = 8};
constexpr double kHeadStart = 60;
constexpr double kSirenGain = 0.35;

// The suspect's car moves each passed police car to the end of a chain that begins at z = -220,
// with links of about 200. One stands before that chain. The others start behind the grid, where
// they count as passed, and so form the chain in the race's first step.
constexpr double kFirstRoadblock = -145;
// Enough that the fastest suspect does not outrun the chain, which moves with the police car.
constexpr int kChainedRoadblocks = 10;
constexpr double kBehindTheGrid = 60, kParkingGap = 10;

Car& BuildRacer(Object& object, CarBuilder body) {
    const bool own = object.Get<NetIdentity>()->IsMine();
    const Prefs& prefs = object.TheWorld().Use<Prefs>();
    Car& car = BuildCivilianCar(
        object, StoredCivilianModel(prefs, own ? key::MyPatrol : key::EnemyCar), body);
    object.Get<AudioSource>()->positional = !own;
    // A copy changes lane late, and would wreck traffic that its driver has really missed.
    if (!own) object.Get<Collider>()->touches = LayerMask::Of(layer::Player);
    object.Add<PhotonPlayerCar>();
    return car;
}

void BuildSuspectCar(Object& object) {
    BuildRacer(object, art::BuildCivilianCar);
    object.name = "SuspectCar";
}

void BuildPoliceRacer(Object& object) {
    const Car& car = BuildRacer(object, art::BuildInterceptor);
    object.name = "PoliceCar";
    object.tag = tag::PlayerPolice;
    // It shows the police player's model from the first moment. The following is left off, since
    // here a player does that.
    auto& pursuer = object.Add<PoliceBhindPlayer>();
    pursuer.PoliceCars = car.PatrolCars;
    pursuer.SetEnabled(false);
}

// Always the same shape, so that both peers give it the same collider.
void BuildRoadblock(Object& object) {
    object.name = "Roadblock";
    object.tag = tag::Cars;
    object.layer = layer::Traffic;
    const art::CarModel model = art::BuildPoliceTrafficCar(object, 0);
    AddBox(object, model.box, LayerMask::Of(layer::Player));
    AddTrafficBody(object);
    Damage& damage = object.Add<Cardamage4>().damage;
    FitDamage(object, damage, model.body);
    damage.MyWheels.assign(model.wheels.begin(), model.wheels.end());
}

void AddSpawnPoints(World& world, PhotonInstansiatePoliceCar& spawner) {
    spawner.PoliceCarPos = world.Create("PoliceCarPos", {LaneX(Lane::Right), 0, 0});
    spawner.PlayerCarPos = world.Create("PlayerCarPos", {LaneX(Lane::Right), 0, -kHeadStart});
    for (int i = 0; i <= kChainedRoadblocks; ++i) {
        const double z = i == 0 ? kFirstRoadblock : kBehindTheGrid + kParkingGap * i;
        spawner.PhotonPolicePos.emplace_back(world.Create("PhotonPolicePos", {0, 0, z}));
    }
}

}  // namespace

void BuildOnlineChase(World& world) {
    for (const Ref<Object>& tile : AddLandscape(world, kSetting, Vec3(0))) {
        tile->Add<GroundReplacement>();
    }
    Object& camera = AddChaseCamera(world, kBehindEitherCar, nullptr);
    Object& hud = AddHud(world, std::nullopt, nullptr, camera).Owner();
    hud.Add<NetIdentity>();
    Object& siren = AddSiren(world);
    siren.Get<AudioSource>()->autoplay = true;
    siren.Get<AudioSource>()->gain = kSirenGain;
    AudioSource& oneShots = AddOneShotSource(world);

    // Last, so that all it hands to the car has been created.
    auto& spawner = world.Create("Spawner").Add<PhotonInstansiatePoliceCar>();
    spawner.PoliceCar = {"PoliceCar", BuildPoliceRacer};
    spawner.PlayerCar = {"PlayerCar", BuildSuspectCar};
    spawner.PhotonPolice = {"PhotonPolice", BuildRoadblock};
    spawner.SlowArrow = {"SlowArrow", BuildSlowArrow};
    spawner.SpeedArrow = {"SpeedArrow", BuildSpeedArrow};
    spawner.SceneCamera = camera;
    spawner.CarNGUIGO = hud;
    spawner.SirenSound = siren;
    spawner.SeparateAudio = oneShots;
    AddSpawnPoints(world, spawner);
}

void AddOnlineScenes(SceneCatalog& scenes) {
    scenes.push_back({std::string(screen::Sellect2Photon), BuildMatchmaking});
    scenes.push_back({std::string(screen::Scene01Photon), BuildOnlineChase});
}

}  // namespace vandrell
