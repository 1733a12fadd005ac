#pragma once

#include <vector>

#include "core/lanes.h"
#include "platform/audio/audio_source.h"
#include "platform/net/net_behaviour.h"
#include "platform/physics/collider.h"
#include "world/roadside.h"

namespace vandrell {

/// The police car on the player's tail in the run-away levels. Once it has touched the player or
/// been rammed it swings past on the other lane and stops. Its object needs a Body, a Collider and
/// an AudioSource.
class PoliceBhindPlayer final : public NetBehaviour {
public:
    SoundRef fireburning;
    /// How far behind the player it aims to be; it trails that by a fifth of the player's speed.
    double DistanceFactor = 8.5;
    /// A model for each level, each with a WheelsRotate. The scene shows only the first.
    /// Online there is one for each civilian car, and the police player's is shown.
    std::vector<Ref<Object>> PoliceCars;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnLateFrame() override;
    void OnContact(const Contact& contact) override;

protected:
    void OnCreate() override;

private:
    enum class Phase { Following, DrivingPast, Stopped };

    void ShowModel(std::size_t index);
    void ChangeLane(Lane lane);
    void Smashed();
    void GiveUp();
    void DrivePast();
    void EaseTo(const Vec3& goal, double rate);

    PlayerVehicle player_;
    Ref<Body> body_;
    Ref<Collider> collider_;
    Ref<AudioSource> audio_;
    Ref<WheelsRotate> wheels_;
    Phase phase_ = Phase::Following;
    bool GivenPoints = false;
    bool isPhoton_ = false;
    Lane lane_ = Lane::Left;  ///< Counts only online, where it is steered.
};

}  // namespace vandrell
