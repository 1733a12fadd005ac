/*
 * Cycles the level from one chase to the next and ends it. NextCar spawns a suspect and opens the
 * chase, a hit on the suspect runs SmashSuspect, and that starts NextCar again. Losing the suspect
 * or hitting an obstacle goes through Detonate into Finish, which a banked win enters directly.
 * The sequences share run_, whose state can change while they wait, so NextCar and SmashSuspect
 * test run_.smashed again afterwards.
 */
#include "core/messages.h"
#include "core/tags.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"
#include "vehicles/bike.h"

namespace vandrell {
namespace {

// The bike rides towards negative z, so the distance is subtracted: from z = -500 the suspect
// appears between -600 and -660.
constexpr double kSuspectNearest = 100, kSuspectFarthest = 160;
constexpr double kSuspectHeight = -0.002753516;
constexpr double kSmashSpeed = 70, kSmashSpeedPerModel = 10;  // units/s
constexpr int kFirstLevelWithBuses = 25;

}  // namespace

Sequence Bike::NextCar() {
    if (run_.smashed) co_return;
    if (run_.ReachGoal()) co_await run_.CallWinGame();
    co_await run_.RadioPause();
    run_.OpenChase();
    if (run_.smashed) co_return;

    // The suspect takes a lane and flees by itself.
    const Vec3 place{Target().x, kSuspectHeight,
                     Target().z - Chance().Real(kSuspectNearest, kSuspectFarthest)};
    run_.SetSiren(true);
    run_.CurCarChoosen = TheWorld().Spawn(BadGuy, place);
    // Set before the wait in DropTricks, so that PressTrick refuses a new trick while the old one
    // comes down.
    run_.chasing = true;
    co_await DropTricks();
    if (!run_.smashed) Animate("BikeNitro", Wrap::Loop, kRidingClipSpeed);
}

void Bike::GotAway() {
    run_.StopChasing();
    Detonate();
}

void Bike::OnContact(const Contact& contact) {
    if (!contact.other) return;
    const std::string& hit = contact.other->tag;
    if (hit == tag::DeathCollider || hit == tag::Obstacle) {
        Start(CrashInto(contact.other));
    } else if (hit == tag::BadGuy) {
        Start(SmashSuspect(contact.other, true));
    }
}

void Bike::OnTrigger(Object& other) {
    if (run_.smashed) return;
    if (other.tag == tag::BadGuy && run_.chasing) {
        Start(SmashSuspect(other, false));
    } else {
        run_.Enter(other);
    }
}

Sequence Bike::SmashSuspect(Ref<Object> suspect, bool byContact) {
    SendSilent(suspect, msg::Smashed);
    co_await run_.Impact(impact::Smash, suspect);
    run_.StopChasing();
    if (run_.smashed) co_return;

    Animate("BikeDrive", Wrap::Loop, kRidingClipSpeed);
    ShowTrickButtons(true);
    // A contact sets the speed anew, by model: mycars_ = 3 gives 70 + 10 * 3 = 100 units/s. A
    // trigger leaves the velocity alone.
    if (byContact) {
        run_.TheBody().velocity = -kAxisZ * (kSmashSpeed + kSmashSpeedPerModel * mycars_);
    }
    Start(NextCar());
}

Sequence Bike::CrashInto(Ref<Object> obstacle) {
    co_await run_.Impact(impact::BikeCrash, obstacle);
    Detonate();
}

void Bike::Detonate() {
    if (run_.smashed) return;
    Animate("BikeCrash", Wrap::Once, 1);
    Body& body = run_.TheBody();
    body.frozenPosition = {.x = true};
    body.useGravity = true;
    Start(Finish(true));
}

void Bike::EndGameAfterWinning() {
    if (run_.BankWin()) Start(Finish(false));
}

Sequence Bike::Finish(bool crashed) {
    run_.End();
    SendSilent(rig.camera1, msg::followdown);
    ShowTrickButtons(false);
    SendSilent(TheWorld().FindTagged(tag::BadGuy), msg::StopAll);
    // Without level data the buses are told as well. With it, level 24 skips the message and level
    // 25 sends it.
    const auto& level = run_.TheLevel();
    if (!level || level->number >= kFirstLevelWithBuses) run_.TellTagged(tag::Buses, msg::StopAll);
    run_.Sounds().PlayOnce(rig.carexplode);
    co_await Wait{kGameOverDelay};

    if (crashed) run_.Burn(*BikeMount, 0);
    co_await run_.GameOver();
    helianimation->Stop();
    SetEnabled(false);
}

}  // namespace vandrell
