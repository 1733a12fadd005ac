#pragma once

#include <vector>

#include "platform/animation/animator.h"
#include "world/damage.h"
#include "world/road_rules.h"

namespace vandrell {

inline constexpr double kSuspectBikeRideHeight = -0.002753516;

/// The fleeing motorbike of the motorbike levels. It is the suspect from its start, dodges
/// obstacles, and is gone once it has escaped or been rammed.
class BadBoyDamage final : public Behaviour {
public:
    Damage damage{*this};
    SuspectMarker marker;
    Ref<MeshRenderer> Bike;
    Ref<MeshRenderer> Guy;
    /// 0 to 3 are the bike's skins and 5 to 13 the rider's.
    std::vector<TextureRef> mycolors;
    /// Holds "Bike2Drive", "Bike2Left", "Bike2Right" and "Bike2Crash".
    Ref<Animator> MyAnimation;

    Lane TheLane() const { return lane_; }

    const Operations& Answers() const override;
    void OnStart() override;
    void OnStep() override;
    void OnContact(const Contact& contact) override;

private:
    void Choosen();
    void Smashed();
    void StopAll();
    void EndRace();
    void Flee();
    void Lean();

    PlayerVehicle player_;
    Ref<Body> body_;
    double speedrate_ = 2;
    Lane lane_ = Lane::Right;
    std::optional<Lane> leanedToward_;
    Cooldown dodge_;
    bool GivenPoints = false;
    bool RaceEnded = false;
};

}  // namespace vandrell
