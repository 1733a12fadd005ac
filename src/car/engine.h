#pragma once

#include <vector>

namespace vandrell {

class AudioSource;

/// What a driver does. Pedals go from 0 to 1, steering from -1 to 1.
struct DriveInputs {
    double motor = 0, steer = 0, brake = 0, handbrake = 0;
};

/// A torque curve behind an automatic gearbox, for every car in the game.
struct Engine {
    int minRPM = 700, maxRPM = 6000;
    int maxTorque = 400;  ///< N m
    int shiftDownRPM = 2500, shiftUpRPM = 5500;
    std::vector<double> gearRatios{-2.66, 2.66, 1.78, 1.30, 1.00};  ///< Reverse comes first.
    double finalDriveRatio = 3.4;
    double wheelRadius = 0.45;
    bool automatic = true;  ///< False leaves `gear` to the owner.

    double engineRPM = 0;
    int gear = 1;

    /// The values of a car model from 0 to 14. False, with nothing changed, for any other number.
    bool TuneFor(int model);
    /// One physics step; returns the push in newtons. Braking takes the foot off the throttle.
    double CalcEngine(DriveInputs& inputs, double wheelRPM, bool onGround, double seconds);
    /// Sets an engine loop's pitch and volume from the revs.
    void Voice(AudioSource& sound, double motor) const;

private:
    void AutomaticTransmission();
};

/// How fast the wheels turn at a speed in units/s.
constexpr double WheelRpmAt(double speed) {
    return speed * 60 * 0.5;
}

}  // namespace vandrell
