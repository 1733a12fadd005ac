#include <algorithm>

#include "car/car.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kArrowHeight = 2.5;
// Of 13 draws, 7 give a slow arrow, 3 a speed arrow and 3 none.
constexpr int kArrowDraws = 13, kSlowDraws = 7, kSpeedDraws = 3;
constexpr int kOnlineArrowTuning = 200;  // N m and rpm

// How far behind the car the pursuer keeps.
constexpr double kPursuerSettled = 12;
constexpr double kPursuerStep = 7;
constexpr double kPursuerClosest = -2;

int DrawArrowGap(int MakeCarRate, Random& chance) {
    if (MakeCarRate >= 1 && MakeCarRate <= 3) {
        const int least = 40 - 5 * MakeCarRate;
        return chance.Int(least, least + 10);
    }
    return MakeCarRate >= 4 && MakeCarRate <= 7 ? chance.Int(30, 35) : chance.Int(25, 30);
}

}  // namespace

void Car::MakeArrows() {
    if (run_.smashed || run_.IsPhotonCopy) return;
    if (run_.IsPhoton() ? !isAbleToMakeArrows_ : !run_.IsPatrol()) {
        return CancelRepeat(msg::MakeArrows);
    }
    // Both are still 0 until the first police car has been passed.
    if (arrowZ_ == lastInsPos_) return;
    arrowZ_ = lastInsPos_ - DrawArrowGap(run_.Row().MakeCarRate, Chance());
    arrowLane_ = Other(arrowLane_);
    const Vec3 place{LaneX(arrowLane_), kArrowHeight, arrowZ_};

    const int draw = Chance().Int(0, kArrowDraws);
    if (run_.IsPhoton()) {
        Send(photonInstantiator_, msg::MakeArrowsAt, place);
    } else if (draw < kSlowDraws + kSpeedDraws) {
        TheWorld().Spawn(draw < kSlowDraws ? SlowArrow : SpeedArrow, place);
    }
}

void Car::TakeArrow(Object& arrow) {
    const bool online = run_.IsPhoton();
    run_.Sounds().PlayOnce(rig.CoinSound);
    // Online it stays for the other player, until its owner removes it.
    if (!online) arrow.Destroy();

    if (arrow.tag == tag::SpeedUp) {
        addpush_ = true;
        if (online) run_.PullCameraBack();
        return KeepPursuerAt(distanceFactor_ + kPursuerStep);
    }
    addslow_ = true;
    if (distanceFactor_ <= kPursuerSettled) {
        return KeepPursuerAt(std::max(distanceFactor_ - kPursuerStep, kPursuerClosest));
    }
    // One slow arrow costs the whole lead.
    adjustedPolicePos_ = false;
    SendSilent(rig.camera1, online ? msg::SlowDown : msg::AdjustSmoothTime);
    KeepPursuerAt(kPursuerStart);
}

void Car::ApplyArrowKicks() {
    if (run_.chasing && !run_.smashed) run_.ShowFlames(true);
    const int net = std::exchange(addpush_, false) - std::exchange(addslow_, false);
    run_.Kick(net * kChaseKick);
    if (!run_.IsPhoton()) return;
    engine_.maxTorque += net * kOnlineArrowTuning;
    engine_.maxRPM += net * kOnlineArrowTuning;
}

void Car::SettlePursuer() {
    if (adjustedPolicePos_ || Now() <= pursuerSettlesAt_) return;
    adjustedPolicePos_ = true;
    KeepPursuerAt(kPursuerSettled);
}

void Car::KeepPursuerAt(double distance) {
    distanceFactor_ = distance;
    if (!run_.IsPhoton()) Send(PoliceCar, msg::DistanceTimer, distance);
}

}  // namespace vandrell
