#include "art/props/hazards.h"
#include "art/vehicles/helicopters.h"
#include "core/layers.h"
#include "core/tags.h"
#include "scenes/levels/items.h"
#include "scenes/levels/levels.h"
#include "scenes/levels/player.h"
#include "scenes/levels/stage.h"
#include "scenes/levels/traffic.h"
#include "vehicles/heli.h"
#include "world/props.h"
#include "world/tiles.h"
#include "world/traffic_classes.h"
#include "world/weapons.h"

namespace vandrell {
namespace {

using art::Sfx;

// clang-format off
constexpr TrafficRow kLevels[]{
    {13, 7},    {14, 8, 1},  {15, 8},      // Nevada
    {16, 8, 1}, {17, 9, 1},  {18, 10, 1},  // Ohio
    {19, 8},    {20, 10, 1}, {21, 10},     // Missouri
};
// clang-format on

constexpr double kGroundHeight = kHeliCarRideHeight;
constexpr double kFlyingHeight = kHeliRules.pickupHeight;
// A model stands on its skids; this puts its cabin at the flying height.
constexpr Vec3 kModelOffset{0, -1.4, 0};
// What lies on the ground lies just above it, the wash above the shadow.
constexpr double kShadowLift = 0.06, kWashLift = 0.1;
constexpr CameraStand kBehindTheHeli{.height = 13.4, .pitch = 9, .setBack = 4};
// The guns aim where the suspect is, and it drives on: by the time a shot catches up with it, the
// fastest helicopter's is this far under the road. So that is how deep a car's collider reaches.
constexpr double kShotUndershoot = 2;

void BuildCar(Object& car) {
    FitCar(car, car.Add<Cardamage3>().traffic);
    auto& collider = *car.Get<Collider>();
    collider.size.y += kShotUndershoot;
    collider.center.y -= kShotUndershoot / 2;
}

void BuildTruck(Object& truck) {
    FitTruck(truck, truck.Add<TruckDamage3>().traffic);
}

void BuildBus(Object& bus) {
    FitBus(bus, bus.Add<BusDamage3>().traffic);
}

Template Crane(art::CraneSide side) {
    return [side](Object& crane) {
        crane.name = "Crane";
        crane.layer = layer::Obstacle;
        crane.Add<CraneControl>();
        const art::Extent box = art::BuildCrane(crane, side);
        Object& load = crane.AddChild("CraneLoad", box.center);
        load.tag = tag::DeathCollider;
        AddBox(load, {.size = box.size}, LayerMask::Of(layer::Player));
    };
}

void KeepOnTheGround(Object& object, double lift) {
    object.Add<OnTheGround>().height = kGroundHeight + lift;
}

// Flying high, it would cast its sun shadow far from itself; its own shadow lies straight below.
void CastNoSunShadow(Object& object) {
    for (const Ref<MeshRenderer>& renderer : object.GetInTree<MeshRenderer>())
        renderer->castsShadow = false;
}

art::HeliModel BuildModel(Object& object, int number) {
    object.name = "HeliModel";
    art::HeliModel model = art::BuildHelicopter(object, number);
    CastNoSunShadow(object);
    KeepOnTheGround(art::AddHeliShadow(object, number).Owner(), kShadowLift);
    auto& looks = object.Add<HeliTexureControl>();
    looks.MyMaterial = {model.normal, model.seeThrough};
    looks.MyFire = model.fires;
    looks.HaveFire = !model.fires.empty();
    return model;
}

/// The guns, flames and lights belong to the helicopter, and each model has its own places for
/// them.
void Equip(Heli& heli, const art::HeliModel& model) {
    heli.rig.bluelight = model.blueLight;
    heli.rig.redlight = model.redLight;
    heli.rig.accelerationfire->Owner().local.position = model.exhausts[0] + kModelOffset;
    const std::array flames{heli.rig.turbo1, heli.rig.turbo2};
    for (std::size_t side = 0; side < flames.size(); ++side) {
        flames[side]->Owner().Parent()->local.position = model.exhausts[side] + kModelOffset;
        heli.Guns[side]->local.position = model.guns[side] + kModelOffset;
    }
}

Heli& BuildPlayer(Object& player) {
    auto& heli = player.Add<Heli>();
    heli.clone = heli.Heli01 = player.AddChild("HeliModel", kModelOffset);
    const art::HeliModel model = BuildModel(*heli.Heli01, 0);
    heli.helianimation = model.animator;

    FitPlayer(player, heli.rig, model, {.engine = Sfx::Rotor}).frozenPosition.y = true;
    auto& collider = *player.Get<Collider>();
    collider.center += kModelOffset;
    collider.touches = LayerMask::AllBut(layer::Shot, layer::Debris);
    heli.cogY = collider.center.y;
    heli.rig.shader1 = heli.rig.shader2 = nullptr;  // Each model switches its own looks.
    heli.rig.groundDustEffect->SetY(kGroundHeight);
    KeepOnTheGround(art::AddEffect(player, art::Effect::RotorWash).Owner(), kWashLift);
    heli.rig.carskid = art::Sound(Sfx::Spray);
    heli.rig.policechatter.push_back(art::Sound(Sfx::Rotor));
    heli.rig.policechatter.push_back(heli.rig.carskid);
    for (Ref<Object>& gun : heli.Guns) gun = AddGun(player, art::Gun::Minigun, Vec3(0)).Owner();
    Equip(heli, model);

    for (int i = 0; i < std::ssize(heli.Helis); ++i) {
        heli.HeliMounts[i] = player.AddChild("HeliMount", kModelOffset);
        heli.Helis[i] = [&heli, i](Object& bought) {
            Equip(heli, BuildModel(bought, i + 1));
            bought.Add<HeliPropRotation>();
        };
    }
    heli.rig.CarTemplate = BuildCar;
    heli.rig.Truck = BuildTruck;
    heli.rig.Bus = BuildBus;
    heli.rig.CarPos.y = kGroundHeight;
    heli.CraneLeft = Crane(art::CraneSide::Left);
    heli.CraneRight = Crane(art::CraneSide::Right);
    CastNoSunShadow(player);
    return heli;
}

void BuildHeliLevel(World& world, const Level& level, const TrafficRow& row) {
    const double start =
        LineUp(world, level, {row.cars, row.others, BuildCar, {BuildTruck, BuildBus}, kHeliRoute});
    for (const Ref<Object>& tile : AddLandscape(world, level, {0, kGroundHeight, start})) {
        tile->Add<GroundReplacementScene013>();
    }
    Object& player = world.Create("Heli", {LaneX(Lane::Right), kFlyingHeight, start});
    Heli& heli = BuildPlayer(player);
    Object& camera = AddCameraObject(world, kBehindTheHeli);
    Follow(camera.Add<CameraControlScene013>().rig, player, kBehindTheHeli);
    Connect(player, heli.rig, level, camera);
}

}  // namespace

void AddHeliLevels(SceneCatalog& scenes) {
    AddLevels(scenes, Mode::Pursuit, kLevels, BuildHeliLevel);
}

}  // namespace vandrell
