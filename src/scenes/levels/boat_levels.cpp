/*
 * Builds the boat levels: the traffic vessels, the player's boat, and the water they share. The
 * line-up is made first, because the z it returns places both the landscape and the player. The
 * same three builders serve the opening line-up and the traffic that the run creates later, so
 * both are made alike.
 */
#include "art/vehicles/boats.h"
#include "scenes/levels/levels.h"
#include "scenes/levels/player.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "vehicles/boat.h"
#include "world/tiles.h"
#include "world/traffic_classes.h"

namespace vandrell {
namespace {

using art::Effect;
using art::Sfx;

// clang-format off
constexpr TrafficRow kLevels[]{
    {37, 6},    {38, 8, 1}, {39, 8},      // Louisiana
    {40, 8, 1}, {41, 9, 1}, {42, 9},      // SouthCarolina
    {43, 8, 3}, {44, 9, 3}, {45, 10, 3},  // Hawaii
};
// clang-format on

constexpr CameraStand kBehindTheBoat{.height = 6, .pitch = 8, .setBack = 3};

void AddWake(Object& boat, const art::BoatModel& model) {
    // The wake sits at the stern, and the bow spray a third of the way from bow to stern.
    art::AddEffect(boat, Effect::Wake, model.stern);
    art::AddEffect(boat, Effect::BowSpray, Lerp(model.bow, model.stern, 1.0 / 3));
}

// `traffic` is part of the component already added to the vessel. The vessel must have its body by
// the time gravity is turned on.
void FitVessel(Object& vessel, Traffic& traffic, const art::BoatModel& model) {
    FitTraffic(vessel, traffic, model, art::VesselSkins());
    // A knock frees its height, and then it goes down.
    vessel.Get<Body>()->useGravity = true;
    AddWake(vessel, model);
}

void BuildSpeedboat(Object& boat) {
    const int shape = DrawShape(boat, art::kTrafficBoats);
    // C++ leaves the order of these arguments open, so adding the component and building the model
    // must not depend on each other.
    FitVessel(boat, boat.Add<CardamageBoat>().traffic, art::BuildTrafficBoat(boat, shape));
}

void BuildWorkboat(Object& boat) {
    const int shape = DrawShape(boat, art::kWorkBoats);
    FitVessel(boat, boat.Add<TruckDamageBoat>().traffic, art::BuildWorkBoat(boat, shape));
}

void BuildBarge(Object& barge) {
    const int shape = DrawShape(barge, art::kBarges);
    FitVessel(barge, barge.Add<BusDamageBarge>().traffic, art::BuildBarge(barge, shape));
}

Boat& BuildPlayer(Object& player) {
    const art::BoatModel model = art::BuildPoliceBoat(player);
    AddWake(player, model);
    auto& boat = player.Add<Boat>();
    FitPlayer(player, boat.rig, model, {Sfx::BoatEngine, Effect::Spray, Effect::Splash});
    // With a source of their own, the one-shots stay off the engine's source.
    boat.rig.SeparateAudio = AddOneShotSource(player.TheWorld());
    // Takes the place of a tyre skid: the run plays it 0.3 s after each lane change.
    boat.rig.carskid = art::Sound(Sfx::Spray);
    boat.rig.CarTemplate = BuildSpeedboat;
    boat.rig.Truck = BuildWorkboat;
    boat.rig.Bus = BuildBarge;
    boat.carbody = model.body;
    boat.MyMaterial = art::PoliceBoatSkins();
    boat.carengine = art::Sound(Sfx::BoatEngine);
    boat.EngineStartChasing = art::Sound(Sfx::RevUp);
    boat.EngineWhileChasing = art::Sound(Sfx::BoatEngineChasing);
    boat.EngineEndChasing = art::Sound(Sfx::RevDown);
    boat.WaterBigSplash = art::Sound(Sfx::Splash);
    return boat;
}

void BuildBoatLevel(World& world, const Level& level, const TrafficRow& row) {
    // The line-up gets the same chain start as the run's rules, 33, so that both measure their
    // traffic from one z.
    const Lineup lineup{row.cars,       row.others,
                        BuildSpeedboat, {BuildWorkboat, BuildBarge},
                        kBoatRoute,     kBoatRules.chainStart};
    const double start = LineUp(world, level, lineup);
    for (const Ref<Object>& tile : AddLandscape(world, level, kAxisZ * start)) {
        tile->Add<GroundReplacementScene037>();
    }
    // The lane offset matches the one in the boat's rules, to which the run pins a smashed boat.
    // Another value here would make it jump sideways when smashed in its starting lane.
    Object& player = world.Create("Boat", {LaneX(Lane::Right, kPlayerBoatLane), 0, start});
    Boat& boat = BuildPlayer(player);
    // The camera needs the finished player to follow, and the rig is connected last, once the boat
    // and the camera both exist.
    Connect(player, boat.rig, level, AddChaseCamera(world, kBehindTheBoat, &player));
}

}  // namespace

void AddBoatLevels(SceneCatalog& scenes) {
    AddLevels(scenes, Mode::Pursuit, kLevels, BuildBoatLevel);
}

}  // namespace vandrell
