#include "scenes/levels/items.h"

#include "art/effects/effects.h"
#include "art/props/hazards.h"
#include "art/props/pickups.h"
#include "art/vehicles/cars.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/render/text3d.h"
#include "scenes/levels/stage.h"
#include "scenes/ui/theme.h"
#include "world/arrows.h"
#include "world/props.h"
#include "world/rewards.h"
#include "world/roadside.h"
#include "world/weapons.h"

namespace vandrell {
namespace {

using art::Sfx;

// Long enough that the fastest helicopter cannot step over it.
constexpr art::Extent kPickupBox{{0, 0, 0}, {2, 3.4, 3.4}};
constexpr double kShotRadius = 0.25;
constexpr double kPointsHeight = 2.2;
// The player drives through a rising amount, which would fill the screen on its way past.
constexpr double kPointsNearest = 24;
/// From a parked car's middle to just inside the flank of a car in the lane.
constexpr double kParkedReach = kKerb - kRoadLane - 0.8;

void MakePickup(Object& pickup, std::string_view tag, const art::Extent& box = kPickupBox) {
    pickup.name = pickup.tag = tag;
    pickup.layer = layer::Pickup;
    AddBox(pickup, box, LayerMask::Of(layer::Player)).isTrigger = true;
}

// A ball, since it spins.
void MakeSpinningPickup(Object& pickup, std::string_view tag) {
    MakePickup(pickup, tag);
    Collider& collider = *pickup.Get<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.radius = 1.3;
}

void MakeShot(Object& shot, std::string_view tag) {
    shot.name = shot.tag = tag;
    shot.layer = layer::Shot;
    auto& collider = shot.Add<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.radius = kShotRadius;
    collider.touches = LayerMask::Of(layer::Traffic);
    auto& body = shot.Add<Body>();
    body.swept = true;
    body.useGravity = false;
}

void BuildBullet(Object& bullet) {
    MakeShot(bullet, tag::Bullet);
    art::BuildTracer(bullet);
    bullet.Add<BulletControl>();
}

void BuildExplosion(Object& explosion) {
    explosion.name = "Explosion";
    art::AddEffect(explosion, art::Effect::Explosion);
    auto& bang = explosion.Add<AudioSource>();
    bang.clip = art::Sound(Sfx::Explosion);
    bang.autoplay = true;
    explosion.DestroyAfter(art::kExplosionSeconds);
}

void BuildRocket(Object& rocket) {
    MakeShot(rocket, tag::Rocket);
    art::BuildRocket(rocket);
    rocket.Add<RocketControl>().explosionPrefab = BuildExplosion;
}

}  // namespace

Collider& AddBox(Object& object, const art::Extent& box, LayerMask touches) {
    auto& collider = object.Add<Collider>();
    collider.center = box.center;
    collider.size = box.size;
    collider.touches = touches;
    return collider;
}

void FitDent(Deformer& dent, const Ref<MeshRenderer>& bodywork) {
    // Our bodies are made of few, wide panels: a dent of half a unit seldom finds a vertex, and
    // then none shows. So wide, it must be shallower than a unit to leave the car recognisable.
    dent.demolutionRange = art::kDentRange;
    dent.maxMoveDelta = art::kDentDepth;
    // Pushed away from the contact alone, the panels would swell instead of caving in.
    dent.impactDirManipulator = 0.85;
    dent.optionalMeshList = {bodywork};
}

void BuildCoin(Object& coin) {
    MakeSpinningPickup(coin, tag::Coin);
    art::BuildCoin(coin);
    coin.Add<CoinControl>();
}

void BuildYieldPickup(Object& pickup) {
    MakeSpinningPickup(pickup, tag::PickUpYield);
    art::BuildYieldPickup(pickup);
    pickup.Add<PickupControl>();
}

void BuildInvisiblePickup(Object& pickup) {
    MakeSpinningPickup(pickup, tag::PickUpInvisible);
    art::BuildInvisiblePickup(pickup);
    pickup.Add<PickupControl>();
}

void BuildSpeedArrow(Object& arrow) {
    MakePickup(arrow, tag::SpeedUp);
    art::BuildSpeedArrow(arrow);
    arrow.Add<ArrowBounce>();
}

void BuildSlowArrow(Object& arrow) {
    MakePickup(arrow, tag::SlowDown);
    art::BuildSlowArrow(arrow);
    arrow.Add<ArrowBounce>();
}

void BuildPoints(Object& text) {
    text.name = "Points3D";
    text.layer = layer::Popup;
    text.SetRotation(Euler(0, 180, 0));
    auto& label = text.Add<Text3D>();
    label.height = kPointsHeight;
    label.nearest = kPointsNearest;
    label.color = ui::kGold;
    text.Add<AudioSource>();
    text.Add<Points3DControl>().pointssound = art::Sound(Sfx::Points);
}

void BuildFire(Object& fire) {
    fire.name = "Fire";
    art::AddEffect(fire, art::Effect::Fire);
}

void BuildGlassPane(Object& pane) {
    const art::GlassPaneModel model = art::BuildGlassPane(pane);
    MakePickup(pane, tag::Glass, model.box);
    pane.Add<AudioSource>();
    auto& glass = pane.Add<GlassBreakControl>();
    glass.Emitter = model.shards;
    glass.sheet = pane.FindChild("Pane");
    glass.glassbreak = art::Sound(Sfx::Glass);
    glass.points3d = BuildPoints;
}

void BuildParkedCar(Object& car) {
    car.name = "ParkedCar";
    car.layer = layer::Obstacle;
    Random& chance = car.TheWorld().DecorChance();
    const int shape = chance.Int(0, art::kTrafficShapes);
    const art::CarModel model = art::BuildTrafficCar(car, shape);
    auto& paint = car.Add<CarGrabTextures>();
    paint.MyMaterial = art::TrafficSkins();
    paint.MyBody = {model.body};

    // A light ball is always shoved aside. A box could be caught by its corner, and then stop the
    // player dead or be pushed down the road.
    auto& collider = car.Add<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.center = {0, 0.8, 0};
    collider.radius = kParkedReach;
    collider.friction = 0;
    collider.touches = LayerMask::Of(layer::Player);
    auto& body = car.Add<Body>();
    body.mass = 10;
    body.useGravity = false;
    body.frozenPosition = {.y = true, .z = true};
    body.frozenRotation = kFreezeAll;
    car.Add<ConstrainMotion>();

    car.Add<AudioSource>();
    auto& damage = car.Add<CarDamageAband>();
    FitDent(damage.dent, model.body);
    damage.crashbig = art::Sound(Sfx::CrashBig);
    damage.crashsmall = art::Sound(Sfx::CrashSmall);
    damage.glassbreak = art::AddEffect(car, art::Effect::Glass, {0, 1.2, 0});
    damage.Points3D = BuildPoints;
}

GunControl& AddGun(Object& vehicle, art::Gun gun, const Vec3& muzzle) {
    Object& mount = vehicle.AddChild("Gun", muzzle);
    mount.local.rotation = Euler(0, 180, 0);
    AddLoop(mount, Sfx::GunLoop);
    auto& control = mount.Add<GunControl>();
    control.MyParticles = art::BuildGunMount(mount, gun);
    control.Bullet = BuildBullet;
    control.Rocket = BuildRocket;
    control.BulletSound = art::Sound(Sfx::GunShot);
    control.RocketLaunch = art::Sound(Sfx::RocketLaunch);
    return control;
}

}  // namespace vandrell
