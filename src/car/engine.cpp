/*
 * Turns throttle and wheel speed into a push, and the revs into a sound. TuneFor sets the limits
 * for a model. CalcEngine then runs once a step and leaves its result in engineRPM, which the
 * gearbox reads in the next step and Voice reads for pitch and volume.
 */
#include "car/engine.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace vandrell {
namespace {

constexpr int kLastTunedModel = 14;
constexpr int kBestTuning = 10;
constexpr double kIdleThrottle = 0.3;   // in the air, less than this lets the revs fall
constexpr double kFreeRevving = 25000;  // rpm/s

}  // namespace

bool Engine::TuneFor(int model) {
    if (model < 0 || model > kLastTunedModel) return false;
    // Model 3 gets 6800 N m, revs from 1600 to 6600 and shifts at 2100 and 6100. Models 10 to 14
    // share one tuning.
    const int grade = std::min(model, kBestTuning);
    maxTorque = grade == 0 ? 6000 : 6200 + 200 * grade;
    minRPM = 1000 + 200 * grade;
    maxRPM = minRPM + 5000;
    shiftDownRPM = minRPM + 500;
    shiftUpRPM = minRPM + 4500;
    return true;
}

double Engine::CalcEngine(DriveInputs& inputs, double wheelRPM, bool onGround, double seconds) {
    // This clears the caller's own throttle, so a later Voice call given the same inputs hears it
    // lifted too.
    if (inputs.brake + inputs.handbrake > 0.1) inputs.motor = 0;
    if (!onGround) {
        engineRPM += seconds * (inputs.motor - kIdleThrottle) * kFreeRevving;
        engineRPM = std::max<double>(std::min<double>(engineRPM, maxRPM), minRPM);
        return 0;
    }
    if (automatic) AutomaticTransmission();
    const double ratio = gearRatios.at(gear) * finalDriveRatio;
    // In first gear, 300 wheel rpm make 300 * 2.66 * 3.4, about 2713. The floor at minRPM lets a
    // standing car pull away.
    engineRPM = std::max<double>(wheelRPM * ratio, minRPM);
    if (engineRPM >= maxRPM) return 0;

    // A parabola that peaks at half the top revs, and gives half its torque at either end.
    const double x = engineRPM / maxRPM * 2 - 1;
    const double torque = (2 - x * x) * 0.5 * inputs.motor * maxTorque;
    return ratio / wheelRadius * torque;
}

void Engine::AutomaticTransmission() {
    if (gear <= 0) return;
    // The revs are still those of the step before, so the box moves at most one gear a step.
    if (engineRPM > shiftUpRPM && gear < std::ssize(gearRatios) - 1) ++gear;
    if (engineRPM < shiftDownRPM && gear > 1) --gear;
}

void Engine::Voice(AudioSource& sound, double motor) const {
    const double revs = engineRPM / std::max(maxRPM, 1);
    sound.pitch = motor * 0.2 + 0.5 + revs * 0.8;
    sound.volume = motor * 0.8 + 0.5 + revs * 0.2;
}

}  // namespace vandrell
