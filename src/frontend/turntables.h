#pragma once

#include "platform/scene/behaviour.h"

// Things that turn by themselves on the front-end screens.
namespace vandrell {

/// Lights the blue and the red half of a light bar in turn.
class ShowroomLights {
public:
    Ref<Object> bluelight, redlight;
    double fireRate2 = 0.7;  ///< Seconds between swaps.

    void SwapWhenDue(double now);

private:
    double nextFire2 = 0;
    bool blueIsNext_ = true;
};

/// A car's turntable.
class MenuTruckRotate final : public Behaviour {
public:
    ShowroomLights lights;
    Vec3 RotationAxe = kAxisZ;  ///< In the object's own frame.
    bool IsPolice = false;      ///< Whether it has lights to flash.

    const Operations& Answers() const override;
    void OnFrame() override;

private:
    void OnEnable() override { myrot = Owner().Rotation(); }

    Quat myrot = kNoRotation;
};

/// A motorbike's or a boat's turntable.
class MenuBikeRotate final : public Behaviour {
public:
    ShowroomLights lights;

    const Operations& Answers() const override;
    void OnStart() override { myrot = Owner().Rotation(); }
    void OnFrame() override;

private:
    Quat myrot = kNoRotation;
};

/// A helicopter's turntable.
class MenuHeliRotate final : public Behaviour {
public:
    ShowroomLights lights;

    void OnFrame() override;
};

/// Spins about its own z, clockwise for a sprite.
class CoinMenuControl final : public Behaviour {
public:
    void OnFrame() override;
};

/// Spins about its own y.
class PickupMenuControl final : public Behaviour {
public:
    void OnFrame() override;
};

}  // namespace vandrell
