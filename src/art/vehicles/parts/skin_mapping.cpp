/*
 * Gives each vertex of a finished body its place on the skin sheet. SkinnedMesh builds the plain
 * mesh, and Mapped takes it triangle by triangle, cuts paintwork at the belt and the sill with
 * CutAt, and asks Project for the panel and the pixel of each corner. Vertices that come out alike
 * are then joined again. Panels are chosen by a triangle's middle and its own flat normal, not by
 * its corners, so no triangle is spread over two panels.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "art/vehicles/parts/skin_layout.h"

namespace vandrell::art {
namespace {

/// Bodies keep this share away from a panel's edge, so that its neighbour does not bleed in.
constexpr float kMargin = 0.035f;

// `from` may be the larger of the two, which turns the direction round, but they must differ. With
// a belt at 1 and a sill at 0.4, a height of 0.7 gives 0.5, and anything above the belt stays at
// 0.035.
float Share(float value, float from, float to) {
    return glm::clamp((value - from) / (to - from), kMargin, 1 - kMargin);
}

/// Where a point of a face with that middle and normal lies on the sheet.
Vec2 Project(const SkinFit& fit, Vec3f p, Vec3f middle, Vec3f normal) {
    const auto& cabin = fit.cabin;
    const auto& roof = fit.roof;
    // True up to about 44 degrees from straight up.
    const bool facesUp = normal.y > 0.72f;
    if (std::abs(middle.x) < cabin.halfWidth && middle.y > cabin.floor && middle.z > cabin.front &&
        middle.z < cabin.back) {
        const bool onRoof = facesUp && middle.z > roof.front - 0.1f && middle.z < roof.back + 0.1f;
        const Vec2 place(Share(p.x, roof.halfWidth, -roof.halfWidth),
                         Share(p.z, roof.front, roof.back));
        // What belongs to the cabin but not to the roof, such as a pillar, takes one single spot
        // at the roof panel's edge and so has an even colour.
        return PixelOf(RectOf(Panel::Roof), onRoof ? place : Vec2(kMargin, 0.5f));
    }

    const float across = Share(p.x, fit.halfWidth, -fit.halfWidth);
    const float along = Share(p.z, fit.nose, fit.tail);
    const float down = Share(p.y, fit.belt, fit.sill);
    // The lip of a wheel arch faces up too, but belongs to the side.
    const bool onFlank =
        std::abs(middle.x) > fit.halfWidth * 0.94f && std::abs(middle.x) < fit.halfWidth * 1.05f;
    if (facesUp && !onFlank) return PixelOf(RectOf(Panel::Deck), {across, along});
    // Faces that look along the vehicle count as its rear or front only in the last or first 30 %
    // of its length. Others, further in, fall through to the sides.
    if (std::abs(normal.z) > std::abs(normal.x)) {
        const float place = Share(middle.z, fit.nose, fit.tail);
        if (normal.z > 0 && place > 0.7f) return PixelOf(RectOf(Panel::Rear), {across, down});
        // Seen from ahead, left and right change places compared with the rear, hence the reversed
        // share.
        if (normal.z < 0 && place < 0.3f) return PixelOf(RectOf(Panel::Front), {1 - across, down});
    }
    // The right side's rectangle has a negative width: a quarter of the way from the nose is pixel
    // 384 there and 128 on the left.
    return PixelOf(middle.x > 0 ? RectOf(Panel::Sides) : kRightSide, {along, down});
}

using Triangle = std::array<Vertex, 3>;

/// Cuts paintwork that reaches well across a height, and hands on the pieces. Left whole, it would
/// stretch its panel over all its length.
template <class Take>
void CutAt(float height, Triangle t, const Take& take) {
    constexpr float kWellAcross = 0.15f;
    const auto [low, high] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
    if (t[0].skin == 0 || low > height - kWellAcross || high < height + kWellAcross) return take(t);

    // Turns the triangle until its first corner is alone on its side of the height. This ends
    // because the height lies strictly between the lowest and the highest corner, and turning
    // keeps the winding.
    const auto above = [&](int i) { return t[i].position.y > height; };
    while (above(1) != above(2)) std::rotate(t.begin(), t.begin() + 1, t.end());
    const auto crossing = [&](Vertex end) {
        // The corners lie on opposite sides, so this never divides by zero. From 1.4 to 0.8 with a
        // cut at 1, the share is 2/3. Colour, glow and gloss stay those of `end`.
        const float share = (height - t[0].position.y) / (end.position.y - t[0].position.y);
        end.position = glm::mix(t[0].position, end.position, share);
        end.normal = glm::normalize(glm::mix(t[0].normal, end.normal, share));
        return end;
    };
    const Vertex first = crossing(t[1]), second = crossing(t[2]);
    // The lone corner keeps a triangle, and the four-sided rest is split into two with the same
    // winding.
    take({t[0], first, second});
    take({first, t[1], t[2]});
    take({first, t[2], second});
}

/// Maps each triangle by itself, then joins the vertices that came out alike.
Mesh Mapped(const Mesh& plain, const SkinFit& fit) {
    Mesh mapped;
    mapped.vertices.reserve(plain.vertices.size());
    std::map<std::array<int, 11>, std::uint32_t> known;
    const auto add = [&](const Triangle& triangle) {
        const Vec3f a = triangle[0].position, b = triangle[1].position, c = triangle[2].position;
        const Vec3f normal(Normalized(glm::cross(b - a, c - a) * 1000.f));
        for (Vertex v : triangle) {
            const Vec2 pixel =
                v.skin > 0 ? Project(fit, v.position, (a + b + c) / 3.f, normal) : Vec2(0);
            v.uv = pixel / kSheet;
            const glm::ivec3 p(v.position * 2000.f), n(v.normal * 50.f);
            const IVec2 uv(pixel);
            const int color = v.color.r << 16 | v.color.g << 8 | v.color.b,
                      shine = v.glow << 8 | v.gloss;
            // Positions are compared in steps of 1/2000, normals in steps of 1/50 and places on
            // the sheet in whole pixels. The pixel is part of the key because a corner shared by
            // two panels needs a vertex for each.
            const std::array key{p.x,  p.y,  p.z,   n.x,   n.y,        n.z,
                                 uv.x, uv.y, color, shine, int{v.skin}};
            // The size is read before the vertex is added, so it is the index that the new vertex
            // will get.
            const auto [entry, fresh] = known.try_emplace(key, mapped.vertices.size());
            if (fresh) mapped.vertices.push_back(v);
            mapped.indices.push_back(entry->second);
        }
    };
    for (std::size_t i = 0; i + 2 < plain.indices.size(); i += 3) {
        const auto corner = [&](int k) { return plain.vertices[plain.indices[i + k]]; };
        CutAt(fit.belt, {corner(0), corner(1), corner(2)},
              [&](const Triangle& piece) { CutAt(fit.sill, piece, add); });
    }
    return mapped;
}

}  // namespace

MeshRef SkinnedMesh(const std::string& key, const SkinFit& fit,
                    const std::function<void(MeshBuilder&)>& build) {
    // The fit is not part of the key, so a key must stand for one fit as well as one shape.
    return CachedMesh(key, [&](MeshBuilder& result) {
        MeshBuilder plain;
        build(plain);
        result.Append(Mapped(plain.Build(), fit));
    });
}

Vec2 PanelMiddle(Panel panel) {
    // Pixels become shares of the sheet: the middle of the left side, (256, 48), gives (0.5,
    // 0.094).
    return RectOf(panel).Center() / kSheet;
}

}  // namespace vandrell::art
