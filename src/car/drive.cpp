/*
 * Sets a car up on its four wheels and moves it one physics step at a time. SetWheels fits mass,
 * suspension and centre of mass to the model. Drive then pushes the body, rolls the wheels, sets
 * the engine's sound and resets the inputs, in that order. The ground test in UpdateWheels comes
 * after the push, so a step's push depends on where the wheels stood one step earlier.
 */
#include "car/car.h"
#include "platform/physics/body.h"

namespace vandrell {
namespace {

constexpr double kMass = 3000;    // kg
constexpr double kAirDrop = 0.1;  // units/s a step, on top of gravity

struct Stance {
    Suspension suspension;
    double cogY;
};

Stance CivilianStance(int model) {
    switch (model) {
        case 2:
        case 4: return {{0.68, 0.2}, 0.81};
        case 9: return {{0.85, 0.3}, 0.81};
        default: return {{0.56, 0.1}, 0.68};
    }
}
constexpr Stance kPoliceStance{{0.5, 0.1}, 0.65};
// Its one push stands for all four wheels.
constexpr WheelFit kFourWheelDrive{.powered = true, .handbraked = true};

}  // namespace

void Car::SetWheels() {
    // A model number that TuneFor refuses leaves both the engine and the body's mass as they were.
    if (engine_.TuneFor(mycars_)) run_.TheBody().mass = kMass;
    const Stance stance = run_.IsPatrol() ? CivilianStance(mycars_) : kPoliceStance;
    wheels_.clear();
    for (const auto& graphic : {wheelFL, wheelFR, wheelBL, wheelBR}) {
        wheels_.push_back(WheelData::Mount(Owner(), graphic, stance.suspension, kFourWheelDrive));
    }
    if (wheelFL) wheelY_ = wheelFL->local.position.y;
    run_.SetCenterOfMassHeight(stance.cogY);
}

void Car::Drive() {
    // A Photon copy comes here even on the ground: its revs are worked out, but the push that
    // CalcEngine returns is dropped.
    if (!onGround_ || run_.IsPhotonCopy) {
        engine_.CalcEngine(inputs_, wheelRPM_, onGround_, DeltaTime());
    } else if (!run_.IsPhoton() || canStartRaceNow_) {
        HandlePhysics();
    }
    UpdateWheels();

    AudioSource& sound = run_.EngineSound();
    if (run_.chatter || run_.smashed) {
        sound.pitch = sound.volume = 1;
    } else {
        engine_.Voice(sound, inputs_.motor);
    }
    // Steering and pedals last one step, then full throttle returns. After a smash they are kept,
    // so a handbrake set by Wreck or Brake goes on cutting the motor.
    if (!run_.smashed) inputs_ = {.motor = 1};
    if (!onGround_) run_.TheBody().velocity.y -= kAirDrop;
}

// The engine's push is the only force: the car neither brakes nor steers.
void Car::HandlePhysics() {
    Body& body = run_.TheBody();
    wheelRPM_ = WheelRpmAt(glm::length(body.velocity));
    body.angularVelocity.y = 0;
    // Keeping just the z part pushes the car straight along the road, even when its nose points a
    // little aside.
    const Vec3 ahead = Normalized({0, 0, -Owner().Forward().z});
    rev_ = Sign(body.velocity.z * ahead.z);
    const double push = engine_.CalcEngine(inputs_, wheelRPM_, onGround_, DeltaTime());
    body.AddForceAt(ahead * push, Owner().Position() + Owner().Up() * wheelY_);
}

void Car::UpdateWheels() {
    onGround_ = false;
    for (WheelData& wheel : wheels_) {
        wheel.Roll(rev_ * wheelRPM_, DeltaTime(), inputs_.steer);
        onGround_ |= wheel.IsGrounded();
        rig.flying = !wheel.IsGrounded();
    }
}

void Car::Brake() {
    run_.TheBody().velocity = Vec3(0);
    inputs_.handbrake = 1;
}

}  // namespace vandrell
