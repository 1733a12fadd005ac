#include "art/vehicles/parts/skin_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/kit/noise.h"

namespace vandrell::art {
namespace {

constexpr float kSheet = 512;
/// Bodies keep this share away from a panel's edge, so that its neighbour does not bleed in.
constexpr float kMargin = 0.035f;

/// In Panel's order, in pixels from the top left of the sheet. The first is the left side.
constexpr Rect kPanels[] = {{0, 0, 512, 96},     {0, 192, 256, 320},  {256, 352, 160, 160},
                            {256, 288, 256, 64}, {256, 192, 256, 96}, {416, 352, 96, 80},
                            {416, 432, 96, 80}};
constexpr Rect kRightSide{512, 96, -512, 96};

Vec2 On(const Rect& rect, Vec2 share) {
    return {rect.x + rect.width * share.x, rect.y + rect.height * share.y};
}

const Rect& RectOf(Panel panel) {
    return kPanels[static_cast<int>(panel)];
}

std::vector<Rect> RectsOf(Panel panel) {
    if (panel == Panel::Sides) return {RectOf(panel), kRightSide};
    return {RectOf(panel)};
}

float Share(float value, float from, float to) {
    return glm::clamp((value - from) / (to - from), kMargin, 1 - kMargin);
}

/// Where a point of a face with that middle and normal lies on the sheet.
Vec2 Project(const SkinFit& fit, Vec3f p, Vec3f middle, Vec3f normal) {
    const auto& cabin = fit.cabin;
 const auto& roof = fit.roof;
    const bool facesUp = normal.y > 0.72f;
    if (std::abs(middle.x) < cabin.halfWidth && middle.y > cabin.floor && middle.z > cabin.front &&
        middle.z < cabin.back) {
        const bool onRoof = facesUp && middle.z > roof.front - 0.1f && middle.z < roof.back + 0.1f;
        const Vec2 place(Share(p.x, roof.halfWidth, -roof.halfWidth), Share(p.z, roof.front, roof.back));
        return On(RectOf(Panel::Roof), onRoof ? place : Vec2(kMargin, 0.5f));
    }

    const float across = Share(p.x, fit.halfWidth, -fit.halfWidth);
    const float along = Share(p.z, fit.nose, fit.tail);
    const float down = Share(p.y, fit.belt, fit.sill);
    if (facesUp) return On(RectOf(Panel::Deck), {across, along});
    if (std::abs(normal.z) > std::abs(normal.x)) {
        const float place = Share(middle.z, fit.nose, fit.tail);
        if (normal.z > 0 && place > 0.7f) return On(RectOf(Panel::Rear), {across, down});
        if (normal.z < 0 && place < 0.3f) return On(RectOf(Panel::Front), {1 - across, down});
    }
    return On(middle.x > 0 ? RectOf(Panel::Sides) : kRightSide, {along, down});
}

using Triangle = std::array<Vertex, 3>;

/// Cuts the paintwork that reaches well across a height. Left whole, it would stretch its panel
/// over all its length.
std::vector<Triangle> CutAt(float height, const std::vector<Triangle>& triangles) {
    constexpr float kWellAcross = 0.15f;
    std::vector<Triangle> pieces;
    for (Triangle t : triangles) {
        const auto [low, high] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
        if (t[0].skin == 0 || low > height - kWellAcross || high < height + kWellAcross) {
            pieces.push_back(t);
            continue;
        }
        const auto above = [&](int i) { return t[i].position.y > height; };
        while (above(1) != above(2)) std::rotate(t.begin(), t.begin() + 1, t.end());
        const auto crossing = [&](Vertex end) {
            const float share = (height - t[0].position.y) / (end.position.y - t[0].position.y);
            end.position = glm::mix(t[0].position, end.position, share);
            end.normal = glm::normalize(glm::mix(t[0].normal, end.normal, share));
            return end;
        };
        const Vertex first = crossing(t[1]), second = crossing(t[2]);
        pieces.insert(pieces.end(), {{t[0], first, second}, {first, t[1], t[2]}, {first, t[2], second}});
    }
    return pieces;
}

/// Maps each triangle by itself, then joins the vertices that came out alike.
Mesh Mapped(const Mesh& plain, const SkinFit& fit) {
    Mesh mapped;
    std::map<std::array<int, 11>, std::uint32_t> known;
    const auto add = [&](const Vertex& v) {
        const glm::ivec3 p(glm::round(v.position * 2000.f)), n(glm::round(v.normal * 50.f));
        const IVec2 uv(v.uv * kSheet);
        const std::array key{p.x,
                             p.y,
                             p.z,
                             n.x,
                             n.y,
                             n.z,
                             uv.x,
                             uv.y,
                             v.color.r << 16 | v.color.g << 8 | v.color.b,
                             v.glow << 8 | v.gloss,
                             int{v.skin}};
        const auto [entry, fresh] = known.emplace(key, mapped.vertices.size());
        if (fresh) mapped.vertices.push_back(v);
        mapped.indices.push_back(entry->second);
    };
    std::vector<Triangle> triangles(plain.indices.size() / 3);
    for (std::size_t i = 0; i < plain.indices.size(); ++i) {
        triangles[i / 3][i % 3] = plain.vertices[plain.indices[i]];
    }
    for (Triangle& corners : CutAt(fit.sill, CutAt(fit.belt, triangles))) {
        const Vec3f a = corners[0].position, b = corners[1].position, c = corners[2].position;
        const Vec3f normal(Normalized(glm::cross(b - a, c - a) * 1000.f));
        for (Vertex& corner : corners) {
            const Vec2 pixel = Project(fit, corner.position, (a + b + c) / 3.f, normal);
            corner.uv = corner.skin > 0 ? pixel / kSheet : Vec2(0);
            add(corner);
        }
    }
    return mapped;
}

std::string Polygon(const Outline& pixels, Color color) {
    std::string points;
    for (Vec2 p : pixels) points += fmt::format("{:.1f},{:.1f} ", p.x, p.y);
    const Rgba8 c = Pack(color);
    return fmt::format(R"(<polygon points="{}" fill="#{:02x}{:02x}{:02x}" opacity="{:.2f}"/>)",
                       points, c.r, c.g, c.b, color.a);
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
                const float scratch = Noise({at.x * 16, (at.y + at.x * 0.3f) * 130}, 7);
                image.At(x, y) = Pack(Mix(kSoot.WithAlpha(0.28f + 0.6f * soot), kBareMetal,
                                          glm::smoothstep(0.8f, 0.88f, scratch)));
            }
        }
        return Texture{std::move(image)};
    });
}

}  // namespace

MeshRef SkinnedMesh(const std::string& key, const SkinFit& fit,
                    const std::function<void(MeshBuilder&)>& build) {
    return CachedMesh(key, [&](MeshBuilder& result) {
        MeshBuilder plain;
        build(plain);
        result.Append(Mapped(plain.Build(), fit));
    });
}

Vec2 PanelMiddle(Panel panel) {
    return RectOf(panel).Center() / kSheet;
}

SkinSheet::SkinSheet(Color base)
    : shapes_(Polygon({{0, 0}, {kSheet, 0}, {kSheet, kSheet}, {0, kSheet}}, base)) {}

void SkinSheet::Block(Panel panel, float x0, float y0, float x1, float y1, Color color) {
    Shape(panel, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, color);
}

void SkinSheet::BlockPair(Panel panel, float x0, float y0, float x1, float y1, Color color) {
    Block(panel, x0, y0, x1, y1, color);
    Block(panel, 1 - x1, y0, 1 - x0, y1, color);
}

void SkinSheet::Shape(Panel panel, const Outline& corners, Color color) {
    for (const Rect& rect : RectsOf(panel)) {
        Outline pixels;
        for (Vec2 corner : corners) pixels.push_back(On(rect, glm::clamp(corner, 0.f, 1.f)));
        shapes_ += Polygon(pixels, color);
    }
}

void SkinSheet::Rosette(Panel panel, Vec2 center, float radius, float innerShare, Color color) {
    const Rect& rect = RectOf(panel);
    // The deck is drawn out along the body, so its figures are drawn squat.
    const float aspect = rect.height / rect.width * (panel == Panel::Deck ? 1.8f : 1);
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
    const std::string svg =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}">{1}</svg>)",
                    kSheet, shapes_);
    Image image = RasterizeSvg(svg, IVec2(pixels));
    const float scale = pixels / kSheet;
    for (const auto& [panel, text, center, room, color] : lettering_) {
        const float widest = room.x * RectOf(panel).width * scale;
        const int size = static_cast<int>(room.y * RectOf(panel).height * scale);
        Image letters = RasterizeText(text, Font::Bold, size, color);
        if (letters.width > widest) {
            const int smaller = static_cast<int>(size * widest / letters.width);
            letters = RasterizeText(text, Font::Bold, smaller, color);
        }
        for (const Rect& rect : RectsOf(panel)) {
            const IVec2 half(letters.width / 2, letters.height / 2);
            image.Paint(letters, IVec2(On(rect, center) * scale) - half);
        }
    }
    if (smashed_) image.Paint(Scorching(pixels)->image, IVec2(0));
    return {std::move(image)};
}

}  // namespace vandrell::art
