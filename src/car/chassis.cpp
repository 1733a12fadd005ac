/*
 * Moves a freely steered car by applying its own forces to the body, with the wheel colliders
 * there to carry it and find the ground. Step runs the engine, then Drive if the car was on the
 * ground, then UpdateWheels, which finds the ground contact that the next Step goes by. Within
 * Drive the order matters: the direction of travel picks the gear, the gear settles which pedal is
 * which, and the cornering slip limits the turn. SetUp must have returned true before the first
 * Step, as it supplies the car and the body.
 */
#include "car/chassis.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/physics/wheel_collider.h"

namespace vandrell {
namespace {

constexpr double kSteeredCourse = 30;  // degrees that full lock bends the wanted course
constexpr double kPedalDown = 0.1;
constexpr double kStandingSquared = 0.5;  // (units/s)²

Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

bool Chassis::SetUp(Object& car) {
    const std::array models{wheelFL, wheelFR, wheelBL, wheelBR};
    bool mounted = true;
    for (std::size_t i = 0; i < models.size(); ++i) {
        wheels_[i] = WheelData::Mount(car, models[i], suspension, fits[i]);
        if (wheels_[i].coll) {
            // Cornering comes from CornerForce; sideways grip in the colliders would work against
            // it.
            wheels_[i].coll->sidewaysStiffness = 0;
        } else {
            mounted = false;
        }
    }
    if (!mounted) return false;
    car_ = car;
    body_ = car.Get<Body>();
    wheelY_ = wheelFL->local.position.y;
    const Vec3 centre = body_->LocalCenterOfMass();
    // Replaces just the height, so the balance between front and back and from side to side stays
    // as the body had it.
    body_->centerOfMass = Vec3(centre.x, cogY, centre.z);
    engine.wheelRadius = suspension.radius;
    engine.gear = 1;
    return true;
}

void Chassis::Step(double seconds) {
    // Cleared first, so a car in the air or held kinematic reports no wheelspin.
    driveSlip_ = 0;
    if (!onGround) {
        engine.CalcEngine(inputs, wheelRPM_, false, seconds);
    } else if (!body_->kinematic) {
        Drive(seconds);
    }
    UpdateWheels(seconds);
    engine.Voice(*Ref(car_->Get<AudioSource>()), inputs.motor);
}

void Chassis::Drive(double seconds) {
    Body& body = *body_;
    wheelRPM_ = WheelRpmAt(glm::length(body.velocity));
    // TurnBody sets the heading by hand, and spin left in the body would be added to it.
    body.angularVelocity.y = 0;
    const Vec3 heading = Normalized(Flat(-car_->Forward()));
    const Vec3 flatVelocity = Flat(body.velocity);
    rev_ = Sign(glm::dot(flatVelocity, heading));
    ChooseDirection(glm::length(flatVelocity));

    const double force = engine.CalcEngine(inputs, wheelRPM_, true, seconds);
    driveSlip_ = SpinOf(force);
    const Vec3 push = heading * force;
    // Pedal and handbrake share one limit: 0.8 with a full handbrake makes 1.3, which counts as 1.
    const double braking = std::min(inputs.brake + 0.5 * inputs.handbrake, 1.0);
    const Vec3 brake = -Normalized(flatVelocity) * (braking * body.mass * maxBrakeAccel);
    // Acts at wheel height, not at the centre of mass, so the gap between the two decides how far
    // the body pitches and leans.
    body.AddForceAt(push + brake + CornerForce(flatVelocity, heading),
                    car_->Position() + car_->Up() * wheelY_);
    TurnBody(seconds);
}

// Braking at a standstill selects reverse, in which the two pedals swap.
void Chassis::ChooseDirection(double flatSpeed) {
    const bool standing = flatSpeed * flatSpeed < kStandingSquared;
    if ((rev_ < 0 || standing) && inputs.brake > kPedalDown) engine.gear = 0;
    if (engine.gear != 0) return;
    // The swap changes `inputs` itself, so whoever drives must set both pedals afresh before each
    // step. From a standstill, brake 1 and motor 0 select gear 0 and become motor 1 and brake 0,
    // and the car backs away.
    std::swap(inputs.brake, inputs.motor);
    if ((rev_ > 0 || standing) && inputs.brake > kPedalDown) engine.gear = 1;
}

Vec3 Chassis::CornerForce(const Vec3& flatVelocity, const Vec3& heading) {
    const Quat bend = AngleAxis(inputs.steer * kSteeredCourse, kAxisY);
    // The drift is what separates the velocity from the steered course at equal speed. Full lock
    // while running straight at 10 units/s gives about 5.2, and with a limit of 10 a slip of 0.14;
    // the cube keeps slip low until near the limit.
    const Vec3 drift = flatVelocity - bend * heading * (rev_ * glm::length(flatVelocity));
    const double acceleration = std::min(glm::length(drift), maxCornerAccel);
    cornerSlip_ = std::pow(acceleration / maxCornerAccel, 3);
    return -Normalized(drift) * (acceleration * body_->mass);
}

// The driven wheels carry their share of the car's weight, and so of its grip. A push that takes
// most of that spins them, as at a launch or out of a slow bend in a low gear.
double Chassis::SpinOf(double push) const {
    const auto driven = std::ranges::count_if(wheels_, &WheelData::powered);
    if (driven == 0) return 0;
    const double share = static_cast<double>(driven) / static_cast<double>(wheels_.size());
    const double grip = maxCornerAccel * body_->mass * share;
    // With two of four wheels driven, mass 1000 and a limit of 10, the grip is 5000, and a push of
    // 4000 gives 0.51. This only reports the spin; Drive applies the whole push regardless.
    return std::pow(std::min(std::abs(push) / grip, 1.0), 3);
}

void Chassis::TurnBody(double seconds) {
    const double speed = glm::length(body_->velocity);
    const double eagerness = (rev_ < 0 ? 1 : 1 + 4 * inputs.handbrake) * seconds;
    const bool countering = rev_ * inputs.steer * steerVelo_ < 0;
    // Steering against the present turn keeps its full range, so a slide can always be caught.
    const double grip = countering ? 1 : 1 - handlingTendency * cornerSlip_;
    const double pace = speed < 0.1 ? 0 : speed < 1 ? speed : std::pow(speed, 0.3);

    const double wanted = eagerness * pace * rev_ * inputs.steer * 0.5;
    // The rate of turn changes more slowly at speed: the bracket is 16 at a standstill and 2 at 7
    // units/s.
    const double change = eagerness * (1 + 15 / (2 * speed + 1)) * 0.02;
    // Held at zero or more, because a clamp needs its lower bound below its upper one, and a
    // `handlingTendency` above 1 could turn them round.
    const double limit = std::max(eagerness * 2 * grip, 0.0);
    steerVelo_ = std::clamp(wanted, steerVelo_ - change, steerVelo_ + change);
    steerVelo_ = std::clamp(steerVelo_, -limit, limit);
    car_->Turn(steerVelo_ * 180 / kPi, kAxisY);
}

void Chassis::UpdateWheels(double seconds) {
    onGround = false;
    for (WheelData& wheel : wheels_) {
        wheel.Roll(rev_ * wheelRPM_, seconds, inputs.steer);
        const auto& ground = wheel.coll->Ground();
        if (!ground) continue;
        // One touching wheel is enough for the next step to drive.
        onGround = true;
        const double height = glm::dot(wheel.graphic->Position() - ground->point, car_->Up());
        // Puts the wheel's centre one radius above the contact: at height 0.50 with radius 0.45
        // the model drops by 0.05.
        wheel.graphic->local.position.y -= height - wheel.coll->radius;
    }
}

double Chassis::Slip(std::size_t wheel) const {
    const WheelData& fit = wheels_.at(wheel);
    // A full handbrake counts as a complete slide from 10 units/s upward.
    const double held = std::min(inputs.handbrake * glm::length(body_->velocity) * 0.1, 1.0);
    return cornerSlip_ + (fit.powered ? driveSlip_ : 0) + (fit.handbraked ? held : 0);
}

}  // namespace vandrell
