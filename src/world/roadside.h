#pragma once

#include <vector>

#include "platform/render/particles.h"
#include "world/damage.h"
#include "world/road_rules.h"

// Things that can be crashed into but do not drive.
namespace vandrell {

/// A parked car. The first ram dents it and pays; it never moves.
class CarDamageAband final : public Behaviour {
public:
    Deformer dent;
    SoundRef crashbig;                ///< The first ram.
    SoundRef crashsmall;              ///< Later rams.
    Ref<ParticleEmitter> glassbreak;  ///< Optional.
    Template Points3D;

    void OnStart() override;
    void OnContact(const Contact& contact) override;

private:
    void Crash(const SoundRef& sound);

    Ref<Object> player_;
    int myweight_ = kUsualRamWeight;
    Cooldown crashSound_;
    bool GivenPoints = false;
};

/// Stands on a random side of the road, draws another each time the player has passed it, and is
/// thrown aside when rammed. Something else has to carry it ahead again.
class Obstacle {
public:
    Damage damage;

    /// `offset` is from the middle of the road.
    Obstacle(Behaviour& behaviour, double offset)
        : damage(behaviour), behaviour_(behaviour), offset_(offset) {}

    void Start();
    void Step();
    void Touched(const Contact& contact);

private:
    Behaviour& behaviour_;
    double offset_;
    PlayerVehicle player_;
    Lane side_ = Lane::Right;
    bool changedposition_ = false;
};

/// An obstacle at the roadside.
class ObstacleDamageCarCase final : public Behaviour {
public:
    Obstacle obstacle{*this, kRoadside};

    const Operations& Answers() const override;
    void OnStart() override { obstacle.Start(); }
    void OnStep() override { obstacle.Step(); }
    void OnContact(const Contact& contact) override { obstacle.Touched(contact); }
};

/// An obstacle in a lane.
class ObstacleDamageWheel final : public Behaviour {
public:
    Obstacle obstacle{*this, kRoadLane};

    const Operations& Answers() const override;
    void OnStart() override { obstacle.Start(); }
    void OnStep() override { obstacle.Step(); }
    void OnContact(const Contact& contact) override { obstacle.Touched(contact); }
};

/// Spins wheels about their own x axes.
class WheelsRotate final : public Behaviour {
public:
    std::vector<Ref<Object>> MyWheels;
    double speed = 0;  ///< Degrees a second.

    void OnFrame() override;
};

}  // namespace vandrell
