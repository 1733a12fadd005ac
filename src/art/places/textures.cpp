/*
 * Draws the facades pixel by pixel and the signs from SVG and text, then files each finished image
 * with CachedTexture under a name. The name has to tell apart whatever the drawing depends on,
 * which is the hour for facades and the set for signs. Facade cells take their windows from
 * kWindows; signs are stacked in one tall sheet, which SignArea divides up in the same order.
 */
#include "art/places/textures.h"

#include <fmt/core.h>

#include <algorithm>

#include "art/kit/noise.h"
#include "art/kit/store.h"

namespace vandrell::art {
namespace {

constexpr int kCell = 32;  ///< Pixels to a window and the wall around it.
constexpr IVec2 kSignSize{320, 160};

struct WindowShape {
    IVec2 from, to;
    int panes;
    int sill;  ///< Pixels of light trim under it.
};
// In the order of the kinds of Facade, each filling kFacadeBays columns. Keep at least one pixel
// free at either side of a window, as its trim reaches out that far. A sill of 0 also marks the
// curtain wall and picks its glass.
constexpr std::array<WindowShape, 4> kWindows{{
    {{8, 7}, {24, 25}, 2, 2},
    {{3, 6}, {29, 21}, 2, 8},
    {{1, 2}, {31, 26}, 1, 0},
    {{5, 5}, {27, 22}, 4, 2},
}};

void Fill(Image& image, IVec2 from, IVec2 to, Color color) {
    for (int y = from.y; y < to.y; ++y) {
        std::fill_n(&image.At(from.x, y), to.x - from.x, Pack(color));
    }
}

Color GlassColor(IVec2 cell, bool curtainWall, bool dusk) {
    const float luck = Hash(cell.x, cell.y);
    if (dusk) {
        if (luck < 0.52f) return Rgb(0x222a52);
        return luck < 0.9f ? Mix(Rgb(0xffc060), Rgb(0xfff0b8), Hash(cell.y, cell.x))
                           : Rgb(0xbfe8ff);
    }
    // Squaring favours the first, darker colour: a luck of 0.5 mixes in only 0.25 of the second.
    return curtainWall ? Mix(Rgb(0x6f9fcf), Rgb(0xb4dcf8), luck * luck)
                       : Mix(Rgb(0x40709f), Rgb(0x90c4f0), luck * luck);
}

Texture DrawFacades(bool dusk) {
    const Color trim = dusk ? Rgb(0x7670a0) : Color{}, wall = trim.Scaled(0.93f);
    Image image(kFacadeColumns * kCell, kFacadeFloors * kCell, wall);
    for (int column = 0; column < kFacadeColumns; ++column) {
        const auto& [from, to, panes, sill] = kWindows[column / kFacadeBays];
        for (int floor = 0; floor < kFacadeFloors; ++floor) {
            const IVec2 at = IVec2(column, floor) * kCell;
            const Color glass = GlassColor({column, floor}, sill == 0, dusk);
            Fill(image, at + from, at + to, glass);
            Fill(image, at + from, at + IVec2(to.x, from.y + 3), glass.Scaled(0.72f));
            Fill(image, at + IVec2(from.x - 1, to.y), at + to + IVec2(1, sill), trim);
            for (int bar = 1; bar < panes; ++bar) {
                // Multiplied before dividing, so that rounding does not add up: from 5 to 27 with
                // 4 panes, the bars fall at 10, 16 and 21.
                const int x = from.x + (to.x - from.x) * bar / panes;
                Fill(image, at + IVec2(x, from.y), at + IVec2(x + 1, to.y), wall.Scaled(0.85f));
            }
        }
    }
    return {std::move(image), true};
}

std::string Hex(Color color) {
    const Rgba8 c = Pack(color);
    return fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b);
}

void Write(Image& board, std::string_view text, Font font, int size, int middle, Color ink) {
    constexpr int kRoom = kSignSize.x - 44;
    Image line = RasterizeText(text, font, size, ink);
    // Drawn again at a smaller size rather than squeezed: size 76 at a width of 400 becomes 76 *
    // 276 / 400 = 52.
    if (line.width > kRoom) line = RasterizeText(text, font, size * kRoom / line.width, ink);
    board.Paint(line, {(board.width - line.width) / 2, middle - line.height / 2});
}

Image DrawSign(const SignText& sign, bool advert) {
    constexpr std::string_view kRays =
        R"(<path d="M160 170L0 150V100zL0 40V0h10zL70 0h60zL190 0h60zL310 0h10v40zL320 100v50z" )"
        R"(fill="#fff" opacity=".14"/><path d="M0 106h320v54H0z" opacity=".3"/>)";
    Image board = RasterizeSvg(
        fmt::format(R"(<svg width="320" height="160"><path d="M0 0h320v160H0z" fill="{}"/>{})"
                    R"(<rect x="8" y="8" width="304" height="144" rx="12" fill="none" )"
                    R"(stroke="{}" stroke-width="5"/></svg>)",
                    Hex(sign.ground), advert ? kRays : "", Hex(sign.ink)),
        kSignSize);
    Write(board, sign.title, advert ? Font::Heading : Font::Bold, 76, 60, sign.ink);
    Write(board, sign.line, Font::Bold, 34, 126, Color{});
    return board;
}

}  // namespace

TextureRef FacadeTexture(Hour hour) {
    const bool dusk = hour == Hour::Dusk;
    return CachedTexture(dusk ? "facades at dusk" : "facades", [=] { return DrawFacades(dusk); });
}

TextureRef SignTexture(const SignSet& signs) {
    return CachedTexture(fmt::format("signs of {}", signs[0].title), [&] {
        Image sheet(kSignSize.x, kSignSize.y * kSignCount, Color{});
        auto out = sheet.pixels.begin();
        for (int i = 0; i < kSignCount; ++i) {
            // Copying end to end stacks the boards, which needs each to be exactly as wide as the
            // sheet.
            out = std::ranges::copy(DrawSign(signs[i], i >= kDirectionSigns).pixels, out).out;
        }
        return Texture{std::move(sheet)};
    });
}

Rect SignArea(int which) {
    // The margin keeps filtering from picking up the neighbouring sign. With 8 signs, sign 2 would
    // start at 0.25 + 0.00125.
    constexpr float kHeight = 1.f / kSignCount, kMargin = 0.01f * kHeight;
    return {0, static_cast<float>(which) * kHeight + kMargin, 1, kHeight - 2 * kMargin};
}

}  // namespace vandrell::art
