/*
 * Describes each effect as a list of particle layers, which is data only: nothing here creates
 * objects or emits. Small functions return a look by value, so an effect can take a shared one and
 * change its own copy, as Explosion does with smoke, fire and sparks. LayersOf picks the list for
 * an effect, and AddEffect scales it and gives every layer an emitter. The order within a list
 * matters, as it runs from back to front.
 */
#include "art/effects/looks.h"

#include "art/effects/sprites.h"

// Fire and sparks are mostly painted rather than added: added light turns white against a day sky.
namespace vandrell::art {
namespace {

constexpr Color kFlameHeart = Rgb(0xffe66a);
// The alpha of 0 makes this a colour to end on: particles that die with it fade out rather than
// vanish.
constexpr Color kFlameTip = Rgb(0xf03c08, 0);

// A single particle whose ranges have equal ends, so that each flash looks the same. It is born at
// 0.6 of `size`, 4.2 for a size of 7, and leaves the rest to growth.
ParticleLook Flash(float size, float life) {
    return {.texture = sprite::Flash(),
            .burst = 1,
            .life = {life, life},
            .size = {size * 0.6f, size * 0.6f},
            .growth = 1.9f,
            .born = Rgb(0xffffff, 1.8f),
            .dying = Rgb(0xffc070, 0),
            .keepUp = 1,
            .spin = 50};
}

// Reach and speed all follow from `size`, so one number makes a larger fire of the same shape. A
// size of 1.5 gives particles of 0.9 to 1.5, an upward speed of 2.25 and a scatter of 7.5.
// Lifetime and drag don't follow it.
ParticleLook Fireball(int count, float size) {
    return {.texture = sprite::Puff(),
            .burst = count,
            .life = {0.3f, 0.55f},
            .size = {size * 0.6f, size},
            .growth = 2,
            .born = Rgb(0xfff07a, 1.8f),
            .dying = Rgb(0xff5a0c, 0),
            .area = Vec3f(size * 0.25f),
            .velocity = {0, size * 1.5f, -4},
            .scatter = Vec3f(size * 5),
            .keepUp = 0.95f,
            .drag = 4,
            .spin = 140};
}

ParticleLook Sparks() {
    return {.texture = sprite::Spark(),
            .burst = 44,
            .life = {0.3f, 0.75f},
            .size = {0.1f, 0.2f},
            .growth = 0.6f,
            .born = Rgb(0xfff6b0, 2.5f),
            .dying = Rgb(0xff6a10, 0),
            .area = {0.5f, 0.3f, 0.3f},
            .velocity = {0, 5, -5},
            .scatter = {26, 13, 10},
            .keepUp = 0.92f,
            .gravity = 22,
            .drag = 1.2f,
            .stretch = 0.055f};
}

// The alpha of `color` is ignored: it is replaced by 3 at birth and 0 at death.
ParticleLook Shards(int count, Range size, Color color) {
    return {.texture = sprite::Shard(),
            .burst = count,
            .life = {0.7f, 1.1f},
            .size = size,
            .born = color.WithAlpha(3),
            .dying = color.WithAlpha(0),
            .area = {0.9f, 0.5f, 0.6f},
            .velocity = {0, 6, -9},
            .scatter = {9, 5, 6},
            .keepUp = 0.84f,
            .gravity = 18,
            .drag = 1,
            .spin = 700};
}

// Only the colour at birth is the caller's. Every smoke thins out to the same pale grey, so the
// dark soot of an explosion ends like ordinary smoke.
ParticleLook Smoke(Color color) {
    return {.texture = sprite::Puff(),
            .burst = 9,
            .life = {0.6f, 1.1f},
            .size = {1.1f, 1.8f},
            .growth = 2.2f,
            .born = color,
            .dying = Rgb(0xb4b4b8, 0),
            .fadeIn = 0.08f,
            .area = {1, 0.4f, 1},
            .velocity = {0, 4, -10},
            .scatter = {8, 2.5f, 4},
            .keepUp = 0.88f,
            .drag = 2,
            .spin = 70,
            .lit = true};
}

// A wide glow at the back, a stream of flame over it and a few pale streaks in front. All three
// are attached, so AddEffect sets their `holdsSizeFrom` to 0.
Layers BoostBurst() {
    return {{.blend = Blend::Additive,
             .burst = 1,
             .life = {0.22f, 0.22f},
             .size = {1.5f, 1.5f},
             .born = Rgb(0xff8a28, 0.9f),
             .dying = kFlameTip,
             .attached = true},
            {.texture = sprite::Puff(),
             .burst = 12,
             .life = {0.14f, 0.3f},
             .size = {0.3f, 0.42f},
             .growth = 0.7f,
             .born = Rgb(0xffc040, 1.6f),
             .dying = kFlameTip,
             .velocity = {0, 1, 6},
             .scatter = {0.7f, 0.5f, 5},
             .stretch = 0.07f,
             .attached = true},
            {.blend = Blend::Additive,
             .burst = 4,
             .life = {0.12f, 0.2f},
             .size = {0.3f, 0.4f},
             .born = Rgb(0xd8ecff),
             .dying = Rgb(0xffd060, 0),
             .velocity = {0, 0.4f, 2.5f},
             .scatter = {0, 0, 2},
             .stretch = 0.1f,
             .attached = true}};
}

Layers Fireworks() {
    Layers shells;
    float side = -1.5f;
    for (const Color color : {Rgb(0xff4a4a), Rgb(0xffd23c), Rgb(0xffffff), Rgb(0x48a0ff)}) {
        shells.push_back({.texture = sprite::Spark(),
                          .burst = 60,
                          .life = {1, 1.7f},
                          .size = {0.22f, 0.36f},
                          .growth = 0.5f,
                          .born = color.WithAlpha(2.5f),
                          .dying = color.WithAlpha(0),
                          .velocity = {side++ * 11, 11, -36},
                          .scatter = Vec3f(11),
                          .keepUp = 1,
                          .gravity = 4,
                          .drag = 2,
                          .stretch = 0.06f});
    }
    return shells;
}

// Dark smoke at the back, then painted flames, an additive glow over them and embers in front.
// Every layer has a `rate` and none a burst, so AddEffect sets them emitting from the start.
Layers Fire() {
    return {{.texture = sprite::Puff(),
             .rate = 6,
             .life = {1.8f, 2.4f},
             .size = {0.9f, 1.3f},
             .growth = 3.2f,
             .born = Rgb(0x262224, 0.85f),
             .dying = Rgb(0x6c6a6e, 0),
             .fadeIn = 0.18f,
             .area = {0.4f, 0.2f, 0.7f},
             .velocity = {0.4f, 2.8f, -0.4f},
             .scatter = {0.5f, 0.5f, 0.5f},
             .spin = 40,
             .lit = true},
            {.texture = sprite::Puff(),
             .rate = 44,
             .life = {0.55f, 0.95f},
             .size = {1.3f, 2},
             .growth = 0.35f,
             .born = Rgb(0xffc830, 1.5f),
             .dying = Rgb(0xf03206, 0.2f),
             .fadeIn = 0.15f,
             .area = {0.6f, 0.1f, 1},
             .velocity = {0, 2.4f, 0},
             .scatter = {0.4f, 0.6f, 0.4f},
             .inherit = 0.9f,
             .gravity = -3,
             .spin = 120},
            {.texture = sprite::Puff(),
             .blend = Blend::Additive,
             .rate = 18,
             .life = {0.4f, 0.65f},
             .size = {1.1f, 1.6f},
             .growth = 0.4f,
             .born = Rgb(0xffe9a0, 0.8f),
             .dying = Rgb(0xff8020, 0),
             .fadeIn = 0.2f,
             .area = {0.45f, 0.1f, 0.8f},
             .velocity = {0, 2.6f, 0},
             .inherit = 0.9f,
             .spin = 120},
            {.texture = sprite::Spark(),
             .rate = 12,
             .life = {0.8f, 1.5f},
             .size = {0.04f, 0.08f},
             .born = kFlameHeart.WithAlpha(2),
             .dying = kFlameTip,
             .area = {0.6f, 0.2f, 0.9f},
             .velocity = {0, 3.6f, 0},
             .scatter = {1.3f, 1.3f, 1.3f},
             .stretch = 0.03f}};
}

// Works on copies of the shared looks, so Smoke, Sparks and ImpactFlash keep their own values.
// Soot is first in the list and thus behind the fire, with the flash and the sparks in front.
Layers Explosion() {
    ParticleLook soot = Smoke(Rgb(0x2c2828, 0.9f));
    soot.size = {2, 3};
    soot.velocity = Vec3f(0);
    soot.scatter = Vec3f(7);
    soot.gravity = -9;
    ParticleLook fire = Fireball(14, 2.6f), sparks = Sparks();
    // The explosion is turned to the face that was hit, so nothing in it may aim one way.
    fire.velocity = sparks.velocity = Vec3f(0);
    fire.gravity = -14;
    // Replaces the uneven {26, 13, 10} of ordinary sparks, which would spread furthest along x.
    sparks.scatter = Vec3f(24);
    return {soot, fire, Flash(8, 0.2f), sparks};
}

// The fire, the flash over it and a ring in front. The ring starts at a size of 2 and has the
// strongest growth of the three, so it runs outward past the fire.
Layers ImpactFlash() {
    return {Fireball(7, 1.5f),
            Flash(7, 0.24f),
            {.texture = sprite::Halo(),
             .burst = 1,
             .life = {0.28f, 0.28f},
             .size = {2, 2},
             .growth = 4.5f,
             .born = Rgb(0xfff4d8, 0.8f),
             .keepUp = 1}};
}

// Uses `perUnit` and no `rate`. AddEffect accepts either as a reason to keep emitting, and it
// divides `perUnit` by the scale, so a larger rocket leaves larger puffs in smaller numbers.
Layers RocketTrail() {
    return {{.texture = sprite::Puff(),
             .perUnit = 0.55f,
             .life = {0.4f, 0.6f},
             .size = {0.5f, 0.7f},
             .growth = 2.8f,
             .born = Rgb(0xfff0dc, 0.6f),
             .dying = Rgb(0xd8d8dc, 0),
             .scatter = Vec3f(0.8f),
             .keepUp = 1,
             .spin = 90}};
}

}  // namespace

// There is no default case, so that a compiler can warn about an effect without one. A new effect
// needs at least one layer: the empty list at the end would leave AddEffect with no emitter to
// return.
Layers LayersOf(Effect effect) {
    switch (effect) {
        case Effect::ImpactFlash: return ImpactFlash();
        case Effect::Sparks: return {Sparks()};
        // Nine large dark pieces lie behind ten small orange ones.
        case Effect::Debris:
            return {Shards(9, {0.25f, 0.55f}, Rgb(0x34363c)),
                    Shards(10, {0.12f, 0.24f}, Rgb(0xffa028))};
        case Effect::Glass:
            return {Shards(30, {0.2f, 0.55f}, Rgb(0x8cdcff)),
                    Shards(20, {0.1f, 0.28f}, Rgb(0xffffff))};
        case Effect::Smoke: return {Smoke(Rgb(0x55545a, 0.7f))};
        case Effect::Dust: return Dust();
        case Effect::Spray: return Spray();
        case Effect::Splash: return Splash();
        case Effect::BoostBurst: return BoostBurst();
        case Effect::MuzzleFlash: {
            ParticleLook flash = Flash(1.7f, 0.07f);
            // Flash itself has no velocity. This sends it along +z, and being attached it belongs
            // to the moving parent rather than staying behind.
            flash.velocity.z = 6;
            flash.attached = true;
            return {flash};
        }
        case Effect::Fireworks: return Fireworks();
        case Effect::Explosion: return Explosion();
        case Effect::Fire: return Fire();
        case Effect::RocketTrail: return RocketTrail();
        case Effect::Wake: return Wake();
        case Effect::BowSpray: return BowSpray();
        case Effect::RotorWash: return RotorWash();
    }
    return {};
}

}  // namespace vandrell::art
