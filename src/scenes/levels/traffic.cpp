/*
 * Fits out the vehicles that share the road and lays out the line of them that a level starts
 * with. The road Build functions add a damage component, draw a shape and pass the component's
 * Traffic on until FitTraffic gives the object its tag, collider, body and damage parts. The role
 * in that Traffic, not the model, decides whether the object is set up as a car, a bus or a truck.
 * LineUp spawns such templates at even distances and returns the player's starting z.
 */
#include "scenes/levels/traffic.h"

#include <algorithm>
#include <cmath>

#include "art/places/places.h"
#include "art/props/pickups.h"
#include "art/sound/sounds.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/render/camera.h"
#include "scenes/levels/hud.h"
#include "scenes/levels/items.h"
#include "world/arrows.h"
#include "world/props.h"
#include "world/traffic_classes.h"

namespace vandrell {
namespace {

constexpr double kMass = 30;  // kg
// A shot from the police car's roof must not pass over the lowest car.
constexpr double kLeastTop = 2.2;
constexpr double kRunUp = 110;  // from the player's start to the nearest vehicle

// The inset camera.
constexpr double kInsetPitch = 14, kInsetFieldOfView = 45, kInsetReach = 140;

void BuildSuspectCamera(Object& object) {
    object.name = "Camera2";
    object.SetRotation(Euler(kInsetPitch, 180, 0));
    auto& camera = object.Add<Camera>();
    camera.fieldOfView = kInsetFieldOfView;
    camera.farClip = kInsetReach;
    camera.inset = SuspectInset(object.TheWorld());
}

void FitCarModel(Object& object, Traffic& traffic, const art::CarModel& model,
                 std::vector<TextureRef> skins) {
    FitTraffic(object, traffic, model, std::move(skins));
    // FitTraffic sees only the general VehicleModel, so the wheels are handed over here, where the
    // CarModel is still known.
    traffic.damage.MyWheels.assign(model.wheels.begin(), model.wheels.end());
}

// Averages draws from a generator of its own with a fixed seed, so a given rate yields the same
// gap each time and the world's own chance is left untouched.
double MeanGap(int MakeCarRate) {
    constexpr int kDraws = 64;
    Random sample(1);
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) sum += DrawGap(MakeCarRate, sample);
    return sum / kDraws;
}

}  // namespace

int DrawShape(const Object& object, int shapes) {
    return object.TheWorld().Chance().Int(0, shapes);
}

Body& AddTrafficBody(Object& object) {
    auto& body = object.Add<Body>();
    body.mass = kMass;
    body.useGravity = false;
    body.frozenPosition.y = true;
    body.frozenRotation = kFreezeAll;
    return body;
}

void FitDamage(Object& object, Damage& damage, const Ref<MeshRenderer>& bodywork) {
    object.Add<AudioSource>().positional = true;
    damage.crashbig = art::Sound(art::Sfx::CrashBig);
    damage.fireburning = art::Sound(art::Sfx::Burning);
    FitDent(damage.dent, bodywork);
}

void FitMarker(Object& object, SuspectMarker& marker, const art::Extent& box) {
    const art::SuspectMarker looks = art::AddSuspectMarker(object, kAxisY * box.Top());
    looks.arrow->Owner().Add<ArrowControl>();
    looks.flash->Owner().Add<Flare>();
    marker.arrow = looks.arrow;
    marker.FlashRed = looks.flash->Owner();
    marker.Camera2 = BuildSuspectCamera;
}

void FitTraffic(Object& object, Traffic& traffic, const art::VehicleModel& model,
                std::vector<TextureRef> skins) {
    const TrafficRole role = traffic.Kind().role;
    object.name = role == TrafficRole::Car   ? "TrafficCar"
                  : role == TrafficRole::Bus ? "Bus"
                                             : "Truck";
    object.tag = role == TrafficRole::Car ? tag::Cars : tag::Buses;
    object.layer = layer::Traffic;

    art::Extent box = model.box;
    // Raises the collider's roof and leaves its floor in place: a box from 0 to 1.5 grows by 0.7
    // and its centre rises by 0.35, so it ends at 2.2. Only the copy changes, since FitMarker
    // below needs the height of the visible roof.
    const double added = std::max(kLeastTop - box.Top(), 0.0);
    box.size.y += added;
    box.center.y += added / 2;
    AddBox(object, box, LayerMask::Of(layer::Player, layer::Traffic, layer::Shot));
    AddTrafficBody(object);

    traffic.vehicle = {model.body};
    traffic.mycolors = std::move(skins);
    FitDamage(object, traffic.damage, model.body);
    if (role == TrafficRole::Car) FitMarker(object, traffic.marker, model.box);
}

void FitCar(Object& object, Traffic& traffic) {
    const int shape = DrawShape(object, art::kTrafficShapes);
    FitCarModel(object, traffic, art::BuildTrafficCar(object, shape), art::TrafficSkins());
}

void FitTruck(Object& object, Traffic& traffic) {
    const art::HeavyModel model = art::BuildTruck(object, DrawShape(object, art::kTrucks));
    FitTraffic(object, traffic, model, {model.smashedSkin});
}

void FitBus(Object& object, Traffic& traffic) {
    const art::HeavyModel model = art::BuildBus(object, DrawShape(object, art::kBuses));
    FitTraffic(object, traffic, model, {model.smashedSkin});
}

void BuildRoadCar(Object& car) {
    FitCar(car, car.Add<Cardamage2>().traffic);
}

void BuildRoadTruck(Object& truck) {
    FitTruck(truck, truck.Add<TruckDamage2>().traffic);
}

void BuildRoadBus(Object& bus) {
    FitBus(bus, bus.Add<BusDamage2>().traffic);
}

void BuildPoliceTraffic(Object& car) {
    const int kind = DrawShape(car, art::kPoliceTrafficKinds);
    FitCarModel(car, car.Add<Cardamage2>().traffic, art::BuildPoliceTrafficCar(car, kind),
                art::PoliceTrafficSkins());
}

void BuildBystanderCar(Object& car) {
    const int shape = DrawShape(car, art::kTrafficShapes);
    // Colour changes only the looks, so it is drawn from DecorChance, apart from the draw that
    // decides the collider.
    const int colour = car.TheWorld().DecorChance().Int(0, art::kTrafficColours);
    FitCarModel(car, car.Add<BusDamage2>().traffic, art::BuildTrafficCar(car, shape, colour),
                art::TrafficSkins());
    // Has to follow FitCarModel, in which FitTraffic names the object after its role.
    car.name = "BystanderCar";
}

double LineUp(World& world, const Level& level, const Lineup& lineup) {
    // Traffic comes toward the player, which stretches each gap by the time it is met.
    const double speedrate = lineup.route.speedrate.In(level.SceneName());
    // A mean gap of 40 and a speedrate of 2 give a spacing of 60. The speedrate must be above
    // zero.
    const double spacing = MeanGap(level.Row().MakeCarRate) * (1 + 1 / speedrate);
    // One more than fills the view, since the suspect leaves the line while it flees.
    const int inView = static_cast<int>(std::ceil(art::kViewDistance / spacing));
    const int count = std::max(lineup.cars + lineup.others, inView + 2);

    std::size_t others = 0;
    for (int i = 0; i < count; ++i) {
        // Picks exactly lineup.cars of the count places, evenly spread. With 3 cars in 10 places
        // and firstCar 0, places 0, 4 and 7 pass the test; firstCar 1 shifts them to 1, 5 and 8.
        // Adding count keeps the left side of % from going negative, as long as firstCar is no
        // more than count.
        const bool car = (i + count - lineup.firstCar) * lineup.cars % count < lineup.cars;
        // Place 0 gets the largest z and is met first, as the player drives toward smaller z.
        // Whenever count exceeds lineup.cars, lineup.other must hold at least one template, since
        // its size is the divisor.
        world.Spawn(car ? lineup.car : lineup.other[others++ % lineup.other.size()],
                    {0, 0, lineup.chainStart + (count - 1 - i) * spacing});
    }
    return lineup.chainStart + (count - 1) * spacing + kRunUp;
}

}  // namespace vandrell
