// The rival that is driven by texts, as a network would send them.
#include <fmt/core.h>

#include "art/props/landmarks.h"
#include "core/layers.h"
#include "core/tags.h"
#include "online/fed_car.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"
#include "scenes/workshop/bench.h"
#include "scenes/workshop/circuit.h"

namespace vandrell {
namespace {

constexpr double kAcceleration = 6;  // units/s²
constexpr double kTopSpeed = 30;     // units/s
// From rest the feed needs 5 s and 75 units to reach top speed, then some 24 s more to get here.
constexpr double kFinish = -800;
constexpr Vec3 kCameraOffset{-6, 3.4, 12};

/// Stands in for the other end of a line: it makes up a run, and reports it at every step.
class RivalFeed final : public Behaviour {
public:
    // Both are filled in by BuildRivalScene, and the feed uses them without a check.
    Ref<Object> rival, camera;

    void OnStart() override { Send(rival, msg::MyCars, "0"); }
    void OnStep() override {
        // While the body is kinematic the made-up run stands still and nothing is reported.
        if (rival->Get<Body>()->kinematic) return;
        speed_ = std::min(speed_ + kAcceleration * DeltaTime(), kTopSpeed);
        z_ -= speed_ * DeltaTime();
        // The text holds the position and the velocity along z, with three decimals. The run heads
        // towards negative z, so the speed is sent negated: at full speed the second number is
        // -30.000.
        Send(rival, msg::drivervalue, fmt::format("{:.3f},{:.3f}", z_, -speed_));
    }
    // Placed late in the frame, after the rival has moved, so that the camera doesn't trail it.
    void OnLateFrame() override { camera->SetPosition(rival->Position() + kCameraOffset); }

private:
    double z_ = 0, speed_ = 0;
};

}  // namespace

void BuildRivalScene(World& world) {
    AddLandscape(world, {Mode::Pursuit, 7}, Vec3(0));
    Object& line = world.Create("FinishLine", {0, 0, kFinish});
    line.tag = tag::Finish;
    line.layer = layer::Pickup;
    line.local.scale.x = 1.4;
    art::BuildFinishLine(line);
    AddBox(line, {{0, 2, 0}, {16, 4, 2}}, kAllLayers).isTrigger = true;

    Object& car = world.Create("Rival", {CarEnemyMultiPlayer::kLane, 0.1, 0});
    auto& feed = world.Create("Feed").Add<RivalFeed>();
    feed.rival = car;
    feed.camera = AddCameraObject(world, {});
    // Taking the offset away gives the point where the rival would be for this camera, so the view
    // is along (5, -1.9, -18). Later frames change just the position, and the angle stays as set
    // here.
    feed.camera->LookAt(feed.camera->Position() - kCameraOffset + Vec3(-1, 1.5, -6));

    const art::CarModel model = art::BuildPoliceCar(car);
    auto& rival = car.Add<CarEnemyMultiPlayer>();
    FitChassis(car, rival.chassis, model);
    // The wheels come first and the body last.
    rival.skinned.assign(model.wheelRenderers.begin(), model.wheelRenderers.end());
    rival.skinned.push_back(model.body);
    rival.MyMaterial = art::PoliceSkins();
    AddLevers(world, "Workshop: rival",
              {{"Model 3", {car, "MyCars", std::string("3")}},
               {"Model 8", {car, "MyCars", std::string("8")}},
               {"Blow up", {car, "Detonate", std::string()}}});
}

}  // namespace vandrell
