#pragma once

#include <optional>
#include <vector>

#include "core/lanes.h"
#include "platform/audio/audio_source.h"
#include "world/cooldown.h"
#include "world/deformer.h"

namespace vandrell {

/// Game seconds between two crash sounds of one object.
inline constexpr double kCrashSoundGap = 2;
/// Game seconds that most wrecks lie about.
inline constexpr double kWreckLifetime = 5;

/// How one kind of thing is knocked off the road.
struct KnockStyle {
    bool keepsHeight = false;
    /// Upward speed of the throw, units/s. Without one the velocity is left to the collision.
    std::optional<double> lift = 2;
    bool dents = true;
    /// The wreck can be driven through.
    bool turnsTrigger = false;
    /// Game seconds from the first knock to its removal; without any it stays.
    std::optional<double> lifetime = kWreckLifetime;
};

/// What a hard contact does to a vehicle or an obstacle: the throw, the sound, the dent and the
/// lost wheels. Its behaviour's object needs a Body, a Collider and an AudioSource.
class Damage {
public:
    Deformer dent;
    SoundRef crashbig;
    SoundRef fireburning;
    /// They fly off at the first knock, each with whatever hangs on it.
    std::vector<Ref<Object>> MyWheels;

    explicit Damage(Behaviour& behaviour) : behaviour_(behaviour) {}

    /// When the level starts.
    void Prepare() { dent.Prepare(behaviour_.Owner()); }
    /// Throws it off the road on its lane's side and dents it. Each later knock does so again.
    void DamageCar(const KnockStyle& style, Lane lane, const Contact& contact);
    /// The same without a dent, for a vehicle that drove into its trigger. Only the first counts.
    void KnockThrough(const KnockStyle& style, Lane lane, const Object& rammer);
    /// Readies the burning sound.
    void Burn() const;
    bool IsSmashed() const { return smashed_; }

    /// As a trigger it is driven through.
    void SetTrigger(bool trigger) const;
    void Silence() const;
    /// Silences it and switches its behaviour off, at the end of a run.
    void Halt() const;

private:
    void Throw(const KnockStyle& style, Lane lane);
    void BecomeWreck(const KnockStyle& style, const Object* rammer);

    Behaviour& behaviour_;
    Cooldown crashSound_;
    bool smashed_ = false;
};

}  // namespace vandrell
