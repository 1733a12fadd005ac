/*
 * Drives a fleeing motorbike through one chase. OnStart draws its lane and skins and marks it as
 * the suspect; each step then makes it flee and dodge or, once RaceEnded is set, tips it over. A
 * ram by the player ends its race, but the points are paid when the Smashed message arrives, and
 * GivenPoints then stops the lane keeping and the escape report.
 */
#include "world/suspect_bike.h"

#include "core/messages.h"
#include "core/tags.h"

namespace vandrell {
namespace {

constexpr ByState<double> kSpeedRate{22, 3, {5, 4, 3}, 2};
constexpr double kEscapedAt = 15;
constexpr double kLookout = 45;
constexpr double kTipRate = 10;  // degrees a second
constexpr KnockStyle kTippedOver{.lift = std::nullopt};

struct Move {
    std::string_view clip;
    double speed;
    Wrap wrap;

    void PlayOn(Animator& animator) const {
        animator.wrap = wrap;
        animator.SetSpeed(clip, speed);
        animator.Play(clip);
    }
};
constexpr Move kRide{"Bike2Drive", 5, Wrap::Loop};
constexpr Move kLeanLeft{"Bike2Left", 4, Wrap::Once};
constexpr Move kLeanRight{"Bike2Right", 4, Wrap::Once};
constexpr Move kFall{"Bike2Crash", 1, Wrap::Once};

}  // namespace

const Operations& BadBoyDamage::Answers() const {
    static const Operations table{
        On(msg::Choosen, &BadBoyDamage::Choosen),
        On(msg::Smashed, &BadBoyDamage::Smashed),
        On(msg::StopAll, &BadBoyDamage::StopAll),
        On("EndRace", &BadBoyDamage::EndRace),
    };
    return table;
}

void BadBoyDamage::OnStart() {
    lane_ = PlaceInDrawnLane(Owner(), kRoadLane);
    // The upper bounds are not drawn, so index 4 goes unused. The list needs at least 14 entries,
    // or at() throws.
    Bike->material.texture = mycolors.at(Chance().Int(0, 4));
    Guy->material.texture = mycolors.at(Chance().Int(5, 14));
    player_ = PlayerVehicle::Find(TheWorld());
    body_ = Owner().Get<Body>();
    damage.Prepare();
    speedrate_ = kSpeedRate.In(SceneName());
    kRide.PlayOn(*MyAnimation);
    Choosen();
}

void BadBoyDamage::Choosen() {
    marker.Show(Owner(), kSuspectCameraOffset);
}

void BadBoyDamage::OnStep() {
    // Lead grows as the player pulls ahead, so the bike counts as escaped when it has been
    // overtaken by more than 15 units.
    if (player_.Lead(Owner()) > kEscapedAt && !damage.IsSmashed() && !GivenPoints) {
        SendSilent(player_.object, msg::BadGuyGotAway);
        Owner().Destroy();
    }
    if (RaceEnded) {
        marker.arrow->SetEnabled(false);
        const Quat tip = AngleAxis(-LaneX(lane_, kTipRate) * DeltaTime(), kAxisZ);
        Owner().SetRotation(tip * Owner().Rotation());
    } else {
        Flee();
    }
    // Once the fall has been paid, Lean must not run: it would find no leaning clip playing and
    // put the riding clip over the crash.
    if (GivenPoints) return;
    Lean();
    KeepLane(Owner(), lane_, kRoadLane);
}

void BadBoyDamage::Flee() {
    // A higher rate makes a faster bike. At a player speed of 30, rate 5 gives 30 / 5 * 4 = 24,
    // and rate 2 gives 15.
    const double speed = player_.Speed() / speedrate_ * (speedrate_ - 1);
    Owner().Move(-kAxisZ * (speed * DeltaTime()));
    // The lookout is tested first, so the cooldown is spent only when there is an obstacle to
    // dodge.
    if (TagAhead(Owner(), kLookout) == tag::Obstacle && dodge_.Take(Now(), kDodgeGap)) {
        lane_ = Other(lane_);
    }
    StandUpright(Owner(), *body_, kSuspectBikeRideHeight);
}

void BadBoyDamage::Lean() {
    Animator& animator = *MyAnimation;
    // leanedToward_ starts empty and so differs from either lane, which makes the bike lean once
    // on its first step.
    if (leanedToward_ != lane_) {
        leanedToward_ = lane_;
        (lane_ == Lane::Left ? kLeanLeft : kLeanRight).PlayOn(animator);
    }
    if (!animator.IsPlaying(kLeanLeft.clip) && !animator.IsPlaying(kLeanRight.clip)) {
        kRide.PlayOn(animator);
    }
}

void BadBoyDamage::Smashed() {
    if (GivenPoints) return;
    kFall.PlayOn(*MyAnimation);
    Owner().tag = tag::Smashed;
    Owner().DestroyAfter(kWreckLifetime);
    GivenPoints = true;
    // The player's body is measured because StandUpright zeroes the bike's own velocity on each
    // fleeing step. A player at 31.6 earns 32.
    const int points = SmashPoints(*player_.body);
    SendSilent(player_.object, msg::CarDamaged);
    SendSilent(player_.object, msg::HitCar, points);
}

void BadBoyDamage::OnContact(const Contact& contact) {
    if (contact.other->tag != tag::Player) return;
    damage.DamageCar(kTippedOver, lane_, contact);
    EndRace();
}

void BadBoyDamage::EndRace() {
    damage.Burn();
    damage.SetTrigger(true);
    RaceEnded = true;
}

void BadBoyDamage::StopAll() {
    MyAnimation->Stop();
    damage.Halt();
    RaceEnded = true;
}

}  // namespace vandrell
