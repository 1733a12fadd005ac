#include "core/keys.h"
#include "core/progress.h"
#include "platform/prefs/prefs.h"
#include "scenes/levels/items.h"
#include "scenes/levels/levels.h"
#include "scenes/levels/player.h"
#include "scenes/levels/player_car.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "world/tiles.h"

namespace vandrell {
namespace {

// The two parked cars count among the smashes.
// clang-format off
constexpr TrafficRow kPursuit[]{
    {1, 4},  {2, 5},  {3, 6},    // Florida
    {4, 6},  {5, 7},  {6, 8},    // California
    {7, 6},  {8, 7},  {9, 8},    // Texas
    {10, 4}, {11, 4}, {12, 4},   // Colorado, whose suspect is never caught
    {31, 8}, {32, 9}, {33, 10},  // NewYork
    {34, 8}, {35, 9}, {36, 10},  // Arkansas
};
constexpr TrafficRow kCrimeFighting[]{
    {1, 5}, {2, 7}, {3, 8},
    {4, 7}, {5, 9}, {6, 10},
    {7, 7}, {8, 9}, {9, 10},
};
// Here three stars take exactly 30 police cars passed, so the longer the level, the rarer they are.
constexpr TrafficRow kRunAway[]{
    {1, 3, 9, 3}, {2, 2, 11},    {3, 1, 8, 8},
    {4, 2, 11},   {5, 1, 8, 8},  {6, 1, 11, 9},
    {7, 2, 12},   {8, 1, 9},     {9, 1, 11, 11},
    {10, 2, 13},  {11, 1, 9, 5}, {12, 1, 12},
};
// clang-format on

// Just far enough back for the narrowest zoom to show the whole car.
constexpr CameraStand kBehindThePolice{.setBack = 1};
// Far back with a long lens, so that one slow arrow brings the pursuer into the picture.
constexpr CameraStand kBehindThePursuer{
    .height = 5.8, .pitch = 5.3, .fieldOfView = 41, .setBack = 14};

/// The first vehicle is met about five seconds in.
constexpr double kRoomToGetGoing = 140;
constexpr double kParkedCarAlongTile = 800;
constexpr double kFirstPane = 1300, kPaneSpacing = 2300;

// Each tile carries one parked car, which pays the first time it is clipped.
void AddRoad(World& world, const Level& level, double start) {
    Lane side = Lane::Left;
    for (const Ref<Object>& tile : AddLandscape(world, level, kAxisZ * start)) {
        tile->Add<GroundReplacement>();
        const Vec3 kerb(LaneX(side, kKerb), 0, tile->Position().z - kParkedCarAlongTile);
        world.Spawn(BuildParkedCar, kerb).SetParent(tile.Get());
        side = Other(side);
    }
    for (double along = kFirstPane; along < level.Row().tripdistance * kTripUnit;
         along += kPaneSpacing) {
        world.Spawn(BuildGlassPane, {LaneX(DrawLane(world.Chance())), 0, start - along});
    }
}

Car& AddRunAwayCar(Object& player, const Level& level) {
    World& world = player.TheWorld();
    Car& car = BuildCivilianCar(player, StoredCivilianModel(world.Use<Prefs>(), key::MyPatrol));
    const auto pursuer = [&level](Object& object) { BuildPursuer(object, level.number - 1); };
    car.PoliceCar = world.Spawn(pursuer, player.Position() + kAxisZ * Car::kPursuerStart);
    return car;
}

void BuildCarLevel(World& world, const Level& level, const TrafficRow& row) {
    const bool runAway = level.mode == Mode::RunAway;
    Lineup lineup{row.cars, row.others, BuildRoadCar, {BuildRoadTruck, BuildRoadBus}};
    lineup.firstCar = row.firstCar;
    if (runAway) {
        lineup.car = BuildPoliceTraffic;
        lineup.other = {BuildBystanderCar, BuildRoadTruck, BuildBystanderCar, BuildBystanderCar,
                        BuildRoadBus};
    }
    const double start = LineUp(world, level, lineup) + kRoomToGetGoing;
    AddRoad(world, level, start);

    Object& player = world.Create("Car", {LaneX(Lane::Right), 0, start});
    Car& car = runAway ? AddRunAwayCar(player, level)
                       : BuildPoliceCar(player, level.mode == Mode::CrimeFighting);
    car.rig.SeparateAudio = AddOneShotSource(world);
    Object& camera = AddChaseCamera(world, runAway ? kBehindThePursuer : kBehindThePolice, &player);
    Connect(player, car.rig, level, camera);
}

}  // namespace

void AddCarLevels(SceneCatalog& scenes) {
    AddLevels(scenes, Mode::Pursuit, kPursuit, BuildCarLevel);
    AddLevels(scenes, Mode::RunAway, kRunAway, BuildCarLevel);
    AddLevels(scenes, Mode::CrimeFighting, kCrimeFighting, BuildCarLevel);
}

}  // namespace vandrell
