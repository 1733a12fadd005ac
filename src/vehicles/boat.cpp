/*
 * Drives the boat and runs its level up to the sinking. OnStart readies the hull and the body and
 * starts NextCar, which has run_ choose a suspect and then changes the engine's sound. Contacts,
 * triggers and messages lead on to SmashSuspect, which starts the next round through run_.MakeNew,
 * or to Detonate. A crash and a win both end in Stop. The engine has a sound source of its own,
 * apart from the one for single effects.
 */
#include "vehicles/boat.h"

#include <array>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace vandrell {
namespace {

constexpr double kBaseSpeed = 50, kSpeedPerModel = 10;  // units/s
constexpr double kSinkingTime = 2;                      // s

// From model 1 on: magenta, cyan, green, yellow.
constexpr std::array<Color, kBoatModels - 1> kTints{Rgb(0xff00ff), Rgb(0x00ffff), Rgb(0x00ff00),
                                                    Rgb(0xffeb04)};

}  // namespace

const Operations& Boat::Answers() const {
    // Built once and shared by all boats, which is why the handlers are given the boat as an
    // argument and capture nothing.
    static const Operations table =
        Run::Answers(&Boat::run_, kBoatRules,
                     {
                         On(msg::GoLeft, [](Boat& boat) { boat.run_.ChangeLane(Lane::Left); }),
                         On(msg::GoRight, [](Boat& boat) { boat.run_.ChangeLane(Lane::Right); }),
                         On(msg::NextCar, &Boat::NextCar),
                         On(msg::MakeNew, [](Boat& boat) { return boat.run_.MakeNew(); }),
                         On(msg::GotAway,
                            [](Boat& boat, Ref<Object> vessel) {
                                // A vessel that is not being chased is mere traffic, so losing it
                                // costs nothing and it is used again.
                                if (!boat.LoseIfChased(vessel)) boat.run_.RecycleCar(vessel);
                            }),
                         On(msg::Destroyed,
                            [](Boat& boat, Ref<Object> vessel) {
                                if (!boat.LoseIfChased(vessel)) boat.run_.PlaceCar();
                            }),
                         On("EndGameAfterWinning", &Boat::EndGameAfterWinning),
                     });
    return table;
}

void Boat::OnStart() {
    run_.Begin();
    const int model = StoredModel(Use<Prefs>(), key::MyBoat, kBoatModels);
    carbody->material.texture = MyMaterial.at(model);
    // Model 0 has no tint, hence the shift by one: model 3 takes kTints[2], green, and works up to
    // 50 + 10 * 3 = 80 units/s.
    if (model > 0) carbody->material.color = kTints[model - 1];
    speed_ = kBaseSpeed + kSpeedPerModel * model;
    run_.SetCenterOfMassHeight(cogY);
    // While y is frozen the boat keeps its height, whatever gravity does. Detonate relies on this
    // being undone.
    run_.TheBody().frozenPosition = {.y = true};
    run_.TheBody().frozenRotation = kFreezeAll;

    run_.BeginTutorials();
    run_.EngineSound().Play();
    Start(NextCar());
    run_.SchedulePickups();
}

void Boat::OnFrame() {
    run_.Approach(speed_);
    run_.Frame();
    if (run_.queryUserInput) Owner().SetRotation(kNoRotation);
}

void Boat::OnStep() {
    run_.HoldUpright();
    run_.ClampToRoad();
}

Sequence Boat::NextCar() {
    if (run_.smashed) co_return;
    co_await run_.RadioPause();
    if (run_.smashed) co_return;
    run_.OpenChase();
    if (!run_.ChooseSuspect()) co_return;

    run_.Sounds().PlayOnce(EngineStartChasing);
    const double revving = EngineStartChasing->Seconds();
    // Waits for the starting clip to end, so that the chase engine comes in after it.
    co_await Wait{revving};
    PlayEngine(EngineWhileChasing);
}

// Returns true if the loss has ended the level, which tells the handlers in Answers not to put the
// vessel back into traffic.
bool Boat::LoseIfChased(const Ref<Object>& gone) {
    if (!run_.IsChased(gone)) return false;
    run_.chasing = false;
    run_.Sounds().PlayOnce(EngineEndChasing);
    Detonate();
    return true;
}

void Boat::PlayEngine(const SoundRef& clip) {
    run_.EngineSound().clip = clip;
    if (!run_.smashed) run_.EngineSound().Play();
}

void Boat::Splash() {
    run_.EngineSound().Stop();
    run_.Sounds().PlayOnce(WaterBigSplash);
}

void Boat::OnContact(const Contact& contact) {
    if (!contact.other) return;
    const std::string& hit = contact.other->tag;
    if (hit == tag::DeathCollider || hit == tag::Obstacle) {
        Detonate();
    } else if (hit == tag::Cars && run_.IsChased(contact.other)) {
        // This branch has to come before the next one, which treats a vessel tagged Cars as a
        // fatal collision.
        Start(SmashSuspect(contact.other, true));
    } else if (hit == tag::Cars || hit == tag::Buses) {
        Start(CrashInto(hit == tag::Cars ? impact::LowCrash : impact::BoatOnBarge, contact.other));
    }
}

void Boat::OnTrigger(Object& other) {
    if (run_.smashed) return;
    if (other.tag == tag::Cars && run_.IsChased(other)) {
        Start(SmashSuspect(other, false));
    } else {
        run_.Enter(other);
    }
}

// The handle is taken by value because a coroutine keeps its parameters in its own frame: a
// reference could dangle once the caller returns during the wait.
Sequence Boat::SmashSuspect(Ref<Object> suspect, bool byContact) {
    run_.StopChasing();
    run_.Sounds().PlayOnce(EngineEndChasing);
    PlayEngine(carengine);
    SendSilent(suspect, msg::Smashed);
    const ImpactStyle style = byContact ? impact::LowSmash : impact::Smash;
    co_await run_.Impact(style, suspect);
    // Only a contact splashes; a suspect caught by the trigger leaves the engine running.
    if (byContact) Splash();
    if (!run_.smashed) Start(run_.MakeNew());
}

Sequence Boat::CrashInto(ImpactStyle style, Ref<Object> other) {
    co_await run_.Impact(style, other);
    Splash();
    Detonate();
}

void Boat::Detonate() {
    if (run_.smashed) return;
    // Nothing holds it up any more, so it sinks.
    run_.TheBody().ReleaseConstraints();
    // Both steps are needed: gravity could not lower the boat with y still frozen, and without
    // gravity the released boat would not be pulled down.
    run_.TheBody().useGravity = true;
    Start(Stop(run_.EngineSound()));
}

void Boat::EndGameAfterWinning() {
    // After a win the constraints stay in place, so the boat stops but does not sink. The bang
    // uses the effects source here, and the engine's source after a crash.
    if (run_.BankWin()) Start(Stop(run_.Sounds()));
}

Sequence Boat::Stop(Ref<AudioSource> bangOn) {
    run_.End();
    // Takes away the forward speed, so that a wrecked boat goes down on the spot.
    run_.TheBody().velocity = Vec3(0);
    SendSilent(rig.camera1, msg::followdown);
    run_.TellTraffic(msg::StopAll);
    bangOn->PlayOnce(rig.carexplode);
    co_await Wait{kSinkingTime};

    Send(rig.CarNGUI, msg::GameOver);
    co_await run_.Tally();
    SetEnabled(false);
}

}  // namespace vandrell
