#include "online/police_traffic.h"

#include <algorithm>

#include "core/messages.h"
#include "core/screens.h"
#include "core/tags.h"
#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/scene/world.h"
#include "world/road_rules.h"

namespace vandrell {
namespace {

constexpr double kLaneOffset = 2.5;
constexpr double kRideHeight = 0.004861474;
constexpr double kFirstYaw = 25, kRecycledYaw = 30;  // degrees
// How far a car must be past it, in units.
constexpr double kPassedOffline = 15, kPassedOnline = 25;
constexpr double kFollowRate = 50;  // shares of the remaining way a second
constexpr int kPointsWithoutSuspect = 10;

constexpr KnockStyle kKnock{.keepsHeight = true, .turnsTrigger = true, .lifetime = std::nullopt};
constexpr WreckSlide kSlide{.edge = 7, .share = 0.1};

bool IsPlayersCar(const Object& object) {
    return object.tag == tag::Player || object.tag == tag::PlayerPolice;
}

}  // namespace

const Operations& Cardamage4::Answers() const {
    using Self = Cardamage4;
    static const Operations table{
        On(msg::SetPlayer, [](Self& self, Ref<Object> car) { self.suspect_ = car; }),
        On(msg::SetPolicePlayer, [](Self& self, Ref<Object> car) { self.police_ = car; }),
        On(msg::SetMyNewPos, &Self::SetMyNewPos),
        On(msg::Smashed, &Self::Smashed),
        On(msg::StopAll, &Self::StopAll),
        On(msg::ActInvisible, [](Self& self) { self.damage.SetTrigger(true); }),
        On(msg::ActNormal, [](Self& self) { self.damage.SetTrigger(false); }),
    };
    return table;
}

void Cardamage4::OnCreate() {
    isPhoton_ = SceneName() == screen::Scene01Photon;
    if (isPhoton_) log::Debug("IsMine {} my tag {}", IsOwnedHere(), Owner().tag);
    curPos_ = Owner().Position();
    curRot_ = Owner().Rotation();
}

void Cardamage4::OnStart() {
    if (!IsCopy()) Park(kFirstYaw);
    if (!isPhoton_) {
        suspect_ = TheWorld().FindTagged(tag::Player);
    } else if (Net().IsMaster()) {
        Start(FindCar(&Cardamage4::suspect_, tag::Player));
        Start(FindCar(&Cardamage4::police_, tag::PlayerPolice));
    }
    damage.Prepare();
}

void Cardamage4::Park(double yaw) {
    lane_ = PlaceInDrawnLane(Owner(), kLaneOffset);
    Owner().SetRotation(Euler(0, -LaneX(lane_, yaw), 0));
}

Sequence Cardamage4::FindCar(Ref<Object> Cardamage4::*car, std::string_view tag) {
    while (!(this->*car = TheWorld().FindTagged(tag))) {
        const double pause = Chance().Real(0.5, 1);
        co_await Wait{pause};
    }
}

void Cardamage4::OnStep() {
    if (!IsCopy() && damage.IsSmashed()) kSlide.Step(Owner(), lane_);
    if (race_ == Race::Stopped) return;
    if (!IsCopy()) ReportIfPassed();
    if (!GivenPoints && !damage.IsSmashed()) {
        if (IsCopy()) {
            Owner().SetPosition(Lerp(Owner().Position(), curPos_, kFollowRate * DeltaTime()));
            Owner().SetRotation(curRot_);
        } else {
            KeepLane(Owner(), lane_, kLaneOffset);
        }
    }
    if (race_ == Race::On && !IsCopy()) Owner().SetY(kRideHeight);
}

// Online it waits for the police car, which is the second to come by, and tells the suspect's.
void Cardamage4::ReportIfPassed() {
    const Ref<Object>& last = isPhoton_ ? police_ : suspect_;
    if (!last) {
        if (!isPhoton_) return;
        return log::Debug("Cardamage4 PhotonPlayerPoliceCar = null !!!!!!!!  my tag: {}",
                          Owner().tag);
    }
    const double lead = Owner().Position().z - last->Position().z;
    if (lead <= (isPhoton_ ? kPassedOnline : kPassedOffline) || damage.IsSmashed()) return;
    SendSilent(suspect_, msg::GotAway, Owner());
    if (isPhoton_) log::Debug("Cardamage4 send to photonPlayerCar  tag: {}", suspect_->tag);
}

void Cardamage4::SetMyNewPos(double z) {
    if (IsCopy()) return;
    Owner().SetZ(z);
    Park(kRecycledYaw);
}

// The points go to this peer's own car, but always by the suspect's speed.
void Cardamage4::Smashed() {
    if (GivenPoints) return;
    Owner().tag = tag::Smashed;
    Ref(Owner().Get<AudioSource>())->Stop();
    const Body* measured = suspect_ ? suspect_->Get<Body>() : nullptr;
    GivenPoints = true;
    ReportSmash(isPhoton_ && Net().IsMaster() ? police_ : suspect_,
                measured ? SmashPoints(*measured) : kPointsWithoutSuspect);
}

void Cardamage4::StopAll() {
    // It stays on, so that a wreck knocked in the contact that ended the race still comes to rest
    // by the road; everything else stands still from now on.
    damage.Silence();
    race_ = Race::Stopped;
}

void Cardamage4::OnContact(const Contact& contact) {
    if (!IsPlayersCar(*contact.other) || damage.IsSmashed()) return;
    damage.DamageCar(kKnock, lane_, contact);
    EndRace();
}

void Cardamage4::OnTrigger(Object& other) {
    if (!GotChoosen || damage.IsSmashed()) return;
    if (IsPlayersCar(other)) damage.KnockThrough(kKnock, lane_, other);
    EndRace();
}

void Cardamage4::EndRace() {
    damage.Burn();
    race_ = std::max(race_, Race::Ended);
    if (GotChoosen) damage.SetTrigger(true);
}

NetState Cardamage4::WriteState() const {
    return {Owner().Position(), Owner().Rotation()};
}

// A copy draws no lane, yet must be knocked toward its own side of the road.
void Cardamage4::ReadState(const NetState& state) {
    if (Unpack(state, curPos_, curRot_) && !damage.IsSmashed()) lane_ = LaneAt(curPos_.x);
}

}  // namespace vandrell
