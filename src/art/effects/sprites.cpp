/*
 * Paints the particle textures from formulas, except for the shard, which is drawn from an SVG.
 * Each painter gives a colour for a point measured from the middle of the picture, and shapes its
 * outline through alpha. Pictures are kept in a cache under their names, so each needs a name of
 * its own.
 */
#include "art/effects/sprites.h"

#include <cmath>

#include "art/kit/noise.h"
#include "art/kit/store.h"

namespace vandrell::art::sprite {
namespace {

TextureRef Painted(const char* name, int size, const std::function<Color(Vec2)>& colorAt) {
    // `colorAt` is captured by reference, so the painter has to run before this call returns.
    return CachedTexture(name, [&] { return *PaintTexture(size, colorAt); });
}

/// 1 within `inner`, easing to 0 at `outer`.
float Within(float value, float inner, float outer) {
    return 1 - glm::smoothstep(inner, outer, value);
}

Color Grey(float level, float alpha) {
    return {level, level, level, alpha};
}

}  // namespace

TextureRef Puff() {
    return Painted("puff", 64, [](Vec2 at) {
        const float lumps = LayeredNoise(at * 2.4f + 9.f, 3, 4);
        const float reach = glm::length(at);
        // Noise moves the edge in and out: with `lumps` at 0.5 the cloud is solid up to 0.4 and
        // gone at 0.9, and higher values push that outward. The last factor brings alpha to 0 at a
        // reach of 1 whatever the noise says, so the square edge of the picture can't show.
        return Grey(0.78f + 0.42f * lumps - 0.12f * reach,
                    Within(reach + (0.5f - lumps) * 0.75f, 0.4f, 0.9f) * Within(reach, 0.85f, 1));
    });
}

TextureRef Flash() {
    return Painted("flash", 128, [](Vec2 at) {
        constexpr int kRays = 13;
        // Turns the angle into a position from 0 to 13 whose whole part is the ray. `point` is 1
        // along the middle of a ray and 0 between two rays.
        const float around = (std::atan2(at.y, at.x) / static_cast<float>(2 * kPi) + 0.5f) * kRays;
        const float point = 1 - std::abs(glm::fract(around) * 2 - 1);
        // At exactly half a turn `around` is 13, and the remainder brings that back to ray 0.
        const float length = 0.25f + 0.39f * Hash(static_cast<int>(around) % kRays, 3);
        // Distance as a share of the star's outline in that direction: 0 in the middle, 1 on the
        // edge. Squaring `point` makes the rays slender. With a hash of 1 a tip lies at 0.34 +
        // 0.64 = 0.98, still inside the picture.
        const float out = glm::length(at) / (0.34f + length * point * point);
        const Color rim = Mix(Rgb(0xffd83a), Rgb(0xff6a14), glm::smoothstep(0.55f, 0.95f, out));
        const float glow = 0.5f * Within(glm::length(at), 0.2f, 0.95f);
        return Mix(rim, Rgb(0xfffdf0), Within(out, 0.25f, 0.6f))
            .WithAlpha(std::max(Within(out, 0.9f, 1), glow));
    });
}

TextureRef Halo() {
    return Painted("halo", 128, [](Vec2 at) {
        const float reach = glm::length(at);
        return Grey(
            1, std::pow(glm::smoothstep(0.6f, 0.94f, reach), 3.f) * Within(reach, 0.94f, 0.98f));
    });
}

TextureRef Shard() {
    return SvgTexture("shard", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
        <path d="M13 2 L27 20 L8 30 Z" fill="#b4b4b4"/><path d="M13 2 L17 19 L8 30 Z" fill="#fff"/>
        </svg>)",
                      {32, 32});
}

TextureRef Foam() {
    return Painted("foam", 128, [](Vec2 at) {
        // Two grids at a slant to each other, so that neither shows.
        const Vec2 slanted(at.x * 0.8f - at.y * 0.6f, at.x * 0.6f + at.y * 0.8f);
        const float lace =
            (LayeredNoise(at * 4.f + 20.f, 2, 8) + LayeredNoise(slanted * 9.f + 20.f, 2, 3)) / 2;
        const float body = Within(glm::length(at), 0.1f, 0.98f);
        // `body` lowers the noise toward the rim, so holes open up there first. A `lace` of 0.5
        // gives 0.585 in the middle, which is solid, and 0.31 at the rim, which is clear. The
        // second factor only acts where `body` is below about 0.29.
        return Grey(1, glm::smoothstep(0.36f, 0.56f, lace * (0.62f + 0.55f * body)) *
                           std::min(1.f, body * 3.5f));
    });
}

TextureRef Spark() {
    return Painted("spark", 32,
                   [](Vec2 at) { return Grey(1, Within(glm::length(at), 0.45f, 0.95f)); });
}

}  // namespace vandrell::art::sprite
