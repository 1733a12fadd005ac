#pragma once

#include <vector>

#include "platform/render/image.h"
#include "pursuit/run.h"

namespace vandrell {

/// The player's boat, which also runs its level. Only the chased vessel may be rammed.
class Boat final : public Behaviour {
public:
    static inline int Cash = 0;
    static inline int carsleft = 0;

    VehicleRig rig;
    double cogY = 0;  ///< Height of the centre of mass.
    Ref<MeshRenderer> carbody;
    std::vector<TextureRef> MyMaterial;  ///< The hull's skin, by model.
    SoundRef carengine, EngineStartChasing, EngineWhileChasing, EngineEndChasing, WaterBigSplash;

    Vec3 Target() const { return Owner().Position(); }
    const Run& TheRun() const { return run_; }

    const Operations& Answers() const override;

private:
    void OnCreate() override { run_.Create(); }
    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;
    void OnContact(const Contact& contact) override;
    void OnTrigger(Object& other) override;

    Sequence NextCar();
    bool LoseIfChased(const Ref<Object>& gone);
    void PlayEngine(const SoundRef& clip);
    void Splash();
    Sequence SmashSuspect(Ref<Object> suspect, bool byContact);
    Sequence CrashInto(ImpactStyle style, Ref<Object> other);
    void Detonate();
    void EndGameAfterWinning();
    Sequence Stop(Ref<AudioSource> bangOn);

    Run run_{*this, rig, kBoatRules, {Cash, carsleft}};
    double speed_ = 0;  ///< What it works up to, units/s.
};

}  // namespace vandrell
