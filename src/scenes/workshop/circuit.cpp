#include "scenes/workshop/circuit.h"

#include <algorithm>

#include "art/effects/effects.h"
#include "art/kit/store.h"
#include "art/places/buildings.h"
#include "art/places/plants.h"
#include "art/props/landmarks.h"
#include "core/layers.h"
#include "core/tags.h"
#include "platform/render/camera.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"
#include "scenes/workshop/bench.h"

namespace vandrell {
namespace {

/// The middle of the track passes near these (x, z), and is smoothed between them.
constexpr std::array<Vec2, 13> kCorners{{{0, 60},
                                         {0, -60},
                                         {0, -180},
                                         {0, -300},
                                         {-110, -360},
                                         {-230, -290},
                                         {-200, -150},
                                         {-210, -30},
                                         {-290, 80},
                                         {-250, 230},
                                         {-120, 300},
                                         {0, 270},
                                         {0, 160}}};
constexpr int kSlicesPerCorner = 20;
constexpr int kSlices = kCorners.size() * kSlicesPerCorner;
constexpr int kSlicesPerWaypoint = 5;
constexpr Vec3f kInfield{-130, 0, -30};
constexpr float kMeadowRadius = 1100;
constexpr auto kHalfWidth = static_cast<float>(kCircuitHalfWidth);

/// A point of the closed cubic B-spline over the corners.
Vec3f Middle(int slice) {
    const int corner = slice / kSlicesPerCorner;
    const float t = static_cast<float>(slice % kSlicesPerCorner) / kSlicesPerCorner, u = 1 - t;
    const std::array weights{u * u * u, 4 - 3 * t * t * (1 + u), 4 - 3 * u * u * (1 + t),
                             t * t * t};
    Vec2 point(0);
    for (int i = 0; i < 4; ++i)
        point += kCorners[(corner + i) % kCorners.size()] * (weights[i] / 6);
    return {point.x, 0, point.y};
}

/// So far to the left of the middle of the track.
Vec3f Beside(int slice, float left, float height = 0) {
    const Vec3f along = glm::normalize(Middle(slice + 1) - Middle(slice + kSlices - 1));
    return Middle(slice) + Vec3f(-along.z * left, height, along.x * left);
}

void DrawTrack(art::MeshBuilder& b) {
    for (int i = 0; i < kSlices; ++i) {
        const auto strip = [&](Color color, float from, float to, float height) {
            b.Use(color).Face({Beside(i, from, height), Beside(i, to, height),
                               Beside(i + 1, to, height), Beside(i + 1, from, height)},
                              {0, 1, 0});
        };
        strip(Rgb(i / 2 % 2 ? 0x545a68 : 0x515765), -kHalfWidth, kHalfWidth, 0);
        if (i % 2 == 0) strip(Rgb(0xf2efe4), -0.18f, 0.18f, 0.03f);
        for (const float side : {-1.f, 1.f}) {
            strip(Rgb(i % 2 ? 0xe23b32 : 0xf6f2e8), side * kHalfWidth, side * (kHalfWidth + 1.4f),
                  0);
            strip(Rgb(0xd6bd8a), side * (kHalfWidth + 1.4f), side * (kHalfWidth + 6), 0);
        }
    }
    b.Use(Rgb(0x62a548)).Disc(kInfield - Vec3f(0, 0.25f, 0), {0, 1, 0}, kMeadowRadius, 24);
}

void DrawTrackside(art::MeshBuilder& b, int firstSlice, int slices) {
    const std::array<art::Prop, 4> plants{art::Pine, art::LeafyTree({Rgb(0x3f9442), Rgb(0x5aa83e)}),
                                          art::SlimTree({Rgb(0x2f7f46)}),
                                          art::Bush({Rgb(0x4c9a44)})};
    Random chance(firstSlice);
    for (int i = firstSlice; i < firstSlice + slices; ++i) {
        const float side = i % 2 ? 1 : -1;
        const float away = side * chance.Float(kHalfWidth + 14, kHalfWidth + 55);
        DrawProp(b, plants[chance.Int(0, plants.size())], Beside(i, away, -0.25f), chance);
        if (i % 6 == 0) DrawProp(b, art::HayBale, Beside(i, kHalfWidth + 9, -0.25f), chance);
    }
}

}  // namespace

Object& AddCircuit(World& world, art::Place place, art::Hour hour) {
    art::AddSurroundings(world, place, hour);
    Object& ground = world.Create("Circuit");
    ground.tag = tag::Dusty;
    ground.layer = layer::Ground;
    AddBox(ground, {Vec3(kInfield) - kAxisY * 5.0, {2 * kMeadowRadius, 10, 2 * kMeadowRadius}},
           kAllLayers);
    art::AddMesh(ground, "Track", art::CachedMesh("circuit", DrawTrack)).castsShadow = false;
    for (int first = 0; first < kSlices; first += kSlicesPerCorner) {
        const auto draw = [&](art::MeshBuilder& b) { DrawTrackside(b, first, kSlicesPerCorner); };
        art::AddMesh(ground, "Trackside",
                     art::CachedMesh("trackside " + std::to_string(first), draw));
    }
    Object& gantry = ground.AddChild("Gantry");
    gantry.local.scale = {2, 1.4, 1.4};
    art::BuildFinishLine(gantry);

    Object& waypoints = world.Create("Waypoints");
    waypoints.Add<DrawWaypointGizmos_Script>();
    for (int i = 0; i < kSlices; i += kSlicesPerWaypoint) waypoints.AddChild("Waypoint", Middle(i));
    return waypoints;
}

Vec3 GridSlot(int slot) {
    return {slot % 2 ? 3.5 : -3.5, 0.1, 12.0 + 11 * slot};
}

void FitChassis(Object& car, Chassis& chassis, const art::CarModel& model) {
    constexpr double kMass = 1300;  // kg
    car.layer = layer::Player;
    car.Add<Body>().mass = kMass;
    AddBox(car, model.box, kAllLayers).friction = 0.2;
    AudioSource& engine = AddLoop(car, art::Sfx::CarEngine);
    engine.autoplay = engine.positional = true;
    engine.gain = 0.5;

    chassis.wheelFL = model.wheels[0];
    chassis.wheelFR = model.wheels[1];
    chassis.wheelBL = model.wheels[2];
    chassis.wheelBR = model.wheels[3];
    chassis.suspension.radius = model.wheelRadius;
    chassis.cogY = model.wheelRadius;
}

AICar_Script& FitDriver(Object& car, const art::CarModel& model, Object& waypoints) {
    auto& driver = car.Add<AICar_Script>();
    FitChassis(car, driver.chassis, model);
    driver.chassis.maxCornerAccel = 30;
    driver.chassis.maxBrakeAccel = 18;
    driver.waypointContainer = waypoints;
    driver.groundDustEffect = art::AddEffect(car, art::Effect::Dust);
    // The sphere reaches from the car's nose to about a second's drive ahead.
    driver.LayersChecked = LayerMask::Of(layer::Obstacle);
    driver._detectionRadius = 22;
    driver.ObstecleDetectionArea = car.AddChild("Lookout", -kAxisZ * 27.0);
    return driver;
}

SpringFollowCamera& AddSpringCamera(World& world, Object& car) {
    Object& object = AddCameraObject(world, {});
    auto& camera = object.Add<SpringFollowCamera>();
    camera.target = car;
    camera.centerOffset = {0, 2.2, 0};
    camera.distance = 12;
    camera.height = 2.6;
    camera.smoothLag = 0.08;
    camera.maxSpeed = 200;
    camera.lineOfSightMask = LayerMask::Of(layer::Ground);
    object.SetPosition(car.Position() + camera.centerOffset +
                       Vec3(0, camera.height, camera.distance));
    FitEndScreen(world, camera.screen);
    return camera;
}

}  // namespace vandrell
