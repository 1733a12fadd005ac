#pragma once

#include <array>

#include "car/engine.h"
#include "car/wheel.h"
#include "platform/physics/body.h"

namespace vandrell {

/// The ground physics of a car that steers freely. Its wheels only carry it: it pushes, brakes,
/// corners and turns its own Body. Its nose is its -z, and its object also needs an AudioSource.
class Chassis {
public:
    /// units/s². The tyres' grip: the most they give sideways, and, in their share of the car's
    /// weight, what the driven wheels push with before they spin.
    double maxCornerAccel = 10;
    double maxBrakeAccel = 10;  ///< units/s²
    double cogY = 0;            ///< Height of the centre of mass, in the car's own frame.
    /// How much a slide narrows the rate of turn, 0 to 1.
    double handlingTendency = 0.7;
    Ref<Object> wheelFR, wheelFL, wheelBR, wheelBL;  ///< The models, children of the car.
    Suspension suspension{.radius = 0.45, .distance = 0.3, .spring = 1000, .damper = 200};
    /// Steered at the front, driven and hand-braked at the back, unless set otherwise.
    WheelFits fits{{{40}, {40}, {0, true, true}, {0, true, true}}};
    Engine engine;
    DriveInputs inputs;
    /// Whether the next step drives, or only revs the engine. Each step sets it from the wheels.
    bool onGround = false;

    /// Mounts the wheels. False, with an error in the log for each, when models are missing.
    bool SetUp(Object& car);
    /// One physics step: the forces, the wheel models and the engine's sound.
    void Step(double seconds);

    /// Front left, front right, back left, back right.
    const std::array<WheelData, 4>& Wheels() const { return wheels_; }
    /// How much that wheel slides: 0 with full grip, and up to 1 for each of cornering, the
    /// engine's push and the handbrake, where its fit has them.
    double Slip(std::size_t wheel) const;

private:
    void Drive(double seconds);
    void ChooseDirection(double flatSpeed);
    Vec3 CornerForce(const Vec3& flatVelocity, const Vec3& heading);
    double SpinOf(double push) const;
    void TurnBody(double seconds);
    void UpdateWheels(double seconds);

    Ref<Object> car_;
    Ref<Body> body_;
    std::array<WheelData, 4> wheels_;
    double wheelY_ = 0;
    double wheelRPM_ = 0;
    double rev_ = 0;  ///< +1 while it moves forward or stands, -1 while it moves backward.
    double cornerSlip_ = 0;
    double driveSlip_ = 0;  ///< driveSlip: of the driven wheels, 0 to 1, from the engine's push.
    double steerVelo_ = 0;  ///< Radians a physics step.
};

}  // namespace vandrell
