/*
 * Paints the texture of a vehicle from flat polygons, lettering and an optional layer of damage.
 * The drawing calls only record: Shape turns panel shares into sheet pixels and appends them to a
 * list, while Text keeps its string and place for later. Finish then replays the lists onto an
 * image of the wanted size, shapes first, then lettering, then the scorching. Later shapes cover
 * earlier ones, so the base paint has to be recorded before the shading, seams and badges that lie
 * on it.
 */
#include "art/vehicles/parts/skin_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "art/kit/noise.h"
#include "art/vehicles/parts/skin_layout.h"

namespace vandrell::art {
namespace {

// The sides take up two rectangles of the sheet, so whatever goes on that panel is drawn once in
// each.
std::vector<Rect> RectsOf(Panel panel) {
    if (panel == Panel::Sides) return {RectOf(panel), kRightSide};
    return {RectOf(panel)};
}

/// Adds to `cover` how much of each pixel a level line at `y` runs through inside the polygon.
void CoverRow(const Outline& corners, float y, float weight, std::vector<float>& cover) {
    std::vector<float> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        // The test counts an end lying exactly on the line for one of its two edges only, so
        // crossings come in pairs. It also passes over level edges, which would divide by zero
        // below.
        if ((a.y <= y) != (b.y <= y))
            crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
    }
    std::ranges::sort(crossings);
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Kept as changes from one pixel to the next, so that a long run costs no more than a
        // short.
        for (const auto& [x, change] :
             {std::pair(crossings[i], weight), {crossings[i + 1], -weight}}) {
            // The running sum of `cover` is the coverage. A span from 2.25 to 5.5 with weight 64
            // adds 48 and 16 at pixels 2 and 3, and takes 32 each at 5 and 6, so the sums read 48,
            // 64, 64, 32, 0.
            const int pixel = static_cast<int>(x);
            cover[pixel] += change * (pixel + 1 - x);
            cover[pixel + 1] += change * (x - pixel);
        }
    }
}

/// A level needs some forty skins, and drawing them as SVG would take most of its loading time.
void FillPolygon(Image& image, const Outline& corners, Color color) {
    constexpr int kLines = 4;  // To a row of pixels.
    Vec2 low = corners.front(), high = low;
    for (Vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const IVec2 from(low), to(glm::ceil(high));
    const Rgba8 ink = Pack(color);
    // A corner on the right border gives pixel `width` and also writes to the one after it, hence
    // the two spare entries.
    std::vector<float> cover(image.width + 2);
    for (int y = from.y; y < to.y; ++y) {
        std::ranges::fill(cover, 0.f);
        for (int line = 0; line < kLines; ++line) {
            CoverRow(corners, y + (line + 0.5f) / kLines, 256 * color.a / kLines, cover);
        }
        // The half makes the cast below round to the nearest. The sum can start at `from.x`
        // because no crossing lies left of it.
        float alpha = 0.5f;
        for (int x = from.x; x < to.x; ++x) {
            const int share = static_cast<int>(alpha += cover[x]);
            const auto blend = [&](std::uint8_t under, std::uint8_t over) {
                return static_cast<std::uint8_t>(under + (over - under) * share / 256);
            };
            Rgba8& pixel = image.At(x, y);
            pixel = {blend(pixel.r, ink.r), blend(pixel.g, ink.g), blend(pixel.b, ink.b)};
        }
    }
}

/// Patches of soot and scratches down to the metal, to lay over a skin of that size.
TextureRef Scorching(int pixels) {
    return CachedTexture(fmt::format("scorching {}", pixels), [&] {
        constexpr Color kSoot = Rgb(0x17151a), kBareMetal = Rgb(0xc4c7cb);
        Image image(pixels, pixels, kSoot);
        for (int y = 0; y < pixels; ++y) {
            for (int x = 0; x < pixels; ++x) {
                const Vec2 at = Vec2(x, y) / static_cast<float>(pixels);
                const float soot = glm::smoothstep(0.45f, 0.7f, LayeredNoise(at * 13.f, 3));
                // Sampling far more densely down than across draws the noise out into thin
                // streaks, and the share of x slants them.
                const float scratch = Noise({at.x * 16, (at.y + at.x * 0.3f) * 130}, 7);
                image.At(x, y) = Pack(Mix(kSoot.WithAlpha(0.28f + 0.6f * soot), kBareMetal,
                                          glm::smoothstep(0.8f, 0.88f, scratch)));
            }
        }
        return Texture{std::move(image)};
    });
}

}  // namespace

void SkinSheet::Block(Panel panel, float x0, float y0, float x1, float y1, Color color) {
    Shape(panel, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

// Mirrors about the middle: 0.16 to 0.166 comes back as 0.834 to 0.84. A translucent block that
// reaches past the middle darkens twice where the two overlap.
void SkinSheet::BlockPair(Panel panel, float x0, float y0, float x1, float y1, Color color) {
    Block(panel, x0, y0, x1, y1, color);
    Block(panel, 1 - x1, y0, 1 - x0, y1, color);
}

void SkinSheet::Shape(Panel panel, const Outline& corners, Color color) {
    for (const Rect& rect : RectsOf(panel)) {
        Outline pixels;
        // Clamping keeps a figure from spilling into a neighbouring panel. It moves single
        // corners, so a figure that hangs over the edge is squashed against it, not cut off.
        for (Vec2 corner : corners) pixels.push_back(PixelOf(rect, glm::clamp(corner, 0.f, 1.f)));
        shapes_.emplace_back(std::move(pixels), color);
    }
}

void SkinSheet::Rosette(Panel panel, Vec2 center, float radius, float innerShare, Color color) {
    const Rect& rect = RectOf(panel);
    // The deck is drawn out along the body, so its figures are drawn squat.
    const float aspect = rect.height / rect.width * (panel == Panel::Deck ? 1.8f : 1);
    // Ten points alternating between two radii make a five-pointed star; twenty at one radius pass
    // for a disc.
    const int points = innerShare < 1 ? 10 : 20;
    Outline corners;
    for (int i = 0; i < points; ++i) {
        const float angle = glm::radians(360.f * i / points);
        const float reach = radius * (i % 2 ? innerShare : 1);
        corners.push_back(center + Vec2(std::sin(angle) * aspect, -std::cos(angle)) * reach);
    }
    Shape(panel, corners, color);
}

void SkinSheet::Badge(Panel panel, Vec2 center, float radius) {
    constexpr Color kGold = Rgb(0xf4bf35);
    Rosette(panel, center, radius, 1, kGold);
    Rosette(panel, center, radius * 0.88f, 1, Rgb(0x141c38));
    Rosette(panel, center, radius * 0.78f, 0.45f, kGold);
}

void SkinSheet::Text(Panel panel, std::string text, Vec2 center, Vec2 room, Color color) {
    lettering_.push_back({panel, std::move(text), center, room, color});
}

void SkinSheet::ShadeSills() {
    for (Panel panel : {Panel::Sides, Panel::Front, Panel::Rear}) {
        // Every strip reaches down to the bottom edge, so they pile up. At 0.72 three overlap,
        // which takes the paint about 14% of the way to the dark colour.
        for (float from = 0.6f; from < 1; from += 0.05f) {
            Block(panel, 0, from, 1, 1, Rgb(0x05070c, 0.05f));
        }
    }
}

void SkinSheet::DoorSeams() {
    constexpr Color kSeam = Rgb(0x05070c, 0.45f);
    for (float x : {0.305f, 0.7f}) Block(Panel::Sides, x, 0.08f, x + 0.003f, 0.88f, kSeam);
    Block(Panel::Sides, 0.305f, 0.87f, 0.703f, 0.885f, kSeam);
    BlockPair(Panel::Deck, 0.16f, 0, 0.166f, 1, kSeam);
    BlockPair(Panel::Rear, 0.262f, 0, 0.27f, 0.46f, kSeam);
    Block(Panel::Rear, 0.262f, 0.46f, 0.738f, 0.48f, kSeam);
}

Texture SkinSheet::Finish(int pixels) const {
    Image image(pixels, pixels, base_);
    const float scale = pixels / kSheet;
    // Works on copies, since the recorded corners must stay at full size for a further Finish with
    // another size.
    for (auto [corners, color] : shapes_) {
        for (Vec2& corner : corners) corner *= scale;
        FillPolygon(image, corners, color);
    }
    for (const auto& [panel, text, center, room, color] : lettering_) {
        const float widest = room.x * RectOf(panel).width * scale;
        const int size = static_cast<int>(room.y * RectOf(panel).height * scale);
        Image letters = RasterizeText(text, Font::Bold, size, color);
        // The height of the room sets the first size, and lettering that comes out too wide is
        // drawn again in proportion: at size 40, 200 pixels wide in a room of 150, it becomes size
        // 30.
        if (letters.width > widest) {
            const int smaller = static_cast<int>(size * widest / letters.width);
            letters = RasterizeText(text, Font::Bold, smaller, color);
        }
        for (const Rect& rect : RectsOf(panel)) {
            const IVec2 half(letters.width / 2, letters.height / 2);
            image.Paint(letters, IVec2(PixelOf(rect, center) * scale) - half);
        }
    }
    if (smashed_) image.Paint(Scorching(pixels)->image, IVec2(0));
    return {std::move(image)};
}

}  // namespace vandrell::art
