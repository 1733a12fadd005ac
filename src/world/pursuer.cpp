/*
 * Keeps a police car behind the player until it touches the player or is smashed, then sends it
 * past in the other lane to stop at an angle ahead. `OnLateFrame` moves it by phase, and the
 * phases run one way: following, driving past, stopped. Messages set its distance, lane and sound,
 * while `GiveUp` starts the drive-past. Forward is toward negative z, so a positive distance lies
 * behind the player.
 */
#include "world/pursuer.h"

#include "core/keys.h"
#include "core/levels.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "core/tags.h"
#include "platform/net/network.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

// Shares of the remaining way a second.
constexpr double kFollowRate = 5;
constexpr double kDrivePastRate = 10;

// The drive-past, in units from the middle of the road and along it from the player.
constexpr double kAcross = 1.9;
constexpr double kPullOutBehind = 4;
constexpr double kAimAhead = 6;
// Easing only nears its goal, so the car aims 6 ahead and counts as past at 5.
constexpr double kStopAhead = 5;
constexpr double kBlockingYaw = 45;

}  // namespace

const Operations& PoliceBhindPlayer::Answers() const {
    using Self = PoliceBhindPlayer;
    static const Operations table{
        On(msg::DistanceTimer, [](Self& self, double distance) { self.DistanceFactor = distance; }),
        On(msg::Smashed, &Self::Smashed),
        On(msg::ActInvisible, [](Self& self) { self.collider_->isTrigger = true; }),
        On(msg::ActNormal, [](Self& self) { self.collider_->isTrigger = false; }),
        On(msg::StopAll, [](Self& self) { self.audio_->Stop(); }),
        On("EndRace", [](Self& self) { self.audio_->clip = self.fireburning; }),
        On(msg::GoLeft, [](Self& self) { self.ChangeLane(Lane::Left); }),
        On(msg::GoRight, [](Self& self) { self.ChangeLane(Lane::Right); }),
        // The online set-up sends these to the whole car. This has chosen its model already.
        On(msg::LoadOriginalCarsPhotonMaster, [](Self&) {}),
        On(msg::LoadOriginalCarsPhotonNotMaster, [](Self&) {}),
    };
    return table;
}

void PoliceBhindPlayer::OnCreate() {
    body_ = Owner().Get<Body>();
    collider_ = Owner().Get<Collider>();
    audio_ = Owner().Get<AudioSource>();
    isPhoton_ = SceneName() == screen::Scene01Photon;
    if (isPhoton_) {
        lane_ = Lane::Right;
        const std::string_view policeCar = Net().IsMaster() ? key::MyPatrol : key::EnemyCar;
        return ShowModel(StoredCivilianModel(Use<Prefs>(), policeCar));
    }
    const auto level = FindLevel(SceneName());
    // Run-away level 3 shows model 2; scenes of other kinds show model 0.
    ShowModel(level && level->mode == Mode::RunAway ? level->number - 1 : 0);
}

void PoliceBhindPlayer::ShowModel(std::size_t index) {
    // Model 0 is taken to be on in the scene and the others off, so only another choice switches
    // anything. The list needs at least one car, or `at` throws.
    if (index >= PoliceCars.size()) index = 0;
    if (index != 0) {
        PoliceCars[0]->SetActive(false);
        PoliceCars[index]->SetActive(true);
    }
    wheels_ = PoliceCars.at(index)->Get<WheelsRotate>();
}

void PoliceBhindPlayer::ChangeLane(Lane lane) {
    if (lane == lane_) return;
    audio_->pitch = audio_->volume = 1;
    lane_ = lane;
}

void PoliceBhindPlayer::OnStart() {
    player_ = PlayerVehicle::Find(TheWorld());
}

void PoliceBhindPlayer::OnLateFrame() {
    if (!player_.object) return;
    const Vec3 player = player_.object->Position();
    if (isPhoton_ && phase_ != Phase::Following) Owner().SetX(LaneX(lane_));
    const double x = isPhoton_ ? Owner().Position().x : player.x;
    switch (phase_) {
        case Phase::Following: return EaseTo({x, 0, player.z + DistanceFactor}, kFollowRate);
        case Phase::DrivingPast: return DrivePast();
        // Cleared every frame, so that a knock does not keep it rolling.
        case Phase::Stopped: body_->velocity = Vec3(0);
    }
}

void PoliceBhindPlayer::DrivePast() {
    const Vec3 player = player_.object->Position();
    const Lane far = Other(LaneAt(player.x));
    // Mirrored so that the far side counts as positive: the car makes for a point 4 behind until
    // it is more than 1.9 across, and only then passes. `far` is worked out anew each frame, so it
    // follows a player who changes lane.
    if (LaneX(far, Owner().Position().x) <= kAcross) {
        return EaseTo({LaneX(far), 0, player.z + kPullOutBehind}, kDrivePastRate);
    }
    Owner().SetRotation(Euler(0, LaneX(far, kBlockingYaw), 0));
    EaseTo({LaneX(far), 0, player.z - kAimAhead}, kDrivePastRate);
    if (Owner().Position().z <= player.z - kStopAhead) phase_ = Phase::Stopped;
}

void PoliceBhindPlayer::EaseTo(const Vec3& goal, double rate) {
    // At rate 5 a goal moving at 10 units a second is trailed by about 2 units, at rate 10 by
    // about 1.
    Owner().SetPosition(Lerp(Owner().Position(), goal, DeltaTime() * rate));
}

void PoliceBhindPlayer::OnContact(const Contact& contact) {
    if (contact.other->tag == tag::Player) GiveUp();
}

void PoliceBhindPlayer::GiveUp() {
    // Only from `Following`, so a later touch does not set a stopped car going again.
    if (phase_ == Phase::Following) phase_ = Phase::DrivingPast;
    if (wheels_) wheels_->SetEnabled(false);
}

void PoliceBhindPlayer::Smashed() {
    if (GivenPoints) return;
    Owner().tag = tag::Smashed;
    audio_->Stop();
    GiveUp();
    // Set before the report and tested on entry, so that a car scores once however often it is
    // smashed.
    GivenPoints = true;
    ReportSmash(player_.object, SmashPoints(*player_.body));
}

}  // namespace vandrell
