#pragma once

#include "platform/net/net_behaviour.h"
#include "platform/physics/body.h"
#include "world/damage.h"
#include "world/road_rules.h"

namespace vandrell {

/// A police car that stands at an angle in a lane of the online chase, and jumps ahead once it has
/// been passed. The suspect's peer owns and streams it; each peer judges its own crashes into it.
/// In any other scene it is a local car. Its object needs a Body, a Collider and an AudioSource.
class Cardamage4 final : public NetBehaviour {
public:
    Damage damage{*this};
    /// Makes it count a car that drives into it while it is a trigger.
    bool GotChoosen = false;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnStep() override;
    void OnContact(const Contact& contact) override;
    void OnTrigger(Object& other) override;
    NetState WriteState() const override;
    void ReadState(const NetState& state) override;

private:
    void OnCreate() override;
    bool IsCopy() const { return isPhoton_ && !IsOwnedHere(); }
    void Park(double yaw);
    Sequence FindCar(Ref<Object> Cardamage4::*car, std::string_view tag);
    void ReportIfPassed();
    void SetMyNewPos(double z);
    void Smashed();
    void StopAll();
    void EndRace();

    bool isPhoton_ = false;
    Ref<Object> suspect_;  ///< Offline, the player.
    Ref<Object> police_;
    Lane lane_ = Lane::Right;
    bool GivenPoints = false;
    Race race_ = Race::On;
    Vec3 curPos_{0};  ///< The pose that a copy follows.
    Quat curRot_ = kNoRotation;
};

}  // namespace vandrell
