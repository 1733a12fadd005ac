#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

namespace vandrell {

class MeshRenderer;
class ParticleEmitter;

/// What a level scene hands to any of the four player vehicles. The vehicle's own object must also
/// carry a Body, a Collider and an AudioSource for the engine.
struct VehicleRig {
    Ref<Object> camera1;
    Ref<Object> CarNGUI;   ///< The HUD. Its sound source plays the level's music.
    Ref<Object> sirensnd;  ///< Its sound source plays the siren.
    /// Plays the one-shots. Without one they go to the engine's source.
    Ref<AudioSource> SeparateAudio;

    Ref<Object> bluelight, redlight;
    Ref<MeshRenderer> turbo1, turbo2;  ///< Exhaust flames, shown during a chase.
    Ref<Object> shader1, shader2;      ///< The normal and the see-through look.

    Ref<Object> groundDustEffect;  ///< Holds an emitter that puffs at each lane change.
    Ref<ParticleEmitter> accelerationfire;
    bool flying = false;  ///< Off the ground: accelerationfire keeps bursting.
    // These are moved to each impact.
    Ref<ParticleEmitter> BamEffect, Sparkles01, Sparkles02, collisionsmoke, collisionglass;

    SoundRef carskid, accelerationexplode, click, CoinSound, PickUpSound;
    SoundRef carexplode, carburning, FinishFireWorksSND, scorecount;
    std::vector<SoundRef> policechatter;  ///< Entries 1 to 8 are the radio calls.

    Template CarTemplate, Bus, Truck;
    Vec3 CarPos{0};  ///< New traffic is created at its height.
    Template Coins, PickUpYield, PickUpInvisible;
    Template Points3D;  ///< A Text3D that rises and removes itself.
    Template carfire;
};

}  // namespace vandrell
