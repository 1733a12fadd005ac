/*
 * Shapes the ground, water and road of one stretch of a looping track. The constructor of Land
 * samples the place's height function on a grid whose strips widen away from the road. The drawing
 * methods and HeightAt read that same grid, so objects placed by HeightAt rest on the visible
 * surface. A stretch runs from z 0 to -kStretchLength, and its shades and wear come from hashes of
 * its number instead of a running random state.
 */
#include "art/places/land.h"

#include <algorithm>
#include <cmath>

#include "art/kit/noise.h"

namespace vandrell::art {
namespace {

/// Where the strips of ground on one side meet. The road covers the strip in the middle.
constexpr std::array kStripEdges{8.f,  11.5f, 16.f,  22.f,  29.f,  38.f,  50.f,
                                 66.f, 88.f,  118.f, 160.f, 220.f, 320.f, 520.f};
constexpr int kMiddle = kStripEdges.size() - 1;
constexpr float kDeepWater = 5;

// Edges count from left to right: 0 is at -520, 13 at -8, 14 at 8 and 27 at 520. Anything outside
// 0 to 27 would read past the table.
float EdgeX(int edge) {
    return edge > kMiddle ? kStripEdges[edge - kMiddle - 1] : -kStripEdges[kMiddle - edge];
}

/// A level band of road whose colour shades from one edge to the other.
void Band(MeshBuilder& b, Vec2 across, Vec2 along, float y, Color inner, Color outer) {
    // Only the colour of the paint is replaced, so a glow set by the caller applies to the whole
    // band. Both ranges must ascend for the face to point up.
    const auto corner = [&](float x, float share, Color color) {
        b.paint.color = color;
        return b.AddVertex({x, y, -share * kStretchLength}, {0, 1, 0});
    };
    const auto a = corner(across.x, along.x, inner), c = corner(across.y, along.x, outer),
               d = corner(across.y, along.y, outer), e = corner(across.x, along.y, inner);
    b.AddTriangle(a, c, d);
    b.AddTriangle(a, d, e);
}

Vec2 Piece(int index, int count) {
    return Vec2(index, index + 1) / static_cast<float>(count);
}

/// A mended patch and a pair of skid marks, somewhere in the lanes.
void AddWear(MeshBuilder& b, Color asphalt, int stretch) {
    constexpr float kHeight = 0.01f;
    const auto spot = [&](int which) {
        return Vec2(Hash(stretch, which, 1) < 0.5f ? -3.4f : 0.8f,
                    0.1f + 0.3f * Hash(stretch, which, 2));
    };
    // With hashes from 0 to 1, a patch ends by 0.48 of the stretch and skid marks start at 0.5 or
    // later, so they never overlap.
    const Vec2 patch = spot(0), skid = spot(1) + Vec2(0, 0.4f);
    const Color tar = asphalt.Scaled(0.86f);
    if (stretch % 2)
        Band(b, {patch.x, patch.x + 2.4f}, {patch.y, patch.y + 0.08f}, kHeight, tar, tar);
    for (const float x : {skid.x + 0.2f, skid.x + 2}) {
        Band(b, {x, x + 0.3f}, {skid.y, skid.y + 0.18f}, kHeight, tar.Scaled(0.9f), tar);
    }
}

}  // namespace

// Noise that repeats around the loop. The period must be a whole number of cells, so the size
// along the road is adjusted a little: a loop 1000 long with a size of 120 gets 8 cells of 125.
// The minimum of 1 keeps the period from being zero.
float Swell(float x, float s, float size, int seed) {
    const int cells = std::max(RoundToInt(kLoop * kStretchLength / size), 1);
    return Noise({x / size, s / kLoop * static_cast<float>(cells)}, seed, {0, cells});
}

// Rises smoothly from 0 to 1 and is clamped outside the range. The value is scaled first because
// smoothstep needs ascending limits, while callers here also pass from above to for a falling
// ramp. The two must differ.
float Ramp(float value, float from, float to) {
    return glm::smoothstep(0.f, 1.f, (value - from) / (to - from));
}

// With a range from 10 to 20 and an edge of 4, the result is 0 at 6, 0.5 at 8, 1 from 10 to 20 and
// 0 again at 24. The edge must not be zero.
float Within(float s, float from, float to, float edge) {
    return Ramp(s, from - edge, from) * Ramp(s, to + edge, to);
}

float Hills(float x, float s, float height, float flat) {
    const float out = std::abs(x);
    // Small bumps reach full strength 25 beyond the flat part, where the broad hills are only at
    // about 0.13 of theirs.
    return height * (Ramp(out, flat, flat + 110) * Swell(x, s, 120, 1) +
                     0.16f * Ramp(out, flat, flat + 25) * Swell(x, s, 30, 2));
}

Color Mottled(const Spot& spot, Color one, Color other, float size) {
    return Mix(one, other, Ramp(Swell(spot.x, spot.s, size, 3), 0.3f, 0.7f));
}

Land::Land(const PlaceArt& art, int stretch) : art_(art), stretch_(stretch) {
    for (int row = 0; row <= kRows; ++row) {
        // Wrapping in whole rows gives the last row of the loop exactly the same position as the
        // first, so the ends meet without a crack.
        const float s = static_cast<float>((stretch * kRows + row) % (kLoop * kRows)) / kRows;
        for (int edge = 0; edge <= kColumns; ++edge) {
            const float x = EdgeX(edge);
            // A bank may fall away from the road, but never stands over its edge.
            const float limit = std::abs(x) > kClearHalfWidth ? INFINITY : 0;
            points_[row][edge] = {x, std::min(art.height(x, s), limit),
                                  -kStretchLength * static_cast<float>(row) / kRows};
        }
    }
}

// Expects along from 0 to 1 within this stretch. Beyond the outermost edges the last strip is
// extended in a straight line.
float Land::HeightAt(float x, float along) const {
    const int row = std::clamp(static_cast<int>(along * kRows), 0, kRows - 1);
    int column = 0;
    while (column + 1 < kColumns && EdgeX(column + 1) < x) ++column;
    const float u = (x - EdgeX(column)) / (EdgeX(column + 1) - EdgeX(column));
    const float v = along * kRows - static_cast<float>(row);
    const auto y = [&](int r, int c) { return points_[row + r][column + c].y; };
    // The cell is split along the same diagonal as the drawn triangles, and u > v picks the one on
    // the right. With near corners at 0 and 2, far corners at 0 and 4, u 0.75 and v 0.25, the
    // height is 2.
    return u > v ? y(0, 0) + u * (y(0, 1) - y(0, 0)) + v * (y(1, 1) - y(0, 1))
                 : y(0, 0) + v * (y(1, 0) - y(0, 0)) + u * (y(1, 1) - y(1, 0));
}

void Land::DrawFacet(MeshBuilder& b, const std::array<Vec3f, 3>& corners, int column) const {
    const auto& [p, q, r] = corners;
    // A facet that is wholly under water is hidden by the surface, but one that crosses the shore
    // must stay.
    if (art_.water && std::max({p.y, q.y, r.y}) < art_.water->level) return;
    const Vec3f middle = (p + q + r) / 3.f, normal = glm::normalize(glm::cross(q - p, r - p));
    // Steepness is 0 on level ground and 1 on a vertical face. The strips next to the road are
    // column 0 on both sides.
    const Color color = art_.ground({.x = middle.x,
                                     .s = static_cast<float>(stretch_) - middle.z / kStretchLength,
                                     .y = middle.y,
                                     .steep = 1 - normal.y,
                                     .column = std::abs(column - kMiddle) - 1});
    const float grain = Hash(RoundToInt(middle.x), RoundToInt(middle.z), stretch_);
    // Alternate rows differ a little, so that even bare ground is seen to rush past.
    const bool darker = (stretch_ + static_cast<int>(-middle.z / kStretchLength * kRows)) % 2;
    b.Use(color.Scaled((darker ? 0.94f : 0.98f) + (0.06f + 0.2f * (1 - normal.y)) * grain))
        .Triangle(p, q, r);
}

void Land::DrawGround(MeshBuilder& b) const {
    for (int row = 0; row < kRows; ++row) {
        const auto &close = points_[row], &ahead = points_[row + 1];
        for (int column = 0; column < kColumns; ++column) {
            if (column == kMiddle) continue;
            // Both triangles share the diagonal from the near left to the far right corner.
            // HeightAt depends on this split.
            DrawFacet(b, {close[column], close[column + 1], ahead[column + 1]}, column);
            DrawFacet(b, {close[column], ahead[column + 1], ahead[column]}, column);
        }
    }
}

void Land::DrawWater(MeshBuilder& b) const {
    // The place must have water, since the style is read without a test.
    const WaterStyle& water = *art_.water;
    const auto vertex = [&](Vec3f bed) {
        const float depth = water.level - bed.y;
        const Color color = Mix(water.shallow, water.deep, Ramp(depth, 0.5f, kDeepWater));
        // Near the shore the colour shifts toward the default one, by nothing at a depth of 0.5,
        // by about 0.31 at the waterline and by 0.45 where the bed is 0.3 above it.
        return b.Use(Mix(color, Color{}, 0.45f * Ramp(depth, 0.5f, -0.3f)))
            .AddVertex({bed.x, water.level, bed.z}, {0, 1, 0});
    };
    for (int row = 0; row < kRows; ++row) {
        const auto &close = points_[row], &ahead = points_[row + 1];
        for (int column = 0; column < kColumns; ++column) {
            const Vec3f p = close[column], q = close[column + 1], r = ahead[column + 1],
                        t = ahead[column];
            // Only cells with some corner below the level get water. The middle strip is included
            // here, unlike in DrawGround, so water passes under the road.
            if (std::min({p.y, q.y, r.y, t.y}) >= water.level) continue;
            const auto first = vertex(p), second = vertex(q), third = vertex(r), fourth = vertex(t);
            b.AddTriangle(first, second, third);
            b.AddTriangle(first, third, fourth);
        }
    }
}

void DrawRoad(MeshBuilder& b, const RoadStyle& style, int stretch) {
    constexpr int kSlabs = 4, kKerbStones = 14, kDashes = 6;
    constexpr float kLane = 2.1f, kLine = 4.4f, kShoulder = 4.65f, kKerb = 6.2f, kVerge = 6.9f;
    constexpr float kPaintHeight = 0.02f;
    const Color white = Rgb(0xf4f4f0);
    b.Use(white).BothSides([&] {
        // Slabs of slightly different shades flicker past, which shows the speed.
        for (int i = 0; i < kSlabs; ++i) {
            const Color slab = style.asphalt.Scaled(0.97f + 0.07f * Hash(stretch, i));
            const Color worn = slab.Scaled(0.88f), shoulder = slab.Scaled(1.16f);
            const Vec2 along = Piece(i, kSlabs);
            // The two bands meet at the darker shade, which leaves a worn track along the middle
            // of the lane.
            Band(b, {0, kLane}, along, 0, slab, worn);
            Band(b, {kLane, kShoulder}, along, 0, worn, slab);
            Band(b, {kShoulder, kVerge}, along, 0, shoulder, shoulder);
        }
        Band(b, {kVerge, kClearHalfWidth}, {0, 1}, 0, style.verge.Scaled(0.9f), style.verge);
        b.paint.glow = 0.2f;
        Band(b, {kLine, kShoulder}, {0, 1}, kPaintHeight, white, white);
        // An even number of stones makes the two colours keep alternating into the next stretch.
        for (int i = 0; i < kKerbStones; ++i) {
            const Color stone = style.kerb[i % 2];
            Band(b, {kKerb, kVerge}, Piece(i, kKerbStones), kPaintHeight, stone, stone);
        }
    });
    AddWear(b, style.asphalt, stretch);
    b.paint.glow = 0.35f;
    for (int i = 0; i < kDashes; ++i) {
        // Dashes take the even twelfths of the stretch and gaps the odd ones. A stretch ends with
        // a gap, so the rhythm carries on into the next.
        Band(b, {-0.14f, 0.14f}, Piece(2 * i, 2 * kDashes), kPaintHeight, style.dashes,
             style.dashes);
    }
}

}  // namespace vandrell::art
