/*
 * Builds the frame's screen quads from back to front: overlay pictures and text, then canvas
 * quads, then the widgets in their placed order. Sprites, labels and inputs become quads, and
 * those that lie on a held button are then sunk towards its centre. Drawings and text turn into
 * textures through a cache whose keys hold content and size. The sizes asked for are kept from one
 * paint to the next, so that a widget in motion reuses a few stepped rasters. The cache is trimmed
 * after the last quad is built.
 */
#include "platform/ui/painter.h"

#include <array>
#include <cmath>

#include "platform/base/assets.h"
#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/outside/device.h"
#include "platform/scene/world.h"
#include "platform/ui/overlay.h"
#include "platform/ui/text_block.h"
#include "platform/ui/ui.h"

namespace vandrell {
namespace {

// What is growing or shrinking is rasterised only at sizes this far apart.
constexpr float kSizeStep = 1.3f;
// Frames. After a longer gap between paints a new size says nothing about movement.
constexpr int kLongestGap = 8;
constexpr float kLargestRaster = 4096;
// A small drawing that is blown up beyond both of these is a glow or a shade. It has no edges to
// keep sharp, and would be slow to rasterise in full.
constexpr float kMostEnlargement = 4;
constexpr float kSoftRaster = 512;  // Pixels.

// A pressed button sinks by this many units at each end, but a small one by no more than the share.
constexpr float kPressDepth = 5;
constexpr float kMostPressShare = 0.08f;
constexpr float kPressShade = 0.8f;

constexpr float kInputPadding = 2;  // Units.
constexpr float kHintAlpha = 0.45f;
constexpr double kCaretPeriod = 1;  // Seconds.

Vec2 SizeOf(const Rect& rect) {
    return {rect.width, rect.height};
}

Vec2 SizeOf(const TextureRef& texture) {
    return {texture->image.width, texture->image.height};
}

/// On whole pixels, so that a picture of that size is copied and not smeared.
Rect Snapped(Vec2 corner, Vec2 size) {
    return {std::round(corner.x), std::round(corner.y), std::round(size.x), std::round(size.y)};
}

std::string Masked(const std::string& text) {
    std::string dots;
    for (std::size_t left = Characters(text).size(); left > 0; --left) dots += "\u2022";
    return dots;
}

}  // namespace

const std::vector<ScreenQuad>& Painter::Paint(const World& world) {
    quads_.clear();
    wantedBefore_ = std::exchange(wanted_, {});
    // With no sizes from before, RasterSize takes each wanted size as settled, so the first paint
    // after a pause is at the exact size.
    if (world.Frame() - paintedFrame_ > kLongestGap) wantedBefore_.clear();
    paintedFrame_ = world.Frame();

    PaintOverlay(world);
    const Ui& ui = world.Use<Ui>();
    for (const PlacedWidget& placed : ui.Shown()) {
        if (placed.alpha <= 0 || placed.scale.x <= 0 || placed.scale.y <= 0) continue;
        const std::size_t first = quads_.size();
        if (const auto* sprite = dynamic_cast<const Sprite*>(placed.widget)) {
            PaintSprite(*sprite, placed);
        } else if (const auto* label = dynamic_cast<const Label*>(placed.widget)) {
            PaintLabel(*label, placed);
        } else if (const auto* input = dynamic_cast<const TextInput*>(placed.widget)) {
            PaintInput(*input, placed);
        }
        // What lies below the button's object sinks with it, around the button's centre and not
        // its own. The quads from `first` on are the ones this widget has just added.
        if (const Widget* button = ui.PressedAround(*placed.widget)) {
            PressDown(first, button->ScreenRect(), UnitScale(world.Use<Device>().screenSize));
        }
    }
    pictures_.Trim(world.Frame());
    return quads_;
}

void Painter::PaintOverlay(const World& world) {
    world.ForEachLive<ScreenTexture>([&](const ScreenTexture& picture) {
        const float alpha = std::min(picture.color.a / ScreenTexture::kNeutralAlpha, 1.f);
        if (!picture.texture || alpha <= 0) return;
        quads_.push_back({.rect = picture.inset,
                          .texture = picture.texture,
                          .color = picture.color.WithAlpha(alpha)});
    });
    const Vec2 screen = world.Use<Device>().screenSize;
    world.ForEachLive<ScreenText>([&](const ScreenText& line) {
        // The reference stays good while more pictures are added: an unordered_map does not move
        // its elements, and only Trim erases them.
        const TextureRef& picture =
            TextPicture({.text = line.text, .size = line.size, .outline = Rgb(0)});
        quads_.push_back(
            {.rect = Snapped(line.position * screen + line.pixelOffset, SizeOf(picture)),
             .texture = picture,
             .color = line.color});
    });
    const std::vector<ScreenQuad>& drawn = world.Use<Canvas>().Quads();
    quads_.insert(quads_.end(), drawn.begin(), drawn.end());
}

void Painter::PaintSprite(const Sprite& sprite, const PlacedWidget& placed) {
    const Vec3 right = sprite.Owner().local.rotation * kAxisX;
    ScreenQuad quad{.rect = Snapped({placed.rect.x, placed.rect.y}, SizeOf(placed.rect)),
                    .texture = sprite.texture,
                    .color = sprite.color.WithAlpha(placed.alpha),
                    .angle = static_cast<float>(glm::degrees(std::atan2(right.y, right.x))),
                    .pivot = placed.rect.Center()};
    if (quad.rect.width < 1 || quad.rect.height < 1) return;
    if (sprite.texture || sprite.sprite.empty()) {
        quads_.push_back(std::move(quad));
        return;
    }

    const Svg& svg = LoadSvg(sprite.sprite);
    if (svg.source.empty()) return;
    const bool sliced = sprite.border > 0 && svg.size.x > 0 && svg.size.y > 0;
    const Vec2 shown = sliced ? svg.size * placed.scale : SizeOf(quad.rect);
    // Taken per axis: a drawing 32 units wide that shows 1000 pixels wide is held to max(128, 512)
    // = 512, and one 200 units wide to 800.
    const Vec2 enough = glm::max(svg.size * kMostEnlargement, kSoftRaster);
    const IVec2 size = glm::round(RasterSize(sprite, glm::min(shown, enough)));
    quad.texture = pictures_.Get(fmt::format("svg {} {} {}", size.x, size.y, sprite.sprite),
                                 [&] { return RasterizeSvg(svg.source, size); });
    if (sliced) {
        // At most half, so that opposite edges do not overlap in the picture. A border of 10 on a
        // drawing of 40 units is a share of 0.25, and 15 pixels at a scale of 1.5.
        const Vec2 share = glm::min(sprite.border / svg.size, 0.5f);
        PaintSliced(quad, share * svg.size * placed.scale, share);
    } else {
        quads_.push_back(std::move(quad));
    }
}

void Painter::PaintSliced(const ScreenQuad& whole, Vec2 border, Vec2 borderShare) {
    // Corners that would overlap shrink together, and so stay round.
    const Vec2 size = SizeOf(whole.rect), room = size / (2.f * border);
    // One factor serves both axes: borders of 30 in a box of 40 x 100 have room for 0.67 of
    // themselves and become 20. The 0.01 keeps a product such as 19.999 from being floored to 19.
    border = glm::floor(border * std::min({1.f, room.x, room.y}) + 0.01f);
    const std::array<Vec2, 4> cuts{Vec2(0), border, size - border, size};
    const std::array<Vec2, 4> shares{Vec2(0), borderShare, 1.f - borderShare, Vec2(1)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            ScreenQuad slice = whole;
            slice.rect = {whole.rect.x + cuts[column].x, whole.rect.y + cuts[row].y,
                          cuts[column + 1].x - cuts[column].x, cuts[row + 1].y - cuts[row].y};
            // Rows count from the bottom of the screen but v runs down from the top of the
            // picture, hence the flip: with a share of 0.25, row 0 takes v from 0.75 to 1.
            slice.uv = {shares[column].x, 1 - shares[row + 1].y,
                        shares[column + 1].x - shares[column].x, shares[row + 1].y - shares[row].y};
            if (slice.rect.width > 0 && slice.rect.height > 0) quads_.push_back(std::move(slice));
        }
    }
}

void Painter::PaintLabel(const Label& label, const PlacedWidget& placed) {
    const Vec2 em = label.size * placed.scale;
    if (label.text.empty() || em.y < 1) return;
    const float rasterEm = RasterSize(label, Vec2(em.y)).y;
    // The raster may be a step larger than the wanted size, so the box is converted to raster
    // pixels too. An em of 24 in motion is rasterised at about 30.3, the zoom is 0.79, and a box
    // 240 wide becomes a room of 303.
    const Vec2 zoom = em / rasterEm;
    // Without an outline one white picture serves every colour.
    const bool outlined = label.outline.a > 0;
    // An outline puts two colours into one picture, so the text colour is then baked in, at full
    // alpha. Fading changes only the quad and needs no new raster.
    const TextureRef& picture = TextPicture({.text = label.text,
                                             .font = label.font,
                                             .size = RoundToInt(rasterEm),
                                             .room = glm::round(SizeOf(placed.rect) / zoom),
                                             .wrap = label.wrap,
                                             .align = label.align,
                                             .color = outlined ? label.color.WithAlpha(1) : Color{},
                                             .outline = label.outline});
    const Vec2 size = SizeOf(picture) * zoom;
    const Vec2 corner = Vec2(placed.rect.x, placed.rect.y) +
                        (SizeOf(placed.rect) - size) * Vec2(ShareBefore(label.align), 0.5f);
    quads_.push_back({.rect = Snapped(corner, size),
                      .texture = picture,
                      .color = (outlined ? Color{} : label.color).WithAlpha(placed.alpha)});
}

void Painter::PaintInput(const TextInput& input, const PlacedWidget& placed) {
    const bool empty = input.text.empty();
    const float em = input.size * placed.scale.y, padding = kInputPadding * placed.scale.x;
    const TextureRef& picture =
        TextPicture({.text = empty ? input.hint : (input.masked ? Masked(input.text) : input.text),
                     .font = Font::Regular,
                     .size = RoundToInt(em)});

    // Of a text that is too long the end shows, where the typing is.
    const Vec2 whole = SizeOf(picture);
    // Never wider than the picture, so the text is cropped and not stretched. With 200 pixels for
    // a picture of 300, u starts at 1 - 200 / 300 = 0.33, while a hint starts at 0 and shows its
    // beginning.
    const float width = std::clamp(std::round(placed.rect.width - 2 * padding), 0.f, whole.x);
    const Vec2 start{placed.rect.x + padding, placed.rect.Center().y};
    quads_.push_back({.rect = Snapped(start - Vec2(0, whole.y / 2), {width, whole.y}),
                      .texture = picture,
                      .uv = {empty ? 0 : 1 - width / whole.x, 0, width / whole.x, 1},
                      .color = input.color.WithAlpha(placed.alpha * (empty ? kHintAlpha : 1))});

    const bool lit = std::fmod(input.TheWorld().RealSeconds(), kCaretPeriod) < kCaretPeriod * 0.6;
    if (lit && input.Use<Ui>().Focused() == &input) {
        const Vec2 caret{std::max(1.f, em / 14), em};
        quads_.push_back({.rect = Snapped(start + Vec2(empty ? -caret.x : width, -em / 2), caret),
                          .color = input.color.WithAlpha(placed.alpha)});
    }
}

// Moves the quads from `firstQuad` on towards the button's centre. A button 400 pixels long, at 2
// pixels to the unit, loses 20 of them, so `shrink` is 0.95.
void Painter::PressDown(std::size_t firstQuad, const Rect& button, float unit) {
    const float longest = std::max({button.width, button.height, 1.f});
    const float shrink = 1 - std::min(2 * kPressDepth * unit / longest, kMostPressShare);
    const auto sunk = [&](Vec2 point) { return glm::mix(button.Center(), point, shrink); };
    for (std::size_t i = firstQuad; i < quads_.size(); ++i) {
        ScreenQuad& quad = quads_[i];
        const Vec2 corner{quad.rect.x, quad.rect.y};
        // `low` is whole before the size is taken from it, so the far edge rounds as a position of
        // its own, and two slices that share an edge still meet.
        const Vec2 low = glm::round(sunk(corner)), high = sunk(corner + SizeOf(quad.rect));
        quad.rect = Snapped(low, high - low);
        quad.pivot = sunk(quad.pivot);
        quad.color = quad.color.Scaled(kPressShade);
    }
}

const Painter::Svg& Painter::LoadSvg(const std::string& name) {
    // A missing file leaves an empty entry behind, so it is looked for and logged once per name.
    const auto [entry, isNew] = svgs_.try_emplace(name);
    Svg& svg = entry->second;
    if (isNew) {
        svg.source = ReadFile(AssetPath("sprites/" + name + ".svg")).value_or("");
        svg.size = SvgSize(svg.source);
        if (svg.source.empty()) log::Error("There is no sprite \"{}\"", name);
    }
    return svg;
}

const TextureRef& Painter::TextPicture(const TextBlock& block) {
    return pictures_.Get(block.Key(), [&] { return block.Rasterize(); });
}

/// The size to rasterise at: the wanted one while that holds still, else the next step above it.
Vec2 Painter::RasterSize(const Widget& widget, Vec2 wanted) {
    wanted = glm::clamp(wanted, 1.f, kLargestRaster);
    wanted_[&widget] = wanted;
    const auto before = wantedBefore_.find(&widget);
    // A widget that is new, or unchanged since the last paint, gets its exact size. A movement
    // therefore ends with one more raster, at the true size.
    if (before == wantedBefore_.end() || before->second == wanted) return wanted;
    // Each axis steps on its own: 100 x 50 gives the powers 18 and 15, about 112 x 51, and widths
    // from 87 to 112 share that step. Rounding up means that the picture is reduced and not blown
    // up.
    const Vec2 steps = glm::ceil(glm::log(wanted) / std::log(kSizeStep));
    return glm::min(glm::pow(Vec2(kSizeStep), steps), kLargestRaster);
}

}  // namespace vandrell
