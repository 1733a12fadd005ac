#pragma once

#include <optional>
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace vandrell {

struct Range {
    float low = 0, high = 0;
};

/// How an emitter's particles are born, move and look.
struct ParticleLook {
    TextureRef texture;  ///< A soft round dot when not set.
    Blend blend = Blend::SeeThrough;
    int burst = 10;       ///< Particles in one Emit().
    float rate = 0;       ///< Particles a second while `emitting`.
    float perUnit = 0;    ///< And this many for each unit that the emitter travels.
    Range life{0.5f, 1};  ///< Seconds.
    Range size{0.5f, 1};  ///< Units across at birth.
    float growth = 1;     ///< Size at death over size at birth.
    Color born;  ///< An alpha above 1 keeps them solid, and brighter, until it has faded to 1.
    Color dying = Rgb(0xffffff, 0);
    float fadeIn = 0;   ///< Share of their life over which they appear.
    Vec3f area{0};      ///< Half extents of the box they are born in, in the emitter's frame.
    Vec3f velocity{0};  ///< Units/s in the emitter's frame.
    Vec3f scatter{0};   ///< The most that is randomly added to it along each axis.
    float inherit = 0;  ///< Share of the emitter's own velocity that they are born with.
    float keepUp = 0;   ///< Share of the camera's pace along z that they keep, to stay in view.
    float gravity = 0;  ///< Units/s² downward.
    float drag = 0;     ///< Share of the velocity lost per second.
    float spin = 0;     ///< The most degrees a second, either way.
    float stretch = 0;  ///< Drawn as a streak this many seconds of its motion long.
    float holdsSizeFrom = 0;  ///< A burst farther than this from the camera is larger, to be seen.
    bool lit = false;  ///< They take the colour of the daylight (smoke, foam) instead of shining.
    bool attached = false;  ///< They move with the emitter instead of staying in the world.
    bool flat = false;      ///< They lie level (foam, ripples) instead of facing the camera.
};

struct Particle {
    Vec3 position;   ///< In the world, or in the emitter's frame when attached.
    Vec3f velocity;  ///< Its own, on which gravity and drag act.
    Vec3f carried;   ///< What it took from the emitter; it keeps this.
    float age, life, size, angle, spin;
};

/// The velocity of something that may be moved by any means, from where it is in each frame.
class Speedometer {
public:
    /// A jump leaves the velocity as it was.
    void Note(const Vec3& position, double seconds);
    const Vec3& Velocity() const { return velocity_; }

private:
    std::optional<Vec3> last_;
    Vec3 velocity_{0};
};

class ParticleEmitter final : public Component {
public:
    ParticleLook look;
    /// Continuous emission at `look.rate`.
    bool emitting = false;
    /// One burst as soon as it is created, as an explosion wants.
    bool burstOnCreate = false;

    /// One burst, from this emitter and from every emitter on an object below it.
    void Emit();
    /// That many particles from this emitter alone.
    void Emit(int count);
    const std::vector<Particle>& Particles() const { return particles_; }
    /// Game seconds by which the particles last moved, for drawing between two frames.
    double LastAdvance() const { return lastAdvance_; }
    Vec3f VelocityOf(const Particle& particle) const {
        return particle.velocity + particle.carried + drift_;
    }

private:
    friend class ParticleMotion;
    void OnCreate() override;
    void OnDisable() override;
    void Advance(double seconds);
    Particle& Bear(const Pose& pose);

    std::vector<Particle> particles_;
    std::size_t settled_ = 0;  ///< The rest were born in this frame and do not move in it.
    double owed_ = 0;
    double lastAdvance_ = 0;
    Vec3f drift_{0};
    Speedometer motion_;
};

/// Moves every emitter's particles, whether or not they are drawn.
class ParticleMotion final : public Service {
public:
    explicit ParticleMotion(World& world) : world_(world) {}
    void Advance(double seconds) override;
    const Vec3& CameraVelocity() const { return camera_.Velocity(); }

private:
    World& world_;
    Speedometer camera_;
};

}  // namespace vandrell
