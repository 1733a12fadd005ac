/*
 * Turns a bare car model into a racer and sets a camera behind it. FitDriver adds the driver
 * first, because the chassis that FitChassis fills is a part of it. The camera is given its
 * settings, then its place and its end screen.
 */
#include "scenes/workshop/circuit.h"

#include "art/effects/effects.h"
#include "core/layers.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"
#include "scenes/workshop/bench.h"

namespace vandrell {

Vec3 GridSlot(int slot) {
    // Two staggered columns behind the line at z = 0: slot 0 is at (-3.5, 12), slot 3 at (3.5,
    // 45).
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

    // The model must list its wheels in this order.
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
    // Radius 22 around a point 27 ahead covers 5 to 49 units in front of the car's origin.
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
    // Starts the camera 12 behind and 4.8 above the car, so that it need not swing in. The sum
    // uses world axes and so expects a car that faces -z.
    object.SetPosition(car.Position() + camera.centerOffset +
                       Vec3(0, camera.height, camera.distance));
    FitEndScreen(world, camera.screen);
    return camera;
}

}  // namespace vandrell
