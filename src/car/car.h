#pragma once

#include <array>
#include <vector>

#include "car/engine.h"
#include "car/wheel.h"
#include "platform/render/image.h"
#include "pursuit/run.h"

namespace vandrell {

/// The player's car, which also runs its level: pursuit, crime fighting, running away and the
/// online chase. The throttle is always down; the HUD moves it between the lanes.
class Car final : public Behaviour {
public:
    static inline int Cash = 0;
    static inline int carsleft = 0;
    static constexpr int kInvisibleSkin = 11;
    static constexpr double kPursuerStart = 8.5;  ///< Units behind the car.

    VehicleRig rig;
    Ref<Object> wheelFL, wheelFR, wheelBL, wheelBR;

    // The police car: one body, with a skin for each model and then the invisible one.
    Ref<MeshRenderer> carbody, carwheel01, carwheel02, carwheel03, carwheel04;
    std::vector<TextureRef> MyMaterial;

    // The civilian cars, by model. The first is shown, and has the wheels and shaders above.
    std::vector<Ref<Object>> PatrolCars, BodyNormal, BodyInvisible;
    std::vector<Ref<Object>> PatrolFrontLeftWheel, PatrolFrontRightWheel;
    std::vector<Ref<Object>> PatrolBackLeftWheel, PatrolBackRightWheel;

    // Running away.
    Ref<Object> PoliceCar;
    Template SpeedArrow, SlowArrow;

    /// Crime fighting: the gun, the fast gun and the rocket launcher.
    std::array<Ref<Object>, 3> Guns;

    Vec3 Target() const { return Owner().Position(); }
    const Run& TheRun() const { return run_; }
    const Engine& TheEngine() const { return engine_; }
    bool IsOnGround() const { return onGround_; }

    const Operations& Answers() const override;

private:
    static constexpr double kGunRate = 0.9;  ///< Seconds between shots.

    // car.cpp
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;
    void LoadOriginalCars();
    void ShowCivilianModel(int model);
    void WearSkin(bool invisible);

    // drive.cpp
    void SetWheels();
    void Drive();
    void HandlePhysics();
    void UpdateWheels();
    void Brake();

    // pursuit.cpp
    Sequence NextCar();
    Sequence PoliceStartChaseMe();
    void EndOfRadioCall();
    void StartChase();
    Sequence MakeNew();
    void GotAway(Ref<Object> passed);
    /// Sends a car that fell behind to the far end of the traffic.
    void SetPassingCarsNewPos(const Ref<Object>& passed);
    void OnContact(const Contact& contact) override;
    void OnTrigger(Object& other) override;
    void HitTraffic(const Ref<Object>& other);
    Sequence SmashSuspect(Ref<Object> suspect, bool replaceAfterEnd);
    Sequence LoseBy(ImpactStyle style, Ref<Object> other);

    // run_away.cpp
    void MakeArrows();
    void TakeArrow(Object& arrow);
    void ApplyArrowKicks();
    void SettlePursuer();
    void KeepPursuerAt(double distance);

    // guns.cpp
    void SetWeapon(int weapon);
    void WorkGuns();

    // level_end.cpp
    void CheckProgress();
    Sequence EndGameAfterWinning();
    Sequence Detonate();
    void Wreck();
    void CatchFire();
    Sequence TallyAndRest();
    Sequence Rest();

    // online.cpp
    static Operations OnlineAnswers();
    void LoadOnlineModel(std::string_view key, std::string_view logName);
    void EndGamePhotonSuspectGotCought();
    static bool IsLeftByItsOwner(const Object& other);
    Sequence LongOnlineEnd(bool reportCollision);
    Sequence ShortOnlineEnd(bool reportCollision);

    Run run_{*this, rig, kCarRules, {Cash, carsleft}, [this](bool on) { WearSkin(on); }};
    int mycars_ = 0;

    Engine engine_;
    DriveInputs inputs_;
    std::vector<WheelData> wheels_;  ///< Front left, front right, back left, back right.
    double wheelRPM_ = 0;
    double wheelY_ = 0;  ///< The height at which the engine pushes.
    double rev_ = 0;     ///< -1 while it rolls backward.
    bool onGround_ = false;

    double distanceFactor_ = kPursuerStart;
    double pursuerSettlesAt_ = 0;
    bool adjustedPolicePos_ = false;
    bool addpush_ = false, addslow_ = false;
    double lastInsPos_ = 0;  ///< The z of the last car moved ahead; arrows lie beyond it.
    double arrowZ_ = 0;
    Lane arrowLane_ = Lane::Left;

    bool shooting_ = false;
    int CurGunType = 1;  ///< The chosen one of `Guns`, counted from 1.
    double gunRate_ = kGunRate;
    Ref<Object> firingGun_;

    Ref<Object> photonInstantiator_;
    bool isAbleToMakeArrows_ = false;
    bool canStartRaceNow_ = false;
};

}  // namespace vandrell
