/*
 * Paints the renderer's own textures from formulas and rasterised text. The dot, the glare and the
 * waves are made at the first call and kept for good, so each call returns the same object.
 * Lettering builds a new picture every time and leaves keeping it to its caller.
 */
#include "platform/render/gl/stock_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/base/random.h"

namespace vandrell::gl {
namespace {

/// 1 at the middle to 0 at distance 1.
float Falloff(Vec2 point, float power) {
    // The clamp also keeps a negative base away from the fractional powers, which would give NaN.
    return std::pow(std::max(0.f, 1 - glm::length(point)), power);
}

TextureRef MakeWaves() {
    constexpr int kWaves = 28;
    struct Wave {
        Vec2 cycles;
        float phase, height;
    };
    Random chance(5);
    std::vector<Wave> waves;
    for (int i = 0; i < kWaves; ++i) {
        const float turn = chance.Float(0.3f, 2.8f), count = 3 + 0.5f * i;
        // Whole cycles along each axis make the picture tile.
        const Vec2 cycles = glm::round(Vec2(std::cos(turn), std::sin(turn)) * count);
        // Shorter waves are lower: 3 cycles give a height of 0.1, 16.5 cycles about 0.018.
        waves.push_back({cycles, chance.Float(0, 7), 0.3f / count});
    }
    return PaintTexture(128, [&](Vec2 point) {
        Vec3f sum(0.5f);
        for (const Wave& wave : waves) {
            const float angle = glm::dot(wave.cycles, point) * static_cast<float>(kPi) + wave.phase;
            // The cosine is the slope of the sine that gives the height. As the height falls with
            // the number of cycles, no wave tilts the surface much more than another.
            sum += Vec3f(wave.cycles * (-0.16f * std::cos(angle)), std::sin(angle)) * wave.height;
        }
        return Color{sum.x, sum.y, sum.z};
    });
}

}  // namespace

const TextureRef& SoftDot() {
    static const TextureRef dot = PaintTexture(32, [](Vec2 point) {
        return Color{1, 1, 1, glm::smoothstep(0.f, 0.9f, Falloff(point, 1))};
    });
    return dot;
}

const TextureRef& Glare() {
    static const TextureRef glare = PaintTexture(128, [](Vec2 point) {
        return Color{1, 1, 1,
                     0.9f * Falloff(point, 2.2f) + Falloff(point * 2.4f, 1.2f) +
                         0.8f * Falloff(point * Vec2(1, 13), 1.3f) +
                         0.5f * Falloff(point * Vec2(16, 1.6f), 1.3f)};
    });
    return glare;
}

const TextureRef& Waves() {
    static const TextureRef waves = MakeWaves();
    return waves;
}

TextureRef Lettering(const Text3D& text) {
    // Stamps reach 4 pixels out of a margin of 8, which leaves 4 clear pixels around the outline.
    constexpr int kOutline = 4, kMargin = 2 * kOutline, kStamps = 16;
    const Image letters =
        RasterizeText(text.text, text.font, kLetteringEm, text.color.WithAlpha(1));
    Image image(letters.width + 2 * kMargin, letters.height + 2 * kMargin,
                text.outline.WithAlpha(0));
    for (int stamp = 0; stamp < kStamps; ++stamp) {
        const double turn = 2 * kPi * stamp / kStamps;
        const IVec2 at =
            glm::round(Vec2(std::cos(turn), std::sin(turn)) * float{kOutline} + float{kMargin});
        for (int y = 0; y < letters.height; ++y) {
            for (int x = 0; x < letters.width; ++x) {
                std::uint8_t& alpha = image.At(at.x + x, at.y + y).a;
                // Taking the greater value keeps overlapping stamps from building up beyond the
                // outline's own alpha.
                alpha = std::max<int>(alpha, letters.At(x, y).a * text.outline.a);
            }
        }
    }
    image.Paint(letters, IVec2(kMargin));
    return std::make_shared<Texture>(Texture{std::move(image)});
}

}  // namespace vandrell::gl
