/*
 * Equips an object that already has its model as a player's vehicle, by filling the rig that its
 * behaviour works with. FitPlayer does what needs only the object: collider, body, lights,
 * effects, sounds and the templates to spawn from. Connect is separate because it needs the level
 * and the camera, and puts the HUD and the siren in the same rig. What differs between vehicles
 * comes in through the model and the style.
 */
#include "scenes/levels/player.h"

#include "core/layers.h"
#include "core/tags.h"
#include "platform/physics/body.h"
#include "scenes/levels/hud.h"
#include "scenes/levels/items.h"
#include "scenes/levels/stage.h"

namespace vandrell {
namespace {

using art::Effect;
using art::Sfx;

// 300 times the mass of a parked car, which is therefore shoved aside at little cost in speed.
constexpr double kMass = 3000;  // kg

// Emitters are children of the player, so that their particles set off at its speed.
void FitEffects(Object& player, VehicleRig& rig, const art::VehicleModel& model,
                const PlayerStyle& style) {
    // A model must have two exhausts, even if they are in the same place: at() throws when one is
    // absent.
    const Vec3 left = model.exhausts.at(0), right = model.exhausts.at(1);
    rig.turbo1 = art::AddTurboFlame(player, left, style.flameSize);
    rig.turbo2 = art::AddTurboFlame(player, right, style.flameSize);
    rig.accelerationfire = art::AddEffect(player, Effect::BoostBurst, left);
    // A child of the first burst, which already stands at the left exhaust, so its offset is the
    // difference. With exhausts at x = -0.5 and 0.5 it would be 1. The rig needs to know only the
    // first.
    art::AddEffect(rig.accelerationfire->Owner(), Effect::BoostBurst, right - left);
    rig.groundDustEffect = art::AddEffect(player, style.laneChange, {0, 0, left.z - 1}).Owner();
    rig.BamEffect = art::AddEffect(player, Effect::ImpactFlash);
    rig.Sparkles01 = art::AddEffect(player, Effect::Sparks);
    rig.Sparkles02 = art::AddEffect(player, Effect::Debris);
    rig.collisionsmoke = art::AddEffect(player, Effect::Smoke);
    rig.collisionglass = art::AddEffect(player, style.shards);
}

void FitSounds(VehicleRig& rig) {
    rig.carskid = art::Sound(Sfx::Skid);
    rig.accelerationexplode = art::Sound(Sfx::Boost);
    rig.click = art::Sound(Sfx::Click);
    rig.CoinSound = art::Sound(Sfx::Coin);
    rig.PickUpSound = art::Sound(Sfx::PickUp);
    rig.carexplode = art::Sound(Sfx::Explosion);
    rig.carburning = art::Sound(Sfx::Burning);
    rig.FinishFireWorksSND = art::Sound(Sfx::EndSting);
    rig.scorecount = art::Sound(Sfx::TallyTick);
    rig.policechatter = art::RadioChatter();
}

}  // namespace

Body& FitPlayer(Object& player, VehicleRig& rig, const art::VehicleModel& model,
                const PlayerStyle& style) {
    player.tag = tag::Player;
    player.layer = layer::Player;
    AddLoop(player, style.engine).autoplay = true;
    AddBox(player, model.box, LayerMask::AllBut(layer::Ground, layer::Shot, layer::Debris));
    auto& body = player.Add<Body>();
    body.mass = kMass;
    // Off unless the caller turns it on through the returned body, as FitCar does.
    body.useGravity = false;
    body.frozenRotation = kFreezeAll;

    // A civilian car has no lights to switch.
    rig.bluelight = model.blueLight ? *model.blueLight : player.AddChild("BlueLight");
    // An empty child takes the place of a light the model lacks, so the rig has an object to
    // switch either way.
    rig.redlight = model.redLight ? *model.redLight : player.AddChild("RedLight");
    rig.shader1 = model.normal;
    rig.shader2 = model.seeThrough;
    FitEffects(player, rig, model, style);
    FitSounds(rig);
    rig.Coins = BuildCoin;
    rig.PickUpYield = BuildYieldPickup;
    rig.PickUpInvisible = BuildInvisiblePickup;
    rig.Points3D = BuildPoints;
    rig.carfire = BuildFire;
    return body;
}

// An object of its own, not a child of the player. Unlike the engine it is not set to autoplay, so
// it is silent until started.
Object& AddSiren(World& world) {
    return AddLoop(world.Create("Siren"), Sfx::Siren).Owner();
}

AudioSource& AddOneShotSource(World& world) {
    return world.Create("SeparateAudio").Add<AudioSource>();
}

void Connect(Object& player, VehicleRig& rig, const Level& level, Object& camera) {
    World& world = player.TheWorld();
    rig.camera1 = camera;
    rig.CarNGUI = AddHud(world, level, player, camera).Owner();
    rig.sirensnd = AddSiren(world);
}

}  // namespace vandrell
