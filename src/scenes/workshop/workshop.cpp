// The circuit and the straight, each with one of the damped cameras.
#include "scenes/workshop/workshop.h"

#include "art/kit/store.h"
#include "art/places/buildings.h"
#include "art/props/hazards.h"
#include "art/props/landmarks.h"
#include "core/lanes.h"
#include "core/layers.h"
#include "core/messages.h"
#include "core/tags.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"
#include "scenes/workshop/bench.h"
#include "scenes/workshop/circuit.h"
#include "world/developer_aids.h"
#include "world/props.h"
#include "world/rewards.h"
#include "world/tiles.h"

namespace vandrell {
namespace {

// Also the grid slot of the police car, which starts right behind slots 0 to 2.
constexpr int kRivals = 3;

/// Does for an AI car on the straight what a player's vehicle has done for it in a level: it keeps
/// the road under it, and sets off the finish line.
class Marshal final : public Behaviour {
public:
    // The two stretches of road that AddLandscape returns. They must be set before the first
    // frame, which uses both.
    std::array<Ref<Object>, 2> tiles;

    void OnFrame() override {
        // Both tiles are checked against the car's position in each frame, so that two are enough
        // for a road without an end.
        for (const auto& tile : tiles) Leapfrog(*tile, Owner().Position().z, kTileLength);
    }
    void OnTrigger(Object& other) override {
        // The tag is tested because the car may touch other things too. The message goes to the
        // line itself, whose FinishLineControl holds the fireworks.
        if (other.tag == tag::Finish) Send(other, msg::EmitFireWorks);
    }
};

Object& AddPoliceDriver(World& world, const Vec3& start, Object& waypoints) {
    Object& car = world.Create("PoliceCar", start);
    const art::CarModel model = art::BuildPoliceCar(car);
    model.blueLight->SetActive(true);
    FitDriver(car, model, waypoints);
    return car;
}

void AddCompass(Object& car) {
    Object& compass = car.AddChild("Compass", {0, 2.9, 0});
    compass.Add<ShowDirection2>().car = car;
    art::AddMesh(compass, "Needle", art::CachedMesh("compass needle", [](art::MeshBuilder& b) {
                     const art::Outline arrow{{0, 1.6f},     {0.8f, 0.2f},   {0.3f, 0.2f},
                                              {0.3f, -1.2f}, {-0.3f, -1.2f}, {-0.3f, 0.2f},
                                              {-0.8f, 0.2f}};
                     // A turn of 78 degrees lays the arrow almost flat, with enough tilt left to
                     // show its face to a camera behind.
                     b.Use(ui::kGold, 0.3f).Turn(78, {1, 0, 0}).Extrude(arrow, -0.06f, 0.06f);
                 }));
}

/// A farmhouse by the straight, whose bell rings each time the car passes.
void AddDoorbell(World& world, Object& car) {
    Object& house = world.Create("House", {34, -0.25, -70});
    house.tag = tag::House;
    house.layer = layer::Pickup;
    art::AddMesh(house, "Walls", art::CachedMesh("circuit house", [](art::MeshBuilder& b) {
                     Random chance(1);
                     DrawProp(b, art::Farmhouse, {}, chance);
                 }));
    // The house stands off the road at x = 34, so its trigger is shifted by -30 to reach across:
    // it covers x from -21 to 29, and z from -75 to -65.
    AddBox(house, {{-30, 2, 0}, {50, 4, 10}}, kAllLayers).isTrigger = true;

    // A collider apart from the car's own, limited to the pickup layer, so that obstacles and
    // rivals don't count as a visit. The body is kinematic, to be carried along by the car and not
    // to fall. The car must have its collider by now, since the last line looks it up.
    Object& foot = car.AddChild("Foot", kAxisY);
    foot.Add<Collider>().touches = LayerMask::Of(layer::Pickup);
    foot.Add<Body>().kinematic = true;
    foot.Add<AudioSource>().clip = art::Sound(art::Sfx::Doorbell);
    foot.Add<PlayerFootSoundControl>().playercollider = car.Get<Collider>();
}

void BuildCircuitScene(World& world) {
    Object& waypoints = AddCircuit(world, art::Place::Montana, art::Hour::Day);
    for (int slot = 0; slot < kRivals; ++slot) {
        Object& rival = world.Create("Rival", GridSlot(slot));
        // Gives the rivals models 1, 5 and 9.
        FitDriver(rival, art::BuildCivilianCar(rival, 4 * slot + 1), waypoints);
    }
    Object& car = AddPoliceDriver(world, GridSlot(kRivals), waypoints);
    AddCompass(car);
    AddDoorbell(world, car);

    Object& drums = world.Create("Obstacle", {3, 0, -150});
    drums.layer = layer::Obstacle;
    AddBox(drums, art::BuildLaneObstacle(drums, 2).box, kAllLayers);

    Object& camera = AddSpringCamera(world, car).Owner();
    camera.Add<QualityTime>();
    camera.Add<ShowFps>();
    // The three rivals share a name, so the lookup settles on one of them, and it alone can be
    // retired. The compass is found as a child of the car, which is why AddCompass has to come
    // earlier.
    AddLevers(world, "Workshop: circuit",
              {{"Handbrake", {car, "HandbrakeMe"}},
               {"Blow up", {car, "Detonate"}},
               {"Retire rival", {world.FindNamed("Rival"), "EndRace"}},
               {"Next rival", {car.FindChild("Compass"), "NextCar"}},
               {"End run", {camera, "rotate"}}});
}

void BuildStraightScene(World& world) {
    constexpr double kFarAway = -1e7;
    const auto tiles = AddLandscape(world, {Mode::Pursuit, 5}, Vec3(0));
    Object& waypoints = world.Create("Waypoints");
    // The single waypoint is so far down the lane that the car won't reach it, and so it keeps
    // driving straight ahead.
    waypoints.AddChild("Waypoint", {-kRoadLane, 0, kFarAway});
    Object& car = AddPoliceDriver(world, {-kRoadLane, 0.1, -20}, waypoints);
    car.Add<Marshal>().tiles = tiles;

    Object& line = world.Create("FinishLine", {0, 0, -140});
    line.tag = tag::Finish;
    line.layer = layer::Pickup;
    line.Add<FinishLineControl>().FireWorks = art::BuildFinishLine(line);
    // The trigger is 30 ahead of the line, at z = -110, so the fireworks go off while the car,
    // which starts at -20, is still on its way there.
    AddBox(line, {{0, 2, 30}, {16, 4, 1}}, kAllLayers).isTrigger = true;

    Object& camera = AddCameraObject(world, {.height = 5, .fieldOfView = 45});
    camera.Add<CameraFollowZOnly>();
    // The second of two controls on one camera, and the one that is told its target and given the
    // end screen. The levers send to the camera, so either control may be the one that answers.
    auto& control = camera.Add<CameraControlScene031>();
    control.target = car;
    FitEndScreen(world, control.screen);
    AddLevers(world, "Workshop: straight",
              {{"Lag", {camera, "AdjustSmoothTime"}},
               {"Follow down", {camera, "followdown"}},
               {"Three stars", {camera, "TotalDamage", 3}},
               {"No stars", {camera, "RemoveStars"}},
               {"End run", {camera, "rotate"}}});
}

}  // namespace

// The names are the keys by which scenes are loaded, so they must be unique across the catalogue.
// The builders are stored here and run later.
void AddWorkshopScenes(SceneCatalog& scenes) {
    scenes.push_back({"WorkshopCircuit", BuildCircuitScene});
    scenes.push_back({"WorkshopStraight", BuildStraightScene});
    scenes.push_back({"WorkshopShowroom", BuildShowroom});
    scenes.push_back({"WorkshopRival", BuildRivalScene});
    AddPartyScenes(scenes);
}

}  // namespace vandrell
