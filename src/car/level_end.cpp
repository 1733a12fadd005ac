/*
 * Ends a run, by a win or by a wreck. CheckProgress watches for the goal, EndGameAfterWinning
 * stops a winning car, and Detonate takes a losing one through wreck, fire, tally and rest. The
 * endings are coroutines that pause between stages while the game goes on, so each first checks
 * that it may still run.
 */
#include "car/car.h"
#include "core/messages.h"

namespace vandrell {
namespace {

constexpr double kRestDelay = 2;  // s
constexpr double kPursuerAtCrash = 4;

}  // namespace

void Car::CheckProgress() {
    if (run_.smashed) return CancelRepeats();
    if (!run_.ReachGoal()) return;
    if (!run_.IsPhoton()) {
        Start(run_.CallWinGame());
    } else if (isAbleToMakeArrows_ && !run_.IsPhotonCopy) {
        Send(rig.CarNGUI, msg::GameOverPhoton50km, Owner().tag);
    }
}

Sequence Car::EndGameAfterWinning() {
    // When BankWin refuses, nothing below runs and the car is not stopped.
    if (!run_.BankWin()) co_return;
    run_.End();
    run_.Sounds().Stop();
    run_.TellTraffic(msg::StopAll);
    Brake();
    co_await Wait{kGameOverDelay};

    co_await run_.GameOver();
    SetEnabled(false);
}

Sequence Car::Detonate() {
    if (run_.smashed) co_return;
    // With this off, GotAway no longer counts the cars that are passed.
    run_.chasing = false;
    Wreck();
    run_.TellTraffic(msg::StopAll);
    co_await Wait{kGameOverDelay};

    Send(rig.CarNGUI, msg::HideShootButton);
    CatchFire();
    if (run_.IsPhoton()) {
        Send(rig.CarNGUI, msg::GameOverPhoton, Owner().tag);
    } else {
        Send(rig.CarNGUI, msg::GameOver);
    }
    co_await TallyAndRest();
}

void Car::Wreck() {
    run_.End();
    if (run_.IsPatrol()) {
        // It lurches on, and the pursuer closes in.
        run_.Kick(kChaseKick);
        KeepPursuerAt(kPursuerAtCrash);
    } else {
        // Drive keeps the inputs of a smashed car, so this holds the throttle shut in later steps.
        inputs_.handbrake = 1;
    }
    run_.Sounds().Stop();
    run_.Sounds().PlayOnce(rig.carexplode);
}

void Car::CatchFire() {
    run_.Burn(Owner(), kFireHeight);
    Brake();
    run_.Sounds().PlayOnce(rig.FinishFireWorksSND);
}

Sequence Car::TallyAndRest() {
    co_await run_.Tally();
    co_await Rest();
}

Sequence Car::Rest() {
    Brake();
    co_await Wait{kRestDelay};
    // The car may have picked up speed during the wait, so it is stopped again just before it is
    // disabled.
    Brake();
    SetEnabled(false);
}

}  // namespace vandrell
