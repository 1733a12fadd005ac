#pragma once

#include "platform/audio/audio_source.h"
#include "platform/render/particles.h"
#include "platform/scene/behaviour.h"
#include "world/cooldown.h"

namespace vandrell {

/// Units a second, of bullets and rockets alike.
inline constexpr double kShotSpeed = 400;

/// A gun mount, which fires along its own +z while it is told to. Its object needs an AudioSource.
class GunControl final : public Behaviour {
public:
    Template Bullet;
    Template Rocket;
    SoundRef RocketLaunch;
    Ref<ParticleEmitter> MyParticles;  ///< The muzzle flash; optional.
    SoundRef BulletSound;
    /// On a car each bullet plays BulletSound. On a helicopter the source's own clip runs instead.
    bool IsCrimeFighting = false;

    const Operations& Answers() const override;
    void OnStep() override;

protected:
    void OnCreate() override;

private:
    void StartShooting(double interval);
    void StartShootingRocket(double interval);
    void StopShooting();
    void Fire(const Template& shot, const Vec3& offset);

    Ref<AudioSource> audio_;
    bool shoot_ = false;
    bool shootRocket_ = false;
    double fireRate_ = 0.5;
    Cooldown reload_;
};

/// Flies along its own +z. Its object needs a swept Body, or it would skip over its target.
class BulletControl final : public Behaviour {
public:
    void OnStep() override;

protected:
    void OnCreate() override;
};

/// Flies along its own +z by its Body, and explodes on the first thing it touches.
class RocketControl final : public Behaviour {
public:
    Template explosionPrefab;

    void OnContact(const Contact& contact) override;

protected:
    void OnCreate() override;

private:
    bool hitsomething_ = false;
};

}  // namespace vandrell
