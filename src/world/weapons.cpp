/*
 * Turns orders to fire into shots and flies them. Messages set a flag and an interval on the gun,
 * and OnStep then spawns a bullet or a rocket whenever the cooldown allows. From there each shot
 * flies by itself and sees to its own removal.
 */
#include "world/weapons.h"

#include "core/messages.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// At 400 units a second, a shot that meets nothing gets 4000 units far.
constexpr double kShotLifetime = 10;
constexpr double kRocketAfterlife = 0.3;
constexpr double kRocketClearance = 3;
// Less the interval: a faster gun sounds higher.
constexpr double kBulletPitch = 1.4;
constexpr double kRocketPitch = 1.7;

}  // namespace

const Operations& GunControl::Answers() const {
    static const Operations table{
        On(msg::StartShootingEvery, &GunControl::StartShooting),
        On(msg::StartShootingRocket, &GunControl::StartShootingRocket),
        On(msg::StopShooting, &GunControl::StopShooting),
    };
    return table;
}

void GunControl::OnCreate() {
    audio_ = Owner().Get<AudioSource>();
}

void GunControl::StartShooting(double interval) {
    fireRate_ = interval;
    audio_->pitch = kBulletPitch - interval;
    shoot_ = true;
    if (!IsCrimeFighting) audio_->Play();
}

void GunControl::StartShootingRocket(double interval) {
    fireRate_ = interval;
    audio_->pitch = kRocketPitch - interval;
    shootRocket_ = true;
}

void GunControl::StopShooting() {
    shoot_ = shootRocket_ = false;
    if (!IsCrimeFighting) audio_->Stop();
}

void GunControl::OnStep() {
    // The cooldown is asked only while an order to fire stands.
    if (!(shoot_ || shootRocket_) || !reload_.Take(Now(), fireRate_)) return;
    // While both orders stand, bullets take every turn and no rocket is fired.
    if (shoot_) {
        if (IsCrimeFighting) audio_->PlayOnce(BulletSound);
        Fire(Bullet, Vec3(0));
    } else {
        audio_->PlayOnce(RocketLaunch);
        // The offset runs along the z axis itself, whichever way the mount points.
        Fire(Rocket, kAxisZ * (IsCrimeFighting ? kRocketClearance : -kRocketClearance));
    }
}

void GunControl::Fire(const Template& shot, const Vec3& offset) {
    TheWorld().Spawn(shot, Owner().Position() + offset, Owner().Rotation());
    if (MyParticles) MyParticles->Emit(1);
}

void BulletControl::OnCreate() {
    Owner().DestroyAfter(kShotLifetime);
}

void BulletControl::OnStep() {
    // At 60 steps a second this is about 6.7 units a step.
    Owner().Move(Owner().Forward() * (kShotSpeed * DeltaTime()));
}

void RocketControl::OnCreate() {
    Ref(Owner().Get<Body>())->velocity = Owner().Forward() * kShotSpeed;
    Owner().DestroyAfter(kShotLifetime);
}

void RocketControl::OnContact(const Contact& contact) {
    // The rocket lives on for 0.3 seconds and may touch more things; only the first contact sets
    // off an explosion.
    if (std::exchange(hitsomething_, true)) return;
    TheWorld().Spawn(explosionPrefab, contact.point, RotationBetween(kAxisY, contact.normal));
    Owner().DestroyAfter(kRocketAfterlife);
}

}  // namespace vandrell
