/*
 * Builds effects as child objects of a parent. AddEffect turns the list from LayersOf into one
 * particle emitter per layer, while AddTurboFlame makes a mesh of three nested shells and an
 * animator that shakes and spins it. Both return the component that the caller drives afterwards,
 * with Emit() or SetEnabled().
 */
#include "art/effects/effects.h"

#include <cmath>

#include "art/effects/looks.h"
#include "art/kit/noise.h"
#include "art/kit/store.h"
#include "platform/animation/animator.h"

namespace vandrell::art {
namespace {

constexpr const char* kFlame = "TurboFlame";
/// Shots hit at up to 250 units, where a burst of its true size would be a speck.
constexpr float kBurstsHoldFrom = 60;

// Lengths and speeds grow with the scale while `perUnit` shrinks: at scale 2 a size of 0.5 becomes
// 1 and a `perUnit` of 0.55 becomes 0.275. Lifetimes, counts and `rate` stay as they are. The
// scale must not be 0, as it is also a divisor.
ParticleLook Scaled(ParticleLook look, float scale) {
    look.size = {look.size.low * scale, look.size.high * scale};
    look.area *= scale;
    look.velocity *= scale;
    look.scatter *= scale;
    look.gravity *= scale;
    look.perUnit /= scale;
    return look;
}

/// One shell of a flame, whose tongues differ in length so that it flickers as it spins.
void FlameShell(MeshBuilder& b, float radius, float length, Color root, Color belly, Color tip) {
    constexpr int kSides = 10;
    struct Station {
        float along, width;
        Color color;
    };
    const Station stations[]{
        {0, 0.5f, root}, {0.22f, 1, belly}, {0.6f, 0.7f, Mix(belly, tip, 0.5f)}, {1, 0.12f, tip}};
    // Several shells go into the same builder, so indices count from the vertices already there.
    const auto first = static_cast<std::uint32_t>(b.Vertices().size());
    for (const Station& station : stations) {
        for (int side = 0; side < kSides; ++side) {
            const float turn = static_cast<float>(2 * kPi) * side / kSides;
            const Vec3f out(std::cos(turn), std::sin(turn), 0);
            // The hash depends on the side alone, so a tongue keeps its share of the length at
            // every station. At the root `along` is 0, which puts all ten vertices in the plane of
            // the exhaust.
            const float reach = length * station.along * (0.65f + 0.35f * Hash(side));
            b.Use(station.color).AddVertex(out * radius * station.width + Vec3f(0, 0, reach), out);
        }
    }
    for (std::uint32_t corner = 0; corner < (std::size(stations) - 1) * kSides; ++corner) {
        const std::uint32_t a = first + corner,
                            next = a + 1 - (corner % kSides == kSides - 1 ? kSides : 0);
        b.AddTriangle(a, next, next + kSides);
        b.AddTriangle(a, next + kSides, a + kSides);
    }
}

// One clip is shared by all flames. It ends at 720 degrees, two whole turns, so the loop comes
// back to its start without a jump. The track finds its target by the name kFlame, which
// AddTurboFlame gives to the mesh.
AnimationRef Flicker() {
    static const AnimationRef clip =
        std::make_shared<AnimationClip>(AnimationClip{"Flicker",
                                                      0.17,
                                                      {{kFlame,
                                                        {{0, {0, 0, 0}},
                                                         {0.05, {2, 1, 200}, {0, 0, -0.22}},
                                                         {0.09, {-1, -2, 400}},
                                                         {0.13, {1, 2, 560}, {0, 0, -0.12}},
                                                         {0.17, {0, 0, 720}}}}}});
    return clip;
}

}  // namespace

ParticleEmitter& AddEffect(Object& parent, Effect effect, const Vec3& at, float scale) {
    Object& top = parent.AddChild("Effect", at);
    for (const ParticleLook& look : LayersOf(effect)) {
        // The first layer goes on `top` itself, later ones on children of it. An Explosion has
        // four layers, so it makes `top` and three children. The return below relies on LayersOf
        // giving at least one layer.
        Object& holder = top.Get<ParticleEmitter>() ? top.AddChild("EffectLayer") : top;
        auto& emitter = holder.Add<ParticleEmitter>();
        emitter.look = Scaled(look, scale);
        // Set after scaling, so this distance is the same for any `scale`.
        emitter.look.holdsSizeFrom = look.attached ? 0 : kBurstsHoldFrom;
        // A layer that has only a burst stays quiet until Emit() is called, or until its creation
        // in the case of an explosion.
        emitter.emitting = look.rate > 0 || look.perUnit > 0;
        emitter.burstOnCreate = effect == Effect::Explosion;
    }
    return *top.Get<ParticleEmitter>();
}

MeshRenderer& AddTurboFlame(Object& parent, const Vec3& exhaust, double scale) {
    // The mesh is cached under a fixed name, so nothing that differs between calls may go into it.
    // That is why `scale` is applied to the nozzle instead.
    const MeshRef mesh = CachedMesh("turbo flame", [](MeshBuilder& b) {
        FlameShell(b, 0.29f, 2.2f, Rgb(0x3c8cff, 0.8f), Rgb(0xff8418, 0.75f), Rgb(0xff4008, 0));
        FlameShell(b, 0.21f, 1.7f, Rgb(0x8cd0ff), Rgb(0xffd83c), Rgb(0xffa020, 0.15f));
        FlameShell(b, 0.13f, 1.1f, Rgb(0xd8f0ff), Rgb(0xffffff), Rgb(0xfff0b0, 0.3f));
    });
    Object& nozzle = parent.AddChild("Turbo", exhaust);
    nozzle.local.scale = Vec3(scale);
    // Tipped up a little, or the tip would leave the bottom of the screen.
    nozzle.local.rotation = Euler(-7, 0, 0);
    MeshRenderer& flame =
        AddMesh(nozzle, kFlame, mesh, Vec3(0), {.blend = Blend::SeeThrough, .lit = false});
    // Only the renderer is switched off. The animator sits on the nozzle and is started below
    // regardless.
    flame.SetEnabled(false);
    auto& animator = nozzle.Add<Animator>();
    animator.clips = {Flicker()};
    animator.wrap = Wrap::Loop;
    animator.Play(Flicker()->name);
    return flame;
}

}  // namespace vandrell::art
