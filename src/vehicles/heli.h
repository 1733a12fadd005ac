#pragma once

#include <array>

#include "core/progress.h"
#include "pursuit/run.h"

namespace vandrell {

class Animator;

/// The player's helicopter, which also runs its level. Two guns shoot the suspect down by
/// themselves, along the helicopter's own lane; traffic is harmless, cranes are not.
class Heli final : public Behaviour {
public:
    static inline int Cash = 0;
    static inline int carsleft = 0;

    /// Entries 9 and 10 of its `policechatter` are the bought models' engine and skid.
    VehicleRig rig;
    double cogY = 0;  ///< Height of the centre of mass.
    std::array<Ref<Object>, 2> Guns;
    Template CraneLeft, CraneRight;

    Ref<Object> Heli01;           ///< The free model, which the scene holds.
    Ref<Animator> helianimation;  ///< Its rotor.
    Ref<Object> clone;            ///< The model in use: Heli01, until a bought one replaces it.
    /// The bought models, Heli02 to Heli07, and where each is mounted.
    std::array<Template, kHeliModels - 1> Helis;
    std::array<Ref<Object>, kHeliModels - 1> HeliMounts;

    Vec3 Target() const { return Owner().Position(); }
    const Run& TheRun() const { return run_; }

    const Operations& Answers() const override;

private:
    void OnCreate() override { run_.Create(); }
    void OnStart() override;
    void OnFrame() override { run_.Frame(); }
    void OnStep() override;
    void OnContact(const Contact& contact) override;
    void OnTrigger(Object& other) override;

    void LoadModel();
    void ShowInvisible(bool invisible);
    void MakeCranes();
    void WorkGuns();
    void StopGuns();
    Sequence NextCar();
    void MakeNew(Ref<Object> wreck);
    bool LoseIfChased(const Ref<Object>& gone);
    Sequence HitCrane(Ref<Object> crane);
    void Detonate();
    void EndGameAfterWinning();
    Sequence Finish(bool crashed);

    Run run_{*this, rig, kHeliRules, {Cash, carsleft}, [this](bool on) { ShowInvisible(on); }};
    int mycars_ = 0;
    bool startShooting_ = false;
};

/// Holds what a helicopter leaves on the ground below it, its shadow and its rotor wash, at the
/// ground's height, also while it falls.
class OnTheGround final : public Behaviour {
public:
    double height = 0;  ///< World y.

private:
    void OnStart() override { Owner().SetY(height); }
    void OnLateFrame() override { Owner().SetY(height); }
};

/// Keeps the rotor of a bought helicopter model turning.
class HeliPropRotation final : public Behaviour {
    void OnCreate() override;
};

/// A helicopter model's two looks, and its exhaust fires.
class HeliTexureControl final : public Behaviour {
public:
    std::array<Ref<Object>, 2> MyMaterial;  ///< Normal, invisible.
    std::vector<Ref<Object>> MyFire;
    bool HaveFire = false;

    const Operations& Answers() const override;

private:
    void Show(bool invisible);
    void DisableFire();
};

}  // namespace vandrell
