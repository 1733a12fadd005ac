/*
 * Turns particles, lens flares, texts and overlay pictures into textured quads and draws them in
 * batches. For an emitter, Draw finds where its particles are at the drawn moment, the private Add
 * shapes and tints a quad for those that show, and Flush sends them off with one texture. A batch
 * draws with whatever program and texture are bound, so both are bound just before it is flushed.
 * Texts keep their pictures between frames: DrawTexts marks those it uses and FreeUnused drops the
 * unmarked, so it belongs after a frame's drawing.
 */
#include "platform/render/gl/sprite_pass.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>

#include "platform/render/gl/stock_textures.h"
#include "platform/scene/world.h"

namespace vandrell::gl {
namespace {

/// Level particles are brought this much nearer, so as not to fight the water that they lie on.
constexpr float kFlatLift = 0.975f;
constexpr float kFullFlare = 50;
/// Beyond this distance a flare hardly shrinks any more, so a beacon shows from far off.
constexpr float kFlareHoldsFrom = 45;

/// A sprite is a flat card, and would be cut off by the road or by the thing it sits on. This is
/// the factor on its place and size that brings it `reach` nearer and leaves its picture as it was.
float Nearer(float distance, float reach) {
    // A thing 10 away with a reach of 1 gets 0.9. At a distance of 2 it would get 0.5, but the
    // floor of 0.75 keeps it from being pulled too close to the eye.
    return std::max(0.75f, 1 - reach / distance);
}

Vec2 Turned(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

void QuadBatch::Add(const Vec3f& center, const Vec3f& across, const Vec3f& up, const Color& color,
                    Blend blend, const Rect& uv) {
    // An additive quad keeps its colour times its alpha but gets alpha 0, so it hides nothing
    // behind it. That lets both kinds of blend share one batch and one draw call.
    const Rgba8 tint =
        Pack(color.Scaled(color.a).WithAlpha(blend == Blend::Additive ? 0 : color.a));
    const auto first = static_cast<std::uint32_t>(quads_.vertices.size());
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        quads_.vertices.push_back({
            .position = center + across * (2 * corner.x - 1) + up * (1 - 2 * corner.y),
            .uv = Vec2(uv.x, uv.y) + corner * Vec2(uv.width, uv.height),
            .color = tint,
        });
    }
    // Indices count from the quad's own first vertex: the second quad in a batch uses 4, 5, 6 and
    // 4, 6, 7.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) quads_.indices.push_back(first + corner);
}

void QuadBatch::Flush(DrawStats& stats) {
    if (quads_.indices.empty()) return;
    SetBlended(true);
    // Texts and level particles can be seen from behind, so neither side is culled.
    glDisable(GL_CULL_FACE);
    copy_.Upload(quads_, GL_STREAM_DRAW);
    copy_.Draw(stats);
    quads_.vertices.clear();
    quads_.indices.clear();
}

void SpritePass::Flush(const TextureRef& texture) {
    program_.Use();
    store_.BindTexture(texture);
    batch_.Flush(stats_);
}

void SpritePass::Draw(const View& view, const ParticleEmitter& emitter) {
    const ParticleLook& look = emitter.look;
    const Pose frame = look.attached ? emitter.Owner().BlendedPose(view.blend) : Pose{};
    // The time from the drawn moment to the last advance: a blend of 0.25 and an advance of 0.02
    // give 0.015. Each particle is moved back along its velocity by that much.
    const double early = (1 - view.blend) * emitter.LastAdvance();
    // Loose particles streak by their motion against the camera's. Attached ones streak by their
    // own motion within the owner's frame.
    const Vec3 cameraVelocity = look.attached || look.stretch == 0
                                    ? Vec3(0)
                                    : view.world.Use<ParticleMotion>().CameraVelocity();
    for (const Particle& particle : emitter.Particles()) {
        const Vec3 velocity = frame.rotation * Vec3(emitter.VelocityOf(particle));
        const Vec3 position =
            frame.position + frame.rotation * particle.position - velocity * early;
        Add(view, look, particle, view.Relative(position), velocity - cameraVelocity);
    }
    Flush(look.texture ? look.texture : SoftDot());
}

void SpritePass::Add(const View& view, const ParticleLook& look, const Particle& particle,
                     Vec3f center, const Vec3f& motion) {
    const float lived = particle.age / particle.life;
    // Puffs swell fast at first and then settle.
    float radius = particle.size * glm::mix(1.f, look.growth, lived * (2 - lived)) / 2;
    const float distance = glm::length(center);
    Color color = Mix(look.born, look.dying, lived);
    if (look.lit) color = color * view.daylight;
    if (lived < look.fadeIn) color.a *= lived / look.fadeIn;
    color.a *= 1 - view.FogAt(center);
    // One that passes the lens would fill the screen, which is ugly and slow.
    if (!look.flat) color.a *= glm::smoothstep(1.5f, 3.f, distance / (radius + 0.6f));
    // The streak covers no more time than the particle has lived, give or take 0.01, so a new one
    // does not trail back past its source.
    const Vec3f streak = motion * std::min(look.stretch, particle.age + 0.01f);
    // The box allows for the quad being moved back by half its streak and for its corners, which
    // lie about 1.41 radii out.
    if (color.a < 0.01f || !view.Faces({center, glm::abs(streak) + radius * 1.5f})) return;

    const Vec2 turn = Turned(particle.angle);
    Vec3f across = view.right * turn.x + view.up * turn.y,
          up = view.up * turn.x - view.right * turn.y;
    float nearer = 1;
    if (look.flat) {
        nearer = kFlatLift;
        across = {turn.x, 0, turn.y};
        up = {-turn.y, 0, turn.x};
    } else if (const Vec3f side = glm::cross(streak, center); glm::length(side) > 1e-4f) {
        // Perpendicular to both the streak and the line of sight. A streak that is zero or points
        // straight at the eye has no such direction, and is drawn as a plain card below.
        across = glm::normalize(side);
        // Once scaled by the radius, this reaches one radius plus half the streak. With a radius
        // of 0.1 and a streak of 0.4 seen from the side, the quad runs from 0.5 behind the
        // particle to 0.1 ahead of it.
        up = glm::cross(center / distance, across) + streak / (2 * radius);
        center -= streak / 2.f;
    } else {
        // Fire shows through the bodywork that it rises from; spray must stay outside the boat.
        nearer = Nearer(distance, radius * (look.lit ? 0.5f : 2.2f));
    }
    radius *= nearer;
    batch_.Add(center * nearer, across * radius, up * radius, color, look.blend);
}

void SpritePass::DrawFlares(const View& view) {
    view.world.ForEachLive<LensFlare>([&](const LensFlare& flare) {
        if (flare.brightness <= 0 || !view.camera.sees.Has(flare.Owner().layer)) return;
        const Vec3f center = view.Relative(flare.Owner().BlendedPose(view.blend).position);
        const float distance = glm::length(center);
        // A brightness of 25 gives a power of 0.5, and the cap of 2 is met at 100. The radius
        // takes the square root, so the flare's area grows in step with the power.
        const float power = std::min<float>(flare.brightness / kFullFlare, 2);
        const float held = HeldSize(distance, kFlareHoldsFrom);
        const float radius = flare.size * std::sqrt(power) * held / 2;
        if (distance < 1 || !view.Faces({center, Vec3f(radius)})) return;

        const float nearer = Nearer(distance, radius);
        const float alpha = std::min(1.f, power * 1.6f) * flare.color.a;
        const auto layer = [&](float share, const Color& color, Blend blend) {
            const float reach = radius * nearer * share;
            batch_.Add(center * nearer, view.right * reach, view.up * reach, color, blend);
        };
        // Added light alone would turn white against a bright sky, so the colour is painted first.
        layer(1, flare.color.WithAlpha(alpha * 0.9f), Blend::SeeThrough);
        // A core about a third as wide, mixed well towards white, goes over the coloured glow.
        layer(0.35f, Mix(flare.color, Color{}, 0.6f).WithAlpha(alpha * 0.8f), Blend::Additive);
    });
    Flush(Glare());
}

void SpritePass::DrawTexts(const View& view, bool onTop) {
    view.world.ForEachLive<Text3D>([&](const Text3D& text) {
        if (text.onTop != onTop || text.text.empty() || !view.camera.sees.Has(text.Owner().layer))
            return;
        // The key holds what Lettering bakes into the picture. The text's own alpha is left out
        // and goes into the quad's tint instead, so a text that fades keeps one picture.
        const auto code = [](const Color& color) {
            return std::bit_cast<std::uint32_t>(Pack(color));
        };
        Lettered& lettered =
            letterings_[fmt::format("{} {} {} {}", static_cast<int>(text.font),
                                    code(text.color.WithAlpha(1)), code(text.outline), text.text)];
        if (!lettered.texture) lettered.texture = Lettering(text);
        lettered.used = true;

        const Pose pose = text.Owner().BlendedPose(view.blend);
        const Image& image = lettered.texture->image;
        const double depth = glm::dot(view.forward, view.Relative(pose.position));
        // Nearer than `nearest`, a text shrinks with its depth and so stops growing on the screen:
        // at half that depth it has half its size. It also fades, from a share of 0.6 down to
        // nothing at 0.1.
        const double share = text.nearest > 0 ? glm::clamp(depth / text.nearest, 0.0, 1.0) : 1;
        const Vec3 half = pose.scale * Vec3(image.width, image.height, 0) *
                          (share * text.height / kLetteringEm / 2);
        const float alpha = text.color.a * static_cast<float>(glm::smoothstep(0.1, 0.6, share));
        batch_.Add(view.Relative(pose.position), pose.rotation * kAxisX * half.x,
                   pose.rotation * kAxisY * half.y, Color{1, 1, 1, alpha}, Blend::SeeThrough);
        Flush(lettered.texture);
    });
}

void SpritePass::FreeUnused() {
    for (auto entry = letterings_.begin(); entry != letterings_.end();) {
        // The mark is cleared as it is read, so an entry has to be drawn again before the next
        // call to survive it.
        entry =
            std::exchange(entry->second.used, false) ? std::next(entry) : letterings_.erase(entry);
    }
}

void OverlayPass::Draw(const std::vector<ScreenQuad>& quads, IVec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    program_.Use();
    // Pixels become units of half the screen: on a width of 800, 400 gives 1 and 800 gives 2. Only
    // the centre then has 1 taken off, because the other two are directions, not places.
    const auto scaled = [&](Vec2 pixels) { return Vec3f(pixels * 2.f / Vec2(size), 0); };
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const ScreenQuad& quad = quads[i];
        // The turn is made in pixels, before the scaling, so that a picture keeps its right angles
        // on a screen that is not square.
        const Vec2 across = Turned(quad.angle), up(-across.y, across.x);
        const Vec2 offset = quad.rect.Center() - quad.pivot;
        const Vec2 center = quad.pivot + across * offset.x + up * offset.y;
        const Vec2 extent = Store::PictureExtent(quad.texture);
        const Rect uv{quad.uv.x * extent.x, quad.uv.y * extent.y, quad.uv.width * extent.x,
                      quad.uv.height * extent.y};
        // An invisible quad adds nothing but still reaches the test below, as it may be the last
        // of a run whose earlier quads are waiting to be drawn.
        if (quad.color.a > 0) {
            batch_.Add(scaled(center) - Vec3f(1, 1, 0), scaled(across * quad.rect.width / 2.f),
                       scaled(up * quad.rect.height / 2.f), quad.color, Blend::SeeThrough, uv);
        }
        // Only neighbours with the same texture are joined, which keeps the order in which quads
        // cover one another.
        if (i + 1 < quads.size() && quads[i + 1].texture == quad.texture) continue;
        store_.BindPicture(quad.texture);
        batch_.Flush(stats_);
    }
}

}  // namespace vandrell::gl
