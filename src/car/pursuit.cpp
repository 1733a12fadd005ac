/*
 * Runs the chase from the opening radio call to the crash. A call ends in StartChase, which picks
 * a suspect or, on patrol, sets the chase going. From then on GotAway handles cars that were
 * passed, while OnContact and OnTrigger sort what the car hits into a smashed suspect, a lost run,
 * an arrow or something for the run to handle. A smashed suspect leads to MakeNew, which puts the
 * next car on the road.
 */
#include <algorithm>

#include "car/car.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/base/log.h"

namespace vandrell {
namespace {

constexpr double kOpeningCallLength = 1;  // s
constexpr double kSmashKickDelay = 0.5;   // s
constexpr double kOnlineExtraGap = 120;

}  // namespace

Sequence Car::NextCar() {
    if (run_.smashed) co_return;
    co_await run_.RadioPause();
    EndOfRadioCall();
}

Sequence Car::PoliceStartChaseMe() {
    // While this is set, Drive holds the engine's sound at pitch 1 and volume 1.
    run_.chatter = true;
    run_.PlayRadioCall();
    co_await Wait{kOpeningCallLength};
    EndOfRadioCall();
}

void Car::EndOfRadioCall() {
    // Closing the tutorial starts the chase.
    if (run_.ShowTutorial(msg::ShowTutorial03)) {
        run_.RememberTutorials();
    } else {
        StartChase();
    }
}

void Car::StartChase() {
    run_.PullCameraBack();
    run_.EndRadioCall();
    if (!run_.IsPatrol()) {
        run_.ChooseSuspect();
    } else if (!run_.smashed) {
        run_.chasing = true;
    }
}

Sequence Car::MakeNew() {
    run_.CurCar = run_.PlaceCar();
    // An invisible car gets its new target but no kick.
    if (run_.IsInvisible()) co_return;
    co_await Wait{kSmashKickDelay};
    run_.Kick(kChaseKick);
}

void Car::GotAway(Ref<Object> passed) {
    if (run_.IsPhotonCopy) {
        log::Debug("got gotaway call, but can't make new position for police cars");
        return;
    }
    // Passing the chased car loses the run. Any other car is moved to a new place and used again.
    if (run_.IsChased(passed)) {
        log::Debug("The Car Got Away");
        Start(Detonate());
        return;
    }
    if (run_.IsPatrol() && run_.chasing) {
        ++run_.PassedPoliceCars;
        log::Debug("got gotaway call, making new position for police cars");
    }
    SetPassingCarsNewPos(passed);
}

void Car::SetPassingCarsNewPos(const Ref<Object>& passed) {
    if (run_.IsPhoton()) {
        run_.PrevCarPos = std::min(std::abs(Target().z), run_.PrevCarPos) - kOnlineExtraGap;
    }
    run_.RecycleCar(passed);
    // MakeArrows measures the next arrow from here, so the copy is taken after RecycleCar and
    // before the call below.
    lastInsPos_ = run_.PrevCarPos;
    if (run_.IsPhoton()) {
        log::Debug("Sending setMyNewPos my tag {}", Owner().tag);
        MakeArrows();
    }
}

void Car::OnContact(const Contact& contact) {
    // There is no test for a smashed run here: Detonate and both online endings make their own.
    if (!contact.other || run_.IsPhotonCopy || IsLeftByItsOwner(*contact.other)) return;
    const std::string& hit = contact.other->tag;
    if (hit == tag::DeathCollider) {
        Start(Detonate());
    } else if (hit == tag::Cars) {
        HitTraffic(contact.other);
    } else if (hit == tag::Buses) {
        Start(LoseBy(impact::CarOnBus, contact.other));
    } else if (run_.IsPhoton() && (hit == tag::Player || hit == tag::PlayerPolice)) {
        EndGamePhotonSuspectGotCought();
    }
}

void Car::HitTraffic(const Ref<Object>& other) {
    if (run_.IsChased(other)) return Start(SmashSuspect(other, false));
    if (run_.IsPatrol()) {
        // An invisible patrol car passes through traffic at no cost. The suspect was dealt with
        // above, so it still counts.
        if (run_.IsInvisible()) return;
        run_.StopChasing();
        SendSilent(other, msg::Smashed);
    }
    // The impact and the explosion run side by side. LoseBy, used for buses, waits for the impact
    // to finish first.
    Start(run_.Impact(impact::CarCrash, other));
    Start(Detonate());
}

void Car::OnTrigger(Object& other) {
    if (run_.smashed || run_.IsPhotonCopy) return;
    if (other.tag == tag::SpeedUp || other.tag == tag::SlowDown) {
        TakeArrow(other);
    } else if (other.tag == tag::Cars && run_.IsChased(other)) {
        // Traffic is not solid while the car is invisible, but the suspect still counts.
        Start(SmashSuspect(other, true));
    } else {
        run_.Enter(other);
    }
}

// The suspect is passed by value because the coroutine goes on after its caller has returned, when
// a reference could point at nothing.
Sequence Car::SmashSuspect(Ref<Object> suspect, bool replaceAfterEnd) {
    run_.StopChasing();
    SendSilent(suspect, msg::Smashed);
    co_await run_.Impact(impact::Smash, suspect);
    // The run may end during the impact. After a solid hit no new car is then made, but after a
    // trigger one still is.
    if (!run_.smashed || replaceAfterEnd) Start(MakeNew());
}

Sequence Car::LoseBy(ImpactStyle style, Ref<Object> other) {
    co_await run_.Impact(style, other);
    Start(Detonate());
}

}  // namespace vandrell
