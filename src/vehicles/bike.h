#pragma once

#include <optional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/render/image.h"
#include "pursuit/run.h"

namespace vandrell {

/// The player's motorbike, which also runs its level. It makes one suspect for each chase, and
/// between chases its rider earns cash with tricks. Traffic is harmless, obstacles are not.
class Bike final : public Behaviour {
public:
    static inline int Cash = 0;
    static inline int carsleft = 0;
    static constexpr int kInvisibleSkin = 5;

    /// Entry 9 of its `policechatter` is the engine once the rider is off.
    VehicleRig rig;
    double cogY = 0;  ///< Height of the centre of mass.
    Ref<MeshRenderer> carbody;
    std::vector<TextureRef> MyMaterial;  ///< A skin for each model, then the invisible one.
    Ref<Animator> helianimation;         ///< Moves the rider and the bike.
    Ref<Object> BikeMount;               ///< Where it burns after a crash.
    Template BadGuy, ObstacleLeft;
    SoundRef StartEngine;

    Vec3 Target() const { return Owner().Position(); }
    const Run& TheRun() const { return run_; }

    const Operations& Answers() const override;

private:
    /// A trick from the press that raises it until the rider is back in the saddle.
    struct Stunt {
        int trick = 0;
        bool held = true;  ///< False once it is coming down.
    };

    // bike.cpp
    void OnCreate() override { run_.Create(); }
    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;
    Sequence Mount();
    void Steer(Lane lane);
    void Animate(std::string_view clip, Wrap wrap, double speed);
    void WearSkin(bool invisible);
    void MakeNewObstacle();

    // bike_chase.cpp
    void OnContact(const Contact& contact) override;
    void OnTrigger(Object& other) override;
    Sequence NextCar();
    void GotAway();
    Sequence SmashSuspect(Ref<Object> suspect, bool byContact);
    Sequence CrashInto(Ref<Object> obstacle);
    void Detonate();
    void EndGameAfterWinning();
    Sequence Finish(bool crashed);

    // bike_tricks.cpp
    void PressTrick(int trick);
    Sequence RaiseTrick(int trick);
    Sequence LowerTrick(int trick);
    Sequence PlayDownClip(int trick);
    Sequence DropTricks();
    void CountTrickSeconds();
    void ShowTrickButtons(bool shown);

    Run run_{*this, rig, kBikeRules, {Cash, carsleft}, [this](bool on) { WearSkin(on); }};
    int mycars_ = 0;
    bool startNow_ = false;  ///< The rider has mounted.
    std::optional<Stunt> stunt_;
    int trickSeconds_ = 0;
    double nextTrickSecond_ = 0;
};

/// How fast the looping clips of riding play.
inline constexpr double kRidingClipSpeed = 5;

}  // namespace vandrell
