#pragma once

#include <limits>

#include "hud/end_screen.h"

// Two cameras that follow softly and carry an end screen of their own. Each one's object needs a
// Camera and an AudioSource.
namespace vandrell {

/// One step of a critically damped approach that takes about `smoothTime` seconds and never
/// overshoots. The caller keeps `velocity` from step to step.
double DampedApproach(double current, double goal, double& velocity, double smoothTime,
                      double seconds, double topSpeed = std::numeric_limits<double>::infinity());

/// Trails a vehicle wherever it turns, keeps the view to it free, and circles it after the run.
class SpringFollowCamera final : public Behaviour {
public:
    Ref<Object> target;
    double distance = 4;     ///< Level, from the target.
    double height = 1;       ///< Above the target's centre; a zoom step sets it.
    double smoothLag = 0.2;  ///< Seconds.
    double maxSpeed = 10;    ///< Units/s along each axis.
    /// The highest share of the screen's height at which the target may show.
    double clampHeadPositionScreenSpace = 0.75;
    LayerMask lineOfSightMask;
    Vec3 centerOffset{0};
    EndScreen screen{*this};

    SpringFollowCamera();
    const Operations& Answers() const override;
    void OnStart() override { screen.Start(); }
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Trail(const Vec3& centre);
    void Aim(const Vec3& centre);
    Sequence rotate();
    Sequence TotalDamage(int stars);

    ZoomCycle zoom_;
    Vec3 velocity_{0};
};

/// Follows along the road only, and lags for a while when a chase starts.
class CameraControlScene031 final : public Behaviour {
public:
    Ref<Object> target;
    double smoothTime = 0.3;  ///< Seconds; it drains away, and builds up during a chase's start.
    EndScreen screen{*this};

    CameraControlScene031();
    const Operations& Answers() const override;
    void OnStart() override { screen.Start(); }
    void OnFrame() override;

private:
    void Follow();

    ZoomCycle zoom_;
    double yVelocity_ = 0;
    bool chasing_ = false;
    bool followDown_ = false;
};

}  // namespace vandrell
