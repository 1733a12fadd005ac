/*
 * Sets up what the front-end screens stand in: the deck with its light and camera, the music, a
 * vehicle on a turntable, and a few shared overlays. The functions that show a vehicle send it
 * through Exhibit, which poses, scales and centres it, and then add the component that turns it;
 * AddTurning also hands that component the model's blue and red lights. ShowOwnVehicle picks among
 * them from the stored preferences. They add no light or camera, so a screen has to call
 * AddShowroom as well.
 */
#include "scenes/screens/stage.h"

#include <cmath>

#include "art/sound/sounds.h"
#include "art/vehicles/boats.h"
#include "art/vehicles/helicopters.h"
#include "art/vehicles/motorbikes.h"
#include "core/keys.h"
#include "core/progress.h"
#include "frontend/garages.h"
#include "frontend/turntables.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/lighting.h"

namespace vandrell::stage {
namespace {

using namespace ui;

constexpr double kFieldOfView = 30;
constexpr double kScreenUnits = 720;
constexpr double kIdlingRotor = 0.4;

// World units on the deck.
constexpr double kCarLength = 5.7, kBikeLength = 4.1, kBoatLength = 6.1, kHeliLength = 6.5;
constexpr double kTallest = 2.9;

/// A helicopter's box leaves out its tail.
art::Extent WholeOf(const art::HeliModel& heli) {
    const Mesh& body = *heli.body->GetMesh();
    return {Vec3(body.boundsMin + body.boundsMax) / 2.0, Vec3(body.boundsMax - body.boundsMin)};
}
// Exhibit reaches this overload or the one above by the model's type: a HeliModel is measured by
// its body's mesh, while cars, bikes and boats use the box they carry.
art::Extent WholeOf(const art::VehicleModel& vehicle) {
    return vehicle.box;
}

/// Builds a model in the middle of a turntable, and scales it to a length.
template <class Model>
Model Exhibit(Object& turntable, Model (*build)(Object&, int), int number, double length,
              double drop = 0) {
    turntable.local.rotation = ShowRotation();
    Object& stand = turntable.AddChild("Model");
    Model model = build(stand, number);
    const art::Extent whole = WholeOf(model);
    // The smaller ratio wins, so that both limits hold. A model 10 long and 5 high, shown at
    // length 6.5, gets min(0.65, 0.58) = 0.58 and ends up 5.8 long and 2.9 high.
    const double scale = std::min(length / whole.size.z, kTallest / whole.Top());
    stand.local.scale = Vec3(scale);
    // The stand is scaled about its origin, so the offset of the box's centre has to be scaled too
    // before it is cancelled. Only z is centred; sideways the model stays as it was built.
    stand.local.position = {0, -drop, -whole.center.z * scale};
    return model;
}

template <class Turntable>
Turntable& AddTurning(Object& turntable, const art::VehicleModel& model) {
    Turntable& turning = turntable.Add<Turntable>();
    turning.lights.bluelight = model.blueLight;
    turning.lights.redlight = model.redLight;
    return turning;
}

void AddCamera(World& world, const View& view) {
    // The view is 2 * distance * tan(15 degrees) high at the aim, and 720 layout units span that
    // height. At a distance of 17.5 this is about 9.38 / 720 = 0.013 world units to a layout unit.
    const double worldPerUnit =
        2 * view.distance * std::tan(glm::radians(kFieldOfView / 2)) / kScreenUnits;
    // The aim moves against the shift, because a camera that looks further left shows the vehicle
    // further right. For a shift of {210, -40} at 17.5 it looks at about (-2.74, 1.42, 0), which
    // puts the vehicle right of the middle and a little low.
    const Vec3 aim = Vec3(0, 0.9, 0) - Vec3(view.shift, 0) * worldPerUnit;
    Object& eye = world.Create("Camera");
    eye.local.rotation = Euler(view.pitch, 0, 0);
    eye.SetPosition(aim - eye.Forward() * view.distance);
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 2;
    camera.farClip = 300;
}

void AddLight(World& world) {
    Object& light = world.Create("Light");
    light.local.rotation = Euler(46, -32, 0);
    Sun& sun = light.Add<Sun>();
    sun.color = Rgb(0xfff6e8);
    sun.skyLight = Rgb(0xa4b2e0);
    sun.groundLight = Rgb(0x66648c);
    sun.shadowDistance = 26;
    // Shadows are on until the preference is stored as something other than 1.
    sun.castsShadows = world.Use<Prefs>().GetInt(key::UseShadows, 1) == 1;
    Sky& sky = light.Add<Sky>();
    sky.zenith = Rgb(0x4468c8);
    sky.horizon = Rgb(0xb9a6e0);
}

}  // namespace

void AddShowroom(World& world, const View& view, Vehicle kind) {
    art::BuildShowroom(world.Create("Showroom"),
                       kind == Vehicle::Boat ? art::Deck::Water : art::Deck::Steel);
    AddLight(world);
    AddCamera(world, view);
}

Object& AddController(World& world) {
    Object& controller = world.Create("Controller");
    AudioSource& music = controller.Add<AudioSource>();
    music.clip = art::Sound(art::Sfx::MenuTune);
    music.loop = music.autoplay = true;
    return controller;
}

Quat ShowRotation() {
    return Euler(0, 28, 0);
}

art::CarModel ShowPoliceCar(Object& turntable, int livery) {
    art::CarModel car = Exhibit(turntable, art::BuildPoliceCar, livery, kCarLength);
    auto& turning = AddTurning<MenuTruckRotate>(turntable, car);
    turning.RotationAxe = kAxisY;
    turning.IsPolice = true;
    return car;
}

void ShowCivilianCar(Object& turntable, int model) {
    Exhibit(turntable, art::BuildCivilianCar, model, kCarLength);
    turntable.Add<MenuTruckRotate>().RotationAxe = kAxisY;
}

art::VehicleModel ShowBike(Object& turntable, int model) {
    art::BikeModel bike = Exhibit(turntable, art::BuildPoliceBike, model, kBikeLength);
    AddTurning<MenuBikeRotate>(turntable, bike);
    return bike;
}

art::VehicleModel ShowBoat(Object& turntable, int model) {
    art::BoatModel boat = Exhibit(turntable, art::BuildPoliceBoat, model, kBoatLength);
    boat.body->material.color = kBoatTints.at(model);
    AddTurning<MenuBikeRotate>(turntable, boat);
    return boat;
}

void ShowHeli(Object& turntable, int model, double drop) {
    const art::HeliModel heli = Exhibit(turntable, art::BuildHelicopter, model, kHeliLength, drop);
    for (const auto& fire : heli.fires) fire->SetActive(false);
    heli.animator->wrap = Wrap::Loop;
    heli.animator->SetSpeed("HeliProp", kIdlingRotor);
    heli.animator->Play("HeliProp");
    AddTurning<MenuHeliRotate>(turntable, heli);
}

// The mode matters only for a car: RunAway shows the civilian one, and the other modes the police
// car.
void ShowOwnVehicle(Object& turntable, Vehicle kind, Mode mode) {
    const Prefs& prefs = turntable.TheWorld().Use<Prefs>();
    if (kind == Vehicle::Heli) {
        ShowHeli(turntable, StoredModel(prefs, key::MyHeli, kHeliModels));
    } else if (kind == Vehicle::Bike) {
        ShowBike(turntable, StoredModel(prefs, key::MyBike, kBikeModels));
    } else if (kind == Vehicle::Boat) {
        ShowBoat(turntable, StoredModel(prefs, key::MyBoat, kBoatModels));
    } else if (mode == Mode::RunAway) {
        ShowCivilianCar(turntable, StoredCivilianModel(prefs, key::MyPatrol));
    } else {
        ShowPoliceCar(turntable, StoredModel(prefs, key::MyTruck, kPoliceCarModels));
    }
}

void AddScrim(Object& screen) {
    AddSprite(screen, "Scrim", "Scrim", {anchor::Left, {0, 0}, {60, 200}, {0.5f, 1}});
}

Object& AddTutorial(Object& screen, const char* name, const Lessons& lessons) {
    Object& card = AddCard(screen, name, {anchor::Center, {0, -12}, {876, 410}}).Owner();
    AddLabel(card, "Title", "How to play", Row(anchor::Top, -12, 52), kHeading.Sized(40));
    // The columns are centred on -282, 0 and 282. Pictures 260 wide leave 22 between them and 26
    // at either side of the 876 wide card, so a fourth lesson would not fit.
    float x = -282;
    for (const Lesson& lesson : lessons) {
        AddSprite(card, "Picture", lesson.picture, {anchor::Top, {x, -76}, {260, 230}});
        AddLabel(card, "Lesson", lesson.text, {anchor::Bottom, {x, 20}, {240, 72}},
                 kBody.Wrapped());
        x += 282;
    }
    card.SetActive(false);
    return card;
}

Object& AddLoading(Object& screen) {
    Object& shade =
        AddSprite(screen, "loadingCar", "", Inset(0, -100), kNight.WithAlpha(0.96f)).Owner();
    Object& loading = AddGroup(shade, "Loading", {anchor::Center, {0, -262}, {220, 56}});
    AddSprite(loading, "Wheel", "Wheel", {anchor::Left, {0, 0}, {56, 56}})
        .Owner()
        .Add<CoinMenuControl>();
    AddLabel(loading, "Caption", "Loading...", {anchor::Right, {0, 0}, {152, 48}}, kHeading.Left());
    shade.SetActive(false);
    return shade;
}

const char* IconOf(Vehicle kind) {
    // Indexed by the number behind Vehicle, so a new kind needs an entry at the matching position
    // here and in ColorOf, or at() throws.
    constexpr std::array kIcons{"IconCar", "IconHeli", "IconBike", "IconBoat"};
    return kIcons.at(static_cast<int>(kind));
}

Color ColorOf(Vehicle kind) {
    constexpr std::array kColors{Rgb(0x3f9dff), Rgb(0xb27cff), Rgb(0xff6a62), Rgb(0x2fe0c4)};
    return kColors.at(static_cast<int>(kind));
}

}  // namespace vandrell::stage
