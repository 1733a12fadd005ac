/*
 * Bears, moves and removes particles on the processor. Once a frame ParticleMotion measures the
 * camera's velocity and then advances each live emitter, which moves its older particles, adds
 * continuous births and drops the expired. Bursts may come between frames; `settled_` marks where
 * the older particles end, so new ones wait for the next frame.
 */
#include "platform/render/particles.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr double kFastestMotion = 600;  // units/s; anything faster was put there
constexpr std::size_t kMostParticles = 1000;

Vec3 Within(const Vec3f& extents, Random& chance) {
    return Vec3(extents) * Vec3{chance.Real(-1, 1), chance.Real(-1, 1), chance.Real(-1, 1)};
}

/// Within the ellipsoid, so that a burst is round and not a cube.
Vec3 WithinRound(const Vec3f& radii, Random& chance) {
    const Vec3 draw = Within(Vec3f(1), chance);
    // Draws outside the unit ball are pulled onto its surface: the corner (1, 1, 1) is divided by
    // 1.73.
    return Vec3(radii) * draw / std::max(1.0, glm::length(draw));
}

void Move(Particle& particle, const ParticleLook& look, const Vec3f& drift, float seconds) {
    particle.velocity.y -= look.gravity * seconds;
    // Clamped so that a long step stops a particle and does not turn it round: drag 2 over 0.6 s
    // would give -0.2.
    particle.velocity *= std::max(0.f, 1 - look.drag * seconds);
    particle.position += Vec3((particle.velocity + particle.carried + drift) * seconds);
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
}

}  // namespace

void Speedometer::Note(const Vec3& position, double seconds) {
    if (last_ && seconds > 0) {
        const Vec3 measured = (position - *last_) / seconds;
        // 20 units in 1/60 s would be 1200 units/s, so the old velocity stays. The new position is
        // still noted, or the next frame would measure the jump again.
        if (glm::length(measured) < kFastestMotion) velocity_ = measured;
    }
    last_ = position;
}

void ParticleEmitter::OnCreate() {
    if (burstOnCreate) Emit(look.burst);
}

void ParticleEmitter::OnDisable() {
    particles_.clear();
    settled_ = 0;
    // Forgets the last position too, so that being enabled elsewhere is not measured as motion.
    motion_ = {};
}

void ParticleEmitter::Emit() {
    for (const auto& emitter : Owner().GetInTree<ParticleEmitter>()) {
        emitter->Emit(emitter->look.burst);
    }
}

void ParticleEmitter::Emit(int count) {
    if (!Owner().IsActive()) return;
    const Pose pose = Owner().WorldPose();
    const Camera* camera = look.holdsSizeFrom > 0 ? MainCamera(TheWorld()) : nullptr;
    const float scale = camera ? HeldSize(glm::distance(camera->Owner().Position(), pose.position),
                                          look.holdsSizeFrom)
                               : 1;
    for (; count > 0 && particles_.size() < kMostParticles; --count) {
        // The reference holds only until the next birth, which may move the vector's storage.
        Particle& particle = Bear(pose);
        particle.size *= scale;
        // Speed grows with size, so a far burst keeps its proportions.
        particle.velocity *= scale;
    }
}

Particle& ParticleEmitter::Bear(const Pose& pose) {
    Random& chance = TheWorld().DecorChance();
    Vec3 position = Within(look.area, chance);
    Vec3 velocity = Vec3(look.velocity) + WithinRound(look.scatter, chance);
    Vec3 carried{0};
    if (!look.attached) {
        position = pose.position + pose.rotation * position;
        velocity = pose.rotation * velocity;
        carried = motion_.Velocity() * double{look.inherit};
    }
    return particles_.emplace_back(Particle{
        .position = position,
        .velocity = velocity,
        .carried = carried,
        .age = 0,
        .life = chance.Float(look.life.low, look.life.high),
        .size = chance.Float(look.size.low, look.size.high),
        .angle = look.spin > 0 ? chance.Float(0, 360) : 0,
        .spin = chance.Float(-look.spin, look.spin),
    });
}

void ParticleEmitter::Advance(double seconds) {
    lastAdvance_ = seconds;
    const Pose pose = Owner().WorldPose();
    motion_.Note(pose.position, seconds);
    drift_.z = look.attached ? 0 : Use<ParticleMotion>().CameraVelocity().z * look.keepUp;
    for (std::size_t i = 0; i < settled_; ++i) {
        Move(particles_[i], look, drift_, static_cast<float>(seconds));
    }

    // Births are spread along the frame's path, or a fast emitter would leave a dotted line.
    const double rate = look.rate + look.perUnit * glm::length(motion_.Velocity());
    // The fraction below 1 carries over to the next frame. At rate 120 a frame of 1/60 s owes 2:
    // one born 1/120 s ago, one now.
    owed_ = emitting ? owed_ + rate * seconds : 0;
    for (; owed_ >= 1; --owed_) {
        // A full emitter still pays off what it owes, so no backlog bursts out once there is room.
        if (particles_.size() >= kMostParticles) continue;
        const double ago = (owed_ - 1) / rate;
        Pose then = pose;
        then.position -= motion_.Velocity() * ago;
        Move(Bear(then), look, drift_, static_cast<float>(ago));
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.life; });
    settled_ = particles_.size();
}

void ParticleMotion::Advance(double seconds) {
    // Measured first, since the emitters read this velocity for their drift.
    if (const Camera* camera = MainCamera(world_))
        camera_.Note(camera->Owner().Position(), seconds);
    world_.ForEachLive<ParticleEmitter>(
        [&](ParticleEmitter& emitter) { emitter.Advance(seconds); });
}

}  // namespace vandrell
