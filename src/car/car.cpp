/*
 * Ties the player's car to the engine's callbacks and to the messages it answers. OnCreate picks
 * the model, OnStart dresses it and starts the opening sequence and the timers, OnFrame renews the
 * driving inputs, and OnStep spends them in Drive. Much of the level's state sits in `run_`, which
 * is asked at nearly every step whether this is a patrol, crime fighting or online run. The model
 * number `mycars_` must be settled before WearSkin and SetWheels use it.
 */
#include "car/car.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "platform/base/log.h"
#include "platform/physics/body.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace vandrell {
namespace {

constexpr double kPursuerSettleTime = 3;  // s
constexpr double kOnlineChainStart = -20;
constexpr double kFirstProgressCheck = 20;  // s
constexpr double kProgressPeriod = 5;       // s
constexpr double kFirstArrow = 5;           // s

}  // namespace

const Operations& Car::Answers() const {
    // Built at the first call and shared by every Car, so the handlers take the car as an argument
    // and must not capture one.
    static const Operations table = [] {
        Operations own{
            On(msg::GoLeft, [](Car& car) { car.run_.ChangeLane(Lane::Left); }),
            On(msg::GoRight, [](Car& car) { car.run_.ChangeLane(Lane::Right); }),
            On(msg::HideTutorial03, &Car::StartChase),
            On(msg::NextCar, &Car::NextCar),
            On(msg::MakeNew, &Car::MakeNew),
            On(msg::GotAway, &Car::GotAway),
            On(msg::Destroyed, [](Car& car) { car.run_.PlaceCar(); }),
            On(msg::MakeArrows, &Car::MakeArrows),
            On(msg::CheckProgress, &Car::CheckProgress),
            On("EndGameAfterWinning", &Car::EndGameAfterWinning),

            On(msg::StartShooting, [](Car& car) { car.shooting_ = true; }),
            On(msg::StopShooting, [](Car& car) { car.shooting_ = false; }),
            On(msg::SetWeapon, &Car::SetWeapon),
            On(msg::MakeSparks,
               [](Car& car, Vec3 at) { EmitSparks(car.rig, at + kAxisY * impact::kHigh); }),
            On(msg::MakeExplosion,
               [](Car& car, Vec3 at) {
                   return PlayImpact(car.rig, car.Owner(), impact::Smash, at, nullptr);
               }),
            On(msg::EndChaseCrimeFighting,
               [](Car& car, Ref<Object> suspect) {
                   log::Debug("Shot the suspect down");
                   return car.SmashSuspect(suspect, false);
               }),
            On(msg::EndCrimeFighting,
               [](Car& car, Ref<Object> bystander) {
                   log::Debug("Shot a bystander down");
                   return car.LoseBy(impact::Smash, bystander);
               }),
        };
        for (Operation& online : OnlineAnswers()) own.push_back(std::move(online));
        return Run::Answers(&Car::run_, kCarRules, std::move(own));
    }();
    return table;
}

void Car::OnCreate() {
    run_.Create();
    pursuerSettlesAt_ = Now() + kPursuerSettleTime;
    if (!run_.IsPatrol()) run_.ShowFlames(false);
    // Online, a set-up message says whose model this car shows.
    if (!run_.IsPhoton()) LoadOriginalCars();
}

void Car::OnStart() {
    run_.Begin();
    if (run_.IsPhoton()) run_.PrevCarPos = kOnlineChainStart;
    run_.TheBody().useGravity = true;
    if (!run_.HaveMusic()) run_.EngineSound().Stop();
    // Relies on OnCreate having loaded `mycars_`; online, the number may still be the default 0
    // here.
    WearSkin(false);
    run_.BeginTutorials();
    Start(run_.IsPatrol() ? PoliceStartChaseMe() : NextCar());

    Repeat(msg::CheckProgress, kFirstProgressCheck, kProgressPeriod);
    run_.SchedulePickups();
    if (run_.IsPatrol() && !run_.IsPhoton()) {
        // The period is drawn once, here, and then stays the same for this car's arrows.
        Repeat(msg::MakeArrows, kFirstArrow, Chance().Int(2, 4));
    }
}

void Car::OnFrame() {
    if (run_.IsPatrol()) ApplyArrowKicks();
    run_.Frame();
    // Renewing the whole struct also clears steering and brakes left from the last frame. After a
    // smash the inputs stay as they were last set.
    if (!run_.smashed) inputs_ = {.motor = 1};
    run_.HoldUpright();
}

void Car::OnStep() {
    if (run_.IsPatrol() && !run_.IsPhoton()) SettlePursuer();
    if (run_.IsCrimeFighting()) WorkGuns();
    Drive();
    // Comes after Drive, so that it corrects the position with this step's forces already given.
    // Online copies of a car are left out.
    if (!run_.IsPhotonCopy) run_.ClampToRoad();
}

void Car::LoadOriginalCars() {
    if (run_.IsPatrol()) {
        ShowCivilianModel(StoredCivilianModel(Use<Prefs>(), key::MyPatrol));
    } else {
        mycars_ = Use<Prefs>().GetInt(key::MyTruck);
    }
    log::Debug("mycars: {}", mycars_);
    // Has to follow ShowCivilianModel, which may point the four wheel references at another model.
    SetWheels();
}

void Car::ShowCivilianModel(int model) {
    // A number past the end of the list falls back to the first car: with four models, 3 is shown
    // and 4 becomes 0.
    mycars_ = model < std::ssize(PatrolCars) ? model : 0;
    if (mycars_ == 0) return;
    // Hides model 0 and no other, so this counts on the first model still being the one on show.
    PatrolCars[0]->SetActive(false);
    PatrolCars[mycars_]->SetActive(true);
    // The wheel and shader lists run parallel to `PatrolCars`; `at` throws if one of them is too
    // short for the model.
    wheelFL = PatrolFrontLeftWheel.at(mycars_);
    wheelFR = PatrolFrontRightWheel.at(mycars_);
    wheelBL = PatrolBackLeftWheel.at(mycars_);
    wheelBR = PatrolBackRightWheel.at(mycars_);
    rig.shader1 = BodyNormal.at(mycars_);
    rig.shader2 = BodyInvisible.at(mycars_);
}

void Car::WearSkin(bool invisible) {
    if (run_.IsPatrol()) return;
    // The stored number is taken over unchecked in LoadOriginalCars, so one without a skin falls
    // back to the first here.
    const int own = mycars_ >= 0 && mycars_ < kPoliceCarModels ? mycars_ : 0;
    for (const auto& part : {carbody, carwheel01, carwheel02, carwheel03, carwheel04}) {
        part->material.texture = MyMaterial.at(invisible ? kInvisibleSkin : own);
    }
}

}  // namespace vandrell
