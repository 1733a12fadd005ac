#pragma once

#include "art/effects/effects.h"
#include "art/sound/sounds.h"
#include "art/vehicles/model.h"
#include "core/levels.h"
#include "pursuit/rig.h"

// What all four player vehicles are built from.
namespace vandrell {

class Body;

/// Where the vehicles' effects and sounds differ.
struct PlayerStyle {
    art::Sfx engine = art::Sfx::CarEngine;
    art::Effect laneChange = art::Effect::Dust;
    art::Effect shards = art::Effect::Glass;
    double flameSize = 1;
};

/// Makes the player of an object that already has its model: the tag, the body and its collider,
/// the engine's sound, and all of `rig` but the traffic templates and what Connect() sets. The
/// body does not turn, and does not touch the ground unless the caller lets it.
Body& FitPlayer(Object& player, VehicleRig& rig, const art::VehicleModel& model,
                const PlayerStyle& style = {});

Object& AddSiren(World& world);
/// For a rig's SeparateAudio.
AudioSource& AddOneShotSource(World& world);
/// Adds the level's HUD and the siren, and introduces them and the camera to the player.
void Connect(Object& player, VehicleRig& rig, const Level& level, Object& camera);

}  // namespace vandrell
