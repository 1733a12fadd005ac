#pragma once

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/render/particles.h"
#include "platform/scene/behaviour.h"

// The cameras behind the player's vehicle. They move only along the road, so a lane change shows
// as the vehicle crossing the screen. Each one's object needs a Camera and an AudioSource.
namespace vandrell {

/// The cycle of views that the camera button steps through.
class ZoomCycle {
public:
    struct Step {
        double fieldOfView;  ///< Degrees.
        double reach = 0;    ///< A distance or a height that goes with it.
    };
    using Steps = std::array<Step, 4>;

    explicit ZoomCycle(const Steps& steps) : steps_(steps) {}
    /// Gives the camera on `object` the next field of view, and returns that step's reach.
    double Advance(Object& object);

private:
    Steps steps_;
    std::size_t next_ = 0;
};

/// Holds a camera's flag up for the first seconds of a chase.
Sequence ChaseStart(bool& chasing);

/// What the chase cameras share: following, the pull-back at the start of a chase, and the zoom.
class ChaseRig {
public:
    Ref<Object> target;
    SoundRef camerasound;                    ///< A zoom step.
    Ref<ParticleEmitter> smoke, glassbreak;  ///< Optional.
    double ZPosAdjust = 11;                  ///< Units behind the target.
    /// A zoom step also sets the distance.
    bool IsArcade = false;

    explicit ChaseRig(Behaviour& behaviour);

    /// Once a frame, whatever the time scale.
    void Follow();
    Sequence PullBack() { return ChaseStart(chasing_); }
    void EndPullBack() { chasing_ = false; }
    void AdjustZoom();
    void SmokeGlassBreak() const;
    void Play(const SoundRef& sound) const;

private:
    Behaviour& behaviour_;
    ZoomCycle zoom_;
    bool chasing_ = false;
};

/// Leaves for a scene after a moment, at normal speed.
Sequence LeaveFor(World& world, std::string scene);

/// The camera of the car and boat levels and of the online chase.
class CameraControl final : public Behaviour {
public:
    ChaseRig rig{*this};
    SoundRef SpeedSound, SlowSound;

    const Operations& Answers() const override;
    void OnLateFrame() override { rig.Follow(); }

private:
    Sequence AdjustSmoothTime();
    void rotate();
};

/// The helicopter's camera, which sinks with it when it crashes.
class CameraControlScene013 final : public Behaviour {
public:
    ChaseRig rig{*this};

    const Operations& Answers() const override;
    void OnFrame() override;

private:
    bool goDownNow_ = false;
};

/// The motorbike's camera.
class CameraControlScene022 final : public Behaviour {
public:
    ChaseRig rig{*this};

    const Operations& Answers() const override;
    void OnFrame() override { rig.Follow(); }
};

/// Rolls the view for as long as the device is tilted.
class CameraFollowZOnly final : public Behaviour {
public:
    void OnFrame() override;
};

}  // namespace vandrell
