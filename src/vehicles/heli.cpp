/*
 * Flies the helicopter, works its guns and runs its level. OnStart loads the stored model, begins
 * the first chase and sets the cranes repeating. From then on OnStep calls WorkGuns, which opens
 * fire, aims and ceases fire by the distance to the suspect. A wreck reported to MakeNew brings
 * the next round, while a lost suspect or a crane leads through Detonate to Finish, where a win
 * arrives too. mycars_ picks the row of kModels and tells whether the scene's own model is still
 * there. Below, small behaviours turn a model's rotor and switch its looks and fires.
 */
#include "vehicles/heli.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/tags.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

struct Armament {
    Message<double> start;
    // Fire is opened below this distance; ceasing is left to kCeaseFireRange.
    double range;
    double lead;  ///< It aims this far beyond the suspect.
};
constexpr Armament kBullets{msg::StartShootingEvery, 180, 3};
constexpr Armament kRockets{msg::StartShootingRocket, 250, 5};
constexpr double kCeaseFireRange = 250;
constexpr double kAimX = 2, kAimLift = 2;

struct Model {
    double speed;    ///< units/s
    double GunRate;  ///< Seconds between shots.
    Armament guns;
};
constexpr std::array<Model, kHeliModels> kModels{{
    {100, 0.7, kBullets},
    {110, 0.7, kBullets},
    {120, 0.6, kBullets},
    {130, 0.5, kBullets},
    {140, 0.4, kBullets},
    {150, 0.9, kRockets},
    {160, 0.7, kRockets},
}};

constexpr int kEngineClip = 9, kSkidClip = 10;
constexpr double kFirstCrane = 3;        // s
constexpr double kUsualCranePeriod = 3;  // s, in a scene that is no level
constexpr double kCraneX = 10, kCraneY = 6.091173;
constexpr double kCraneNearest = 200, kCraneFarthest = 220;

void SpinRotor(Animator& rotor) {
    rotor.wrap = Wrap::Loop;
    rotor.SetSpeed("HeliProp", 5);
    rotor.Play("HeliProp");
}

}  // namespace

const Operations& Heli::Answers() const {
    static const Operations table =
        Run::Answers(&Heli::run_, kHeliRules,
                     {
                         On(msg::GoLeft, [](Heli& heli) { heli.run_.ChangeLane(Lane::Left); }),
                         On(msg::GoRight, [](Heli& heli) { heli.run_.ChangeLane(Lane::Right); }),
                         On(msg::NextCar, &Heli::NextCar),
                         On(msg::MakeNew, &Heli::MakeNew),
                         On(msg::GotAway,
                            [](Heli& heli, Ref<Object> car) {
                                if (!heli.LoseIfChased(car)) heli.run_.RecycleCar(car);
                            }),
                         On(msg::Destroyed,
                            [](Heli& heli, Ref<Object> car) {
                                if (!heli.LoseIfChased(car)) heli.run_.PlaceCar();
                            }),
                         On(msg::MakeCranes, &Heli::MakeCranes),
                         On("EndGameAfterWinning", &Heli::EndGameAfterWinning),
                     });
    return table;
}

void Heli::OnStart() {
    run_.Begin();
    // Has to come before the engine starts, since a bought model replaces the engine's clip.
    LoadModel();
    run_.EngineSound().Play();
    run_.SetCenterOfMassHeight(cogY);
    run_.BeginTutorials();
    Start(NextCar());

    run_.SchedulePickups();
    const double cranes = run_.Row().CranesHowOften;
    // A period of zero or less falls back to the usual one, so the repeat is never given a period
    // that is not positive.
    Repeat(msg::MakeCranes, kFirstCrane, cranes > 0 ? cranes : kUsualCranePeriod);
}

void Heli::LoadModel() {
    mycars_ = StoredModel(Use<Prefs>(), key::MyHeli, kHeliModels);
    run_.TheBody().velocity = -kAxisZ * kModels[mycars_].speed;
    if (mycars_ == 0) {
        SpinRotor(*helianimation);
        log::Debug("Just the normal Heli loaded");
        return;
    }
    // Bought models are counted from 1 and their arrays from 0: model 3 flies at 130 units/s and
    // uses Helis[2] and HeliMounts[2]. Destroying Heli01 takes its rotor along, so helianimation
    // must not be used after this.
    Heli01->Destroy();
    const Object& mount = *HeliMounts[mycars_ - 1];
    clone = TheWorld().Spawn(Helis[mycars_ - 1], mount.Position(), mount.Rotation());
    // As a child of the helicopter the model moves with it.
    clone->SetParent(&Owner());
    // These entries are read only for a bought model, and at() throws if the list is too short to
    // hold them.
    run_.EngineSound().clip = rig.policechatter.at(kEngineClip);
    rig.carskid = rig.policechatter.at(kSkidClip);
}

// Passed on as a message, which HeliTexureControl on the model answers by changing its look.
void Heli::ShowInvisible(bool invisible) {
    SendSilent(clone, invisible ? msg::ChangeToInvisible : msg::ChangeToNormal);
}

void Heli::OnStep() {
    run_.HoldUpright();
    WorkGuns();
    run_.ClampToRoad();
}

void Heli::MakeCranes() {
    if (run_.CancelRepeatsIfOver()) return;
    // Ahead means towards negative z: from z = -1000 a crane stands between -1200 and -1220.
    const double z = Target().z - Chance().Real(kCraneNearest, kCraneFarthest);
    // Two cranes in three stand on the right.
    const Lane side = Chance().Int(1, 4) == 1 ? Lane::Left : Lane::Right;
    TheWorld().Spawn(side == Lane::Left ? CraneLeft : CraneRight,
                     {LaneX(side, kCraneX), kCraneY, z});
}

void Heli::WorkGuns() {
    if (!run_.chasing || !run_.CurCarChoosen) return;
    const Vec3 suspect = run_.CurCarChoosen->Position();
    const double distance = glm::distance(suspect, Target());
    // Tested before the range below, whose early return would otherwise keep far-off guns firing.
    // Bullets start below 180 and cease at 250, so at a distance of 200 guns already firing go on
    // with their last aim, while silent ones stay silent. For rockets both limits are 250.
    if (distance >= kCeaseFireRange && startShooting_) StopGuns();
    const Model& model = kModels[mycars_];
    if (distance >= model.guns.range) return;

    if (!startShooting_ && !run_.smashed) {
        // The flag lets the start message go out once per burst and not at each step.
        startShooting_ = true;
        for (const auto& gun : Guns) SendSilent(gun, model.guns.start, model.GunRate);
    }
    // Only height and depth follow the suspect; x is that of the helicopter's own lane. With
    // rockets, a suspect at z = -400 is aimed at as if it were at -405.
    const Vec3 aim{LaneX(run_.LeftOrRight, kAimX), suspect.y + kAimLift,
                   suspect.z - model.guns.lead};
    for (const auto& gun : Guns) gun->LookAt(aim);
}

// Clearing the flag lets the guns start again, however near the next suspect begins.
void Heli::StopGuns() {
    startShooting_ = false;
    for (const auto& gun : Guns) SendSilent(gun, msg::StopShooting);
}

Sequence Heli::NextCar() {
    if (run_.smashed) co_return;
    co_await run_.RadioPause();
    run_.OpenChase();
    run_.ChooseSuspect();
}

void Heli::MakeNew(Ref<Object> wreck) {
    // Ordinary cars can be wrecked as well. Then the chase and the guns go on, and only the
    // replacement below is made.
    if (wreck == run_.CurCarChoosen) {
        run_.StopChasing();
        StopGuns();
    }
    Start(run_.MakeNew());
}

bool Heli::LoseIfChased(const Ref<Object>& gone) {
    if (!run_.IsChased(gone)) return false;
    run_.chasing = false;
    Detonate();
    return true;
}

void Heli::OnContact(const Contact& contact) {
    if (!contact.other) return;
    const std::string& hit = contact.other->tag;
    if (hit == tag::DeathCollider) {
        Start(HitCrane(contact.other));
    } else if (hit == tag::Cars || hit == tag::Buses) {
        // Hitting traffic plays out its impact and nothing more; Detonate is not called here,
        // unlike for a crane.
        Start(run_.Impact(hit == tag::Cars ? impact::LowSmash : impact::HeliOnBus, contact.other));
    }
}

void Heli::OnTrigger(Object& other) {
    if (!run_.smashed) run_.Enter(other);
}

Sequence Heli::HitCrane(Ref<Object> crane) {
    co_await run_.Impact(impact::LowCrash, crane);
    Detonate();
}

void Heli::Detonate() {
    // Once smashed is set, further hits do not start a second Finish.
    if (!run_.smashed) Start(Finish(true));
}

void Heli::EndGameAfterWinning() {
    if (run_.BankWin()) Start(Finish(false));
}

Sequence Heli::Finish(bool crashed) {
    run_.End();
    if (crashed) {
        // It keeps its speed, and so falls forward.
        SendSilent(rig.camera1, msg::GoDown);
        Body& body = run_.TheBody();
        body.ReleaseConstraints();
        // Set after ReleaseConstraints, which would otherwise clear it. The helicopter can then
        // fall and tumble but not drift sideways.
        body.frozenPosition.x = true;
        body.useGravity = true;
        body.drag = 1;
        run_.Sounds().PlayOnce(rig.carexplode);
    }
    SendSilent(rig.camera1, msg::followdown);
    SendSilent(clone, msg::DisableFire);
    // WorkGuns does not open fire again once smashed is set, so this silence lasts.
    StopGuns();
    run_.TellTraffic(msg::StopAll);
    co_await Wait{kGameOverDelay};

    if (crashed) run_.Burn(Owner(), kFireHeight);
    co_await run_.GameOver();
    // For a bought model the rotor behind helianimation went with Heli01, so it is stopped only
    // for model 0.
    if (mycars_ == 0) helianimation->Stop();
    SetEnabled(false);
}

void HeliPropRotation::OnCreate() {
    // Needs an Animator on the same object. Bought models turn their rotors here, because
    // LoadModel spins only the free one's.
    SpinRotor(*Ref(Owner().Get<Animator>()));
}

const Operations& HeliTexureControl::Answers() const {
    static const Operations table{
        On(msg::ChangeToInvisible, [](HeliTexureControl& model) { model.Show(true); }),
        On(msg::ChangeToNormal, [](HeliTexureControl& model) { model.Show(false); }),
        On(msg::DisableFire, &HeliTexureControl::DisableFire),
    };
    return table;
}

void HeliTexureControl::Show(bool invisible) {
    // The two objects are switched in opposite ways, so that one look shows at a time.
    MyMaterial[0]->SetActive(!invisible);
    MyMaterial[1]->SetActive(invisible);
}

void HeliTexureControl::DisableFire() {
    // With HaveFire unset, the entries of MyFire are left as they are.
    if (!HaveFire) return;
    for (const auto& fire : MyFire) fire->SetActive(false);
}

}  // namespace vandrell
