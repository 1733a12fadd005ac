#include "art/places/places.h"
#include "art/props/hazards.h"
#include "art/vehicles/motorbikes.h"
#include "core/layers.h"
#include "core/tags.h"
#include "scenes/levels/items.h"
#include "scenes/levels/levels.h"
#include "scenes/levels/player.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "vehicles/bike.h"
#include "world/roadside.h"
#include "world/suspect_bike.h"
#include "world/tiles.h"

namespace vandrell {
namespace {

using art::Sfx;

struct BikeLevel {
    int number;
    int parkedCars;  ///< What a clean run on the free motorbike smashes, and so three stars.
    int obstacles;   ///< In the lanes of each tile.
};

// clang-format off
constexpr BikeLevel kLevels[]{
    {22, 20, 3}, {23, 23, 3}, {24, 27, 4},  // Virginia
    {25, 22, 4}, {26, 26, 4}, {27, 29, 5},  // Oregon
    {28, 24, 5}, {29, 28, 6}, {30, 32, 6},  // Montana
};
// clang-format on

// The obstacles stand one behind another in this stretch ahead of each tile's origin. The rest of
// the tile is left clear for tricks, during which the rider cannot steer. Six are still far enough
// apart for the suspect, who can dodge only once a second.
constexpr double kFirstObstacle = 250, kLastObstacle = 1000;
constexpr double kParkedAt = 5.2;  // from the middle of the road

constexpr CameraStand kBehindTheBike{.height = 3.7, .pitch = 5, .fieldOfView = 46};
constexpr double kFlameSize = 0.55;
// The bike clears the ground until it falls, and then scrapes to a halt in a few seconds.
constexpr double kClearance = 0.05, kScrape = 5;
// Much wider than a motorbike, so that a ram in the middle of a lane change counts.
constexpr art::Extent kSuspectBox{{0, 1.1, 0}, {1.8, 2.2, 3}};
constexpr double kFallenSuspectDrag = 0.5;

void FitObstacle(Object& object, Obstacle& obstacle, const art::ObstacleModel& model) {
    object.name = object.tag = tag::Obstacle;
    object.layer = layer::Obstacle;
    AddBox(object, model.box, LayerMask::Of(layer::Player));
    AddTrafficBody(object).useGravity = true;
    FitDamage(object, obstacle.damage, model.body);
}

void BuildLaneObstacle(Object& object) {
    FitObstacle(object, object.Add<ObstacleDamageWheel>().obstacle,
                art::BuildLaneObstacle(object, DrawShape(object, art::kLaneObstacles)));
}

void BuildRoadsideObstacle(Object& object) {
    FitObstacle(object, object.Add<ObstacleDamageCarCase>().obstacle,
                art::BuildRoadsideObstacle(object));
}

/// Only there to be counted: the stars divide by the number of cars.
void BuildCountedCar(Object& car) {
    car.name = "ParkedCar";
    car.tag = tag::Cars;
    Random& chance = car.TheWorld().DecorChance();
    const int shape = chance.Int(0, art::kTrafficShapes);
    art::BuildTrafficCar(car, shape, chance.Int(0, art::kTrafficColours));
}

void BuildSuspect(Object& object) {
    object.name = object.tag = tag::BadGuy;
    object.layer = layer::Traffic;
    const art::BikeModel model = art::BuildSuspectBike(object);
    AddBox(object, kSuspectBox, LayerMask::Of(layer::Player));
    AddTrafficBody(object).drag = kFallenSuspectDrag;
    auto& suspect = object.Add<BadBoyDamage>();
    suspect.Bike = model.body;
    suspect.Guy = model.guy;
    suspect.mycolors = art::SuspectBikeSkins();
    suspect.MyAnimation = model.animator;
    FitDamage(object, suspect.damage, model.body);
    FitMarker(object, suspect.marker, model.box);
}

void Furnish(Object& tile, const BikeLevel& row, int parkedCars) {
    const auto stand = [&tile](const Template& kind, double x, double ahead) {
        tile.TheWorld().Spawn(kind, tile.Position() + Vec3(x, 0, -ahead)).SetParent(&tile);
    };
    for (int i = 0; i < row.obstacles; ++i) {
        stand(BuildLaneObstacle, 0, Lerp(kFirstObstacle, kLastObstacle, i / (row.obstacles - 1.0)));
    }
    const double spacing = art::kTileLength / parkedCars;
    for (int i = 0; i < parkedCars; ++i) {
        const double ahead = (i + 0.25) * spacing - art::kTileLead;
        stand(BuildCountedCar, LaneX(DrawLane(tile.TheWorld().DecorChance()), kParkedAt), ahead);
        if (i % 4 == 0) stand(BuildRoadsideObstacle, 0, ahead + spacing / 2);
    }
}

Bike& BuildPlayer(Object& player) {
    art::BikeModel model = art::BuildPoliceBike(player);
    const double top = model.box.Top();
    model.box.size.y = top - kClearance;
    model.box.center.y = (top + kClearance) / 2;

    auto& bike = player.Add<Bike>();
    FitPlayer(player, bike.rig, model, {.engine = Sfx::BikeEngine, .flameSize = kFlameSize});
    player.Get<AudioSource>()->autoplay = false;
    auto& collider = *player.Get<Collider>();
    collider.touches = LayerMask::AllBut(layer::Shot, layer::Debris);
    collider.friction = kScrape;
    for (const auto& flame : {bike.rig.turbo1, bike.rig.turbo2}) {
        flame->Owner().Parent()->SetParent(model.frame.Get());
    }
    bike.rig.policechatter.push_back(art::Sound(Sfx::BikeEngine));
    bike.carbody = model.body;
    bike.MyMaterial = art::PoliceBikeSkins();
    bike.helianimation = model.animator;
    // Begun here, or the rider would be seen to slide out of the saddle in order to mount.
    model.animator->Play("BikeMount");
    bike.BikeMount = model.frame;
    bike.BadGuy = BuildSuspect;
    bike.ObstacleLeft = BuildLaneObstacle;
    bike.StartEngine = art::Sound(Sfx::EngineStart);
    return bike;
}

void BuildBikeLevel(World& world, const Level& level, const BikeLevel& row) {
    const auto tiles = AddLandscape(world, level, Vec3(0));
    for (int i = 0; i < std::ssize(tiles); ++i) {
        tiles[i]->Add<GroundReplacementScene022>();
        Furnish(*tiles[i], row, (row.parkedCars + i) / 2);
    }
    Object& player = world.Create("Bike", {LaneX(Lane::Right), 0, 0});
    Bike& bike = BuildPlayer(player);
    Object& camera = AddCameraObject(world, kBehindTheBike);
    Follow(camera.Add<CameraControlScene022>().rig, player, kBehindTheBike);
    Connect(player, bike.rig, level, camera);
}

}  // namespace

void AddBikeLevels(SceneCatalog& scenes) {
    AddLevels(scenes, Mode::Pursuit, kLevels, BuildBikeLevel);
}

}  // namespace vandrell
