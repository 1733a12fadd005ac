/*
 * Builds the layers for what vehicles stir up: dust and spray at a swerve, wake and bow spray
 * behind a boat, splashes and the rings under a helicopter. Kicked and Churned give the common
 * looks, and ToBothSides doubles a look into a mirrored pair. The results reach emitters through
 * LayersOf, in back to front order. Bursts wait for Emit(), while layers with `perUnit` or `rate`
 * run on their own.
 */
#include "art/effects/looks.h"
#include "art/effects/sprites.h"

namespace vandrell::art {
namespace {

constexpr Color kFoam = Rgb(0xf4fbff);

/// What a swerve throws up behind a vehicle.
ParticleLook Kicked(TextureRef texture, Color color, float lift) {
    return {.texture = std::move(texture),
            .burst = 10,
            .life = {0.35f, 0.6f},
            .size = {0.5f, 0.9f},
            .growth = 2.4f,
            .born = color,
            .dying = color.WithAlpha(0),
            .fadeIn = 0.1f,
            .area = {1, 0.1f, 0.8f},
            .velocity = {0, lift, 0},
            .scatter = {3, lift / 2, 3},
            .keepUp = 0.9f,
            .gravity = lift * 2,
            .spin = 120,
            .lit = true};
}

/// The same on both sides of the centre line, `out` units/s outward.
Layers ToBothSides(ParticleLook look, float out) {
    look.velocity.x = out;
    ParticleLook other = look;
    other.velocity.x = -out;
    return {look, other};
}

/// Foam that is left on the water as a boat goes by.
ParticleLook Churned(Range size, float growth) {
    return {.texture = sprite::Foam(),
            .perUnit = 0.55f,
            .life = {0.6f, 0.8f},
            .size = size,
            .growth = growth,
            .born = kFoam.WithAlpha(1.1f),
            .dying = Rgb(0xd8f4f8, 0),
            .area = {0.25f, 0, 0},
            .inherit = 0.72f,
            .drag = 2.5f,
            .spin = 30,
            .lit = true,
            .flat = true};
}

}  // namespace

Layers Dust() {
    return {Kicked(sprite::Puff(), Rgb(0xe2ddd4, 0.45f), 1.2f)};
}

Layers Spray() {
    return {Kicked(sprite::Foam(), kFoam, 5)};
}

Layers Wake() {
    return {Churned({2.4f, 3}, 1.5f)};
}

// A flat patch stays on the surface, while clumps and then fine drops are thrown up in front of
// it. Every layer has an `area` of 0 in height, so all start on the waterline. The clumps and
// drops share their forward speed and `keepUp`, which holds them together as they fly.
Layers Splash() {
    return {{.texture = sprite::Foam(),
             .burst = 3,
             .life = {0.8f, 1.1f},
             .size = {3, 4},
             .growth = 2.5f,
             .born = kFoam,
             .area = {1.5f, 0, 2},
             .keepUp = 0.8f,
             .spin = 20,
             .lit = true,
             .flat = true},
            {.texture = sprite::Foam(),
             .burst = 12,
             .life = {0.6f, 1},
             .size = {1, 1.8f},
             .growth = 2,
             .born = kFoam.WithAlpha(1.3f),
             .area = {1.5f, 0, 1},
             .velocity = {0, 9, -7},
             .scatter = {7, 4, 4},
             .keepUp = 0.88f,
             .gravity = 20,
             .spin = 90,
             .lit = true},
            {.texture = sprite::Spark(),
             .burst = 40,
             .life = {0.6f, 1},
             .size = {0.08f, 0.17f},
             .born = kFoam.WithAlpha(2),
             .area = {1.5f, 0, 1},
             .velocity = {0, 11, -7},
             .scatter = {10, 6, 5},
             .keepUp = 0.88f,
             .gravity = 24,
             .stretch = 0.025f}};
}

// Makes four layers: two flat trails of foam spreading at 9 to either side, then two sheets of
// thrown water at 6.5. The flat pair comes first so that the thrown water is drawn over it.
Layers BowSpray() {
    Layers layers = ToBothSides(Churned({1.6f, 2}, 1.3f), 9);
    // The loop keeps the returned list alive until it ends, so the reference stays valid. The x of
    // the velocity given here is a placeholder, as ToBothSides sets it.
    for (const ParticleLook& thrown : ToBothSides({.texture = sprite::Foam(),
                                      .perUnit = 0.75f,
                                      .life = {0.28f, 0.42f},
                                      .size = {0.6f, 0.9f},
                                      .growth = 2,
                                      .born = kFoam.WithAlpha(1.2f),
                                      .fadeIn = 0.15f,
                                      .area = {0.3f, 0, 0.6f},
                                      .velocity = {0, 4.5f, 0},
                                      .scatter = {1.2f, 1, 1},
                                      .inherit = 0.84f,
                                      .gravity = 20,
                                      .spin = 160,
                                      .lit = true},
                                                  6.5f)) {
        layers.push_back(thrown);
    }
    return layers;
}

// Equal ends of the ranges make all rings alike. Emitted 5 a second and living 0.7 seconds, three
// or four of them are spreading at any moment.
Layers RotorWash() {
    return {{.texture = sprite::Halo(),
             .rate = 5,
             .life = {0.7f, 0.7f},
             .size = {3, 3},
             .growth = 3.5f,
             .born = Rgb(0xe8e0d0, 0.35f),
             .fadeIn = 0.25f,
             .inherit = 0.95f,
             .lit = true,
             .flat = true}};
}

}  // namespace vandrell::art
