#pragma once

#include "art/sound/synth.h"

// The raw sounds, at any level. sounds.cpp names them and sets their place in the mix.
namespace vandrell::art::synth {

// machines.cpp
Samples CarEngine();
Samples BikeEngine();
Samples BoatEngine();
Samples BoatEngineChasing();
Samples EngineStart();
Samples RevUp();
Samples RevDown();
Samples Rotor();
Samples Siren();
Samples Boost();
Samples Skid();
Samples Spray();
Samples Whoosh();
Samples SlowDown();
Samples Ambience();

// impacts.cpp
Samples CrashBig();
Samples CrashSmall();
Samples Explosion();
Samples Glass();
Samples Splash();
Samples Burning();
Samples GunShot();
Samples GunLoop();
Samples RocketLaunch();
Samples WeaponChange();
Samples Click();
Samples CameraZoom();

// music.cpp
Samples MenuTune();
Samples ChaseTune();
Samples Coin();
Samples PickUp();
Samples Points();
Samples Purchase();
Samples Stars();
Samples EndSting();
Samples TallyTick();
Samples WrongClick();
Samples Doorbell();

// radio.cpp
Samples RadioCall(int seed);

}  // namespace vandrell::art::synth
