#pragma once

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/behaviour.h"

// Small behaviours that place, colour, move or hold a piece of scenery.
namespace vandrell {

/// Puts a building on a random side of the road, more often the right.
class BuidingLeftOrRight final : public Behaviour {
public:
    void OnStart() override;
};

/// Gives a body one of twelve skins.
class CarGrabTextures final : public Behaviour {
public:
    std::vector<TextureRef> MyMaterial;
    std::vector<Ref<MeshRenderer>> MyBody;

protected:
    void OnCreate() override;
};

/// Holds a scene's car skins.
class CarTextures final : public Behaviour {
public:
    std::vector<TextureRef> MyMaterial;
};

/// Holds a scene's bus skins.
class BussTextures final : public Behaviour {
public:
    std::vector<TextureRef> MyMaterial;
};

/// Gives a bus the first skin of the scene's BussTextures.
class BussGrabTextures final : public Behaviour {
public:
    std::vector<Ref<MeshRenderer>> MyBody;

protected:
    void OnCreate() override;
};

/// Cancels its Body's velocity along those of its own axes whose flag is set.
class ConstrainMotion final : public Behaviour {
public:
    bool xMotion = true, yMotion = true, zMotion = true;

    void OnStep() override;
};

/// A crane across the helicopter's way, which stands for 7 seconds.
class CraneControl final : public Behaviour {
public:
    void OnStart() override;
};

/// Waves the mesh on its own object, and turns it into the wind.
class FlagWave final : public Behaviour {
public:
    double speed = 1;       ///< Radians a second.
    int windDirection = 0;  ///< Degrees about y.
    int globalScale = 20;   ///< Radians of the wave a unit.
    /// Varies `speed` and `globalScale`, so that neighbours do not wave in step.
    bool randomize = false;
    double scaleX = 0.01, scaleY = 0.01, scaleZ = 0.02;  ///< The wave's height along each axis.
    bool waveX = true, waveY = true, waveZ = true;

    void OnStart() override;
    void OnFrame() override;

private:
    void TurnIntoWind(double share);

    std::vector<Vec3f> baseHeight_;
};

/// Pulses the LensFlare on its own object. Two that differ in `startFirst` flash in turn.
class Flare final : public Behaviour {
public:
    double startRange = 10, endRange = 50;  ///< The least and the most brightness.
    int speed = 20;                         ///< Radians a second.
    bool startFirst = true;

    void OnFrame() override;
};

/// Loops one clip from the start of the scene.
class PlaySimpleAnimationClip final : public Behaviour {
public:
    std::string ClipName;
    double speed = 0;
    Ref<Animator> Target;

    void OnStart() override;
};

/// Rides with the player, and plays its AudioSource whenever it passes a house.
class PlayerFootSoundControl final : public Behaviour {
public:
    Ref<Collider> playercollider;

    void OnStart() override;
    void OnTrigger(Object& other) override;
};

/// Scrolls the texture on its own object by one height a second.
class ScrollngFloor final : public Behaviour {
public:
    void OnFrame() override;
};

/// Spins a beacon.
class SirenPoleRotate final : public Behaviour {
public:
    Vec3 Axes = kAxisY;  ///< In its own frame.

    void OnFrame() override;
};

/// Gives a little under each thing that touches it.
class SpringDown final : public Behaviour {
public:
    void OnContact(const Contact& contact) override;
    void OnContactEnd(Object& other) override;
};

}  // namespace vandrell
