#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/render/particles.h"
#include "platform/scene/behaviour.h"

// What the player picks up or is paid for. The vehicle decides what a pickup does.
namespace vandrell {

/// Spins about its own z axis, and goes after 10 seconds.
class CoinControl final : public Behaviour {
public:
    void OnFrame() override;

protected:
    void OnCreate() override;
};

/// Spins about its own y axis, and goes after 10 seconds.
class PickupControl final : public Behaviour {
public:
    void OnFrame() override;

protected:
    void OnCreate() override;
};

/// Sets off fireworks when it is crossed. It stands for 10 seconds.
class FinishLineControl final : public Behaviour {
public:
    Ref<ParticleEmitter> FireWorks;

    const Operations& Answers() const override;
    void OnStart() override;
};

/// A pane that pays the vehicle that breaks it. Its object needs an AudioSource.
class GlassBreakControl final : public Behaviour {
public:
    std::vector<Ref<ParticleEmitter>> Emitter;
    Ref<Object> sheet;  ///< The glass itself, whose place the shards take; optional.
    SoundRef glassbreak;
    Template points3d;

    const Operations& Answers() const override;

private:
    void BreakGlass(const Ref<Object>& breaker);

    bool broken_ = false;
};

/// A Text3D that chimes, rises up the screen and vanishes. Its object needs an AudioSource.
class Points3DControl final : public Behaviour {
public:
    SoundRef pointssound;

    void OnFrame() override;

protected:
    void OnCreate() override;
};

/// Lets an amount of dollars rise from an object. `text` is a template with a Text3D.
void FloatAmount(const Template& text, const Object& from, int dollars);

}  // namespace vandrell
