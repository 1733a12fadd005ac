#pragma once

#include "platform/audio/audio_source.h"

// Every sound is synthesised on first use and kept. Each is already at its level in the mix, so a
// source needs no gain of its own.
namespace vandrell::art {

enum class Sfx {
    // Loops.
    MenuTune,
    ChaseTune,
    Ambience,
    CarEngine,
    BikeEngine,
    BoatEngine,
    BoatEngineChasing,
    Rotor,
    Siren,
    Burning,
    GunLoop,

    // Driving.
    Boost,
    Skid,
    Spray,  ///< In place of a skid, on the water and in the air.
    EngineStart,
    RevUp,
    RevDown,
    Whoosh,
    SlowDown,

    // Impacts and weapons.
    CrashBig,
    CrashSmall,
    Explosion,
    Glass,
    Splash,
    GunShot,
    RocketLaunch,
    WeaponChange,

    // Rewards and screens.
    Coin,
    PickUp,
    Points,
    Purchase,
    Stars,
    EndSting,
    TallyTick,
    Click,
    WrongClick,
    CameraZoom,
    Doorbell,
};
inline constexpr Sfx kFirstOneShot = Sfx::Boost;
inline constexpr int kSfxCount = static_cast<int>(Sfx::Doorbell) + 1;

SoundRef Sound(Sfx which);

/// Nine calls on the police radio, each a little under four seconds.
const std::vector<SoundRef>& RadioChatter();

}  // namespace vandrell::art
