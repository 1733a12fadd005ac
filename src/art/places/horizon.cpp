/*
 * Draws the distant scenery around a place into three meshes, for sunlit land, lights and sky.
 * Shapes are built in a frame from Facing, which turns them to the player and makes one unit equal
 * one degree, so sizes keep their apparent size at any distance. Land features take their distance
 * from NextDistance, which moves nearer with every call, so the farthest must be drawn first.
 * Random values come from one generator with a fixed seed, so adding or reordering calls also
 * changes what is drawn after them.
 */
#include "art/places/horizon.h"

#include <array>
#include <cmath>

namespace vandrell::art {
namespace {

constexpr float kSkyDistance = 4400;
constexpr float kLayerGap = 520;
constexpr float kWidestBearing = 75;

// Bearing 0 is straight ahead along -z and 90 is along +x.
Vec3f Toward(float bearing, float distance, float degreesUp) {
    const float angle = glm::radians(bearing);
    return distance * Vec3f(std::sin(angle), std::tan(glm::radians(degreesUp)), -std::cos(angle));
}

}  // namespace

Horizon::Horizon(Hour hour, Color horizon, Color zenith)
    : hour_(hour), horizon_(horizon), zenith_(zenith) {
    if (hour == Hour::Dusk) Stars();
}

// The first layer lies at 2880 and the sixth at 280. A seventh would be negative and so land
// behind the player, which limits a place to six layers.
float Horizon::NextDistance() {
    return distance_ -= kLayerGap;
}

// At a distance of 4400 one unit becomes about 76.8, the width of one degree there. The frame
// lasts as long as the returned scope, so callers must keep that in a variable while they draw.
MeshBuilder::Scope Horizon::Facing(MeshBuilder& b, float bearing, float distance) {
    return b.Push(Toward(bearing, distance, 0), -bearing, distance * glm::radians(1.f));
}

void Horizon::Stars() {
    for (int i = 0; i < 110; ++i) {
        const auto placed = Facing(sky, chance_.Float(-50, 50), kSkyDistance + 200);
        const float up = chance_.Float(5, 24), size = chance_.Float(0.05f, 0.1f);
        sky.Use(Mix(zenith_, Color{}, chance_.Float(0.6f, 1))).Disc({0, up, 0}, kAxisZ, size, 4);
    }
    // At 3900 the moon is in front of the clouds, whose distances run from about 3960 to 4290.
    const auto placed = Facing(sky, -17, kSkyDistance - 500);
    sky.Use(Rgb(0xfff6dc)).Disc({0, 12, 0}, kAxisZ, 1.25f, 18);
    sky.Use(Rgb(0xe6dcc8));
    for (const Vec3f& crater :
         {Vec3f(0.4f, 12.3f, 0.3f), {-0.45f, 11.7f, 0.22f}, {0.2f, 11.4f, 0.15f}}) {
        // The third number of a crater is its radius, not a depth. The fixed 0.1 lifts it off the
        // moon's disc.
        sky.Disc({crater.x, crater.y, 0.1f}, kAxisZ, crater.z, 8);
    }
}

// Draws an upper half disc as a fan, shading from base along the flat bottom to top at the crown.
// The triangles rely on vertices being numbered in the order they are added, so nothing may be
// added to the sky in between.
void Horizon::Puff(Vec2 at, Vec2 radii, Color top, Color base) {
    constexpr int kSegments = 8;
    const auto middle = sky.Use(base).AddVertex({at, 0}, kAxisZ);
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = glm::radians(180.f) * static_cast<float>(i) / kSegments;
        const Vec2 rim(std::cos(angle), std::sin(angle));
        sky.Use(Mix(base, top, rim.y)).AddVertex({at + rim * radii, 0}, kAxisZ);
        if (i > 0) sky.AddTriangle(middle, middle + i, middle + i + 1);
    }
    // The next puff of the same cloud sits slightly nearer, so that overlapping puffs do not share
    // a plane.
    sky.Move({0, 0, 0.03f});
}

void Horizon::Clouds(int count, float size) {
    const std::array<std::array<Color, 2>, 3> shades{{
        {Color{}, Mix(horizon_, Rgb(0xd0dcf4), 0.7f)},
        {Mix(zenith_, Rgb(0xff9fa8), 0.72f), Rgb(0xffd9a0)},
        {Mix(zenith_, horizon_, 0.45f), Mix(horizon_, Rgb(0xf09aa0), 0.4f)},
    }};
    // The hour is used as an index, so the table needs one row for each Hour, in the same order.
    const auto [top, base] = shades[static_cast<int>(hour_)];
    const float flatten = hour_ == Hour::Day ? 0.8f : 0.42f;
    for (int i = 0; i < count; ++i) {
        // Every cloud gets its own slot with a random place inside it. With a count of 4, the
        // second one falls between shares 0.25 and 0.5, which is a bearing from -29 to 0.
        const float share =
            (static_cast<float>(i) + chance_.Float(0, 1)) / static_cast<float>(count);
        // Steps of 0.618 that wrap at 1 scatter the heights without clustering: the first clouds
        // stand at 4.5, about 12.5, 7.6 and 15.6 degrees.
        const float up = 4.5f + 13 * std::fmod(static_cast<float>(i) * 0.618f, 1.f);
        const float width = size * (0.5f + up / 18) * chance_.Float(0.8f, 1.2f);
        const auto placed = Facing(sky, glm::mix(-58.f, 58.f, share), kSkyDistance - 25 * up);
        for (const float offset : {0.f, -0.7f, 0.75f, -1.35f, 1.4f}) {
            const float radius =
                width * (0.8f - 0.25f * std::abs(offset)) * chance_.Float(0.7f, 1.2f);
            const float tall = radius * flatten * (1.1f - 0.35f * std::abs(offset));
            Puff({offset * width, up}, {radius, tall}, top, base);
        }
    }
}

// Builds one mountain in the current frame of land, so the caller must have pushed it. Only the
// half that faces the player is made, as rings of seven points from left to right.
void Horizon::Summit(const Ridge& ridge, float height) {
    constexpr int kSides = 6;
    const float width = ridge.peakEvery * chance_.Float(0.85f, 1.15f);
    // A peak falls away steeply from its top, and a hill is rounded.
    const Outline profile = ridge.cap ? Outline{{1, -0.03f}, {0.42f, 0.46f}, {0.2f, 0.74f}, {0, 1}}
                                      : Outline{{1, -0.03f}, {0.55f, 0.6f}, {0.25f, 0.9f}, {0, 1}};
    const float lean = chance_.Float(-0.2f, 0.2f) * width;
    std::vector<Ring> rings;
    for (const Vec2& tier : profile) {
        Ring& ring = rings.emplace_back();
        for (int i = 0; i <= kSides; ++i) {
            const float angle = glm::radians(180.f) * static_cast<float>(i) / kSides;
            const float spur = tier.x * (i % 2 ? 1.1f : 0.85f) * chance_.Float(0.85f, 1.15f);
            // The jitter shrinks with the tier's width, so the tip stays at exactly the given
            // height. The foot stays below the horizon, since its factor never drops under 0.4.
            const float y = tier.y * height * (1 + tier.x * chance_.Float(-0.6f, 0.6f));
            ring.emplace_back(lean * tier.y - width * spur * std::cos(angle), y,
                              8 * spur * std::sin(angle));
        }
    }
    for (std::size_t tier = 0; tier + 1 < rings.size(); ++tier) {
        const Ring &lower = rings[tier], &upper = rings[tier + 1];
        for (int i = 0; i < kSides; ++i) {
            for (const Ring& facet : {Ring{lower[i], lower[i + 1], upper[i]},
                                      Ring{lower[i + 1], upper[i + 1], upper[i]}}) {
                const float y = (facet[0].y + facet[1].y + facet[2].y) / 3;
                // The snow line follows the height of the whole ridge and not of this summit, so
                // low summits carry less snow or none.
                const bool capped = ridge.cap && y > ridge.height * chance_.Float(0.3f, 0.5f);
                land.Use((capped ? *ridge.cap : ridge.color).Scaled(chance_.Float(0.92f, 1.02f)));
                land.Triangle(facet[0], facet[1], facet[2]);
            }
        }
    }
}

void Horizon::Mountains(const Ridge& ridge) {
    const float distance = NextDistance();
    // Steps are shorter than the width of a mountain, so neighbours overlap into a chain. A
    // peakEvery of zero would never end the loop.
    for (float bearing = ridge.bearings.x; bearing < ridge.bearings.y;
         bearing += ridge.peakEvery * chance_.Float(0.55f, 0.95f)) {
        const auto placed = Facing(land, bearing, distance + chance_.Float(-120, 120));
        Summit(ridge, ridge.height * chance_.Float(0.55f, 1));
    }
}

void Horizon::Mesas(int count, float height, Color color) {
    const float distance = NextDistance();
    for (int i = 0; i < count; ++i) {
        const float share =
            (static_cast<float>(i) + chance_.Float(0.2f, 0.8f)) / static_cast<float>(count);
        const auto placed =
            Facing(land, glm::mix(-kWidestBearing, kWidestBearing, share), distance);
        const float top = height * chance_.Float(0.55f, 1), radius = chance_.Float(0.9f, 4.5f);
        std::vector<Ring> rings{Circle(radius + top * 0.9f, -0.2f, 7),
                                Circle(radius * 1.1f, top * 0.45f, 7),
                                Circle(radius, top * 0.8f, 7), Circle(radius * 0.9f, top, 7)};
        land.Turn(chance_.Float(0, 360), kAxisY)
            .Loft(rings, {.capped = false, .paintOf = [&](int ring, int) {
                              return Paint{color.Scaled(ring == 1 ? 0.88f : 1.05f)};
                          }});
    }
}

// A face 1.2 wide and 5 tall gets 10 windows. The height must be over 1.2 for the vertical range
// to hold, and Skyline never passes less than 1.3. Windows sit one full width in front of the
// centre, while the corner of a building turned by 25 degrees reaches only 0.66 of it.
void Horizon::LitWindows(Vec2 size) {
    for (int i = RoundToInt(size.x * size.y * 1.6f); i > 0; --i) {
        const Vec2 at(chance_.Float(-0.38f, 0.38f) * size.x, chance_.Float(1, size.y - 0.2f));
        lights.Use(kLamplight.Scaled(chance_.Float(0.7f, 1))).Panel({at, size.x}, {0.2f, 0.1f});
    }
}

void Horizon::Skyline(Vec2 bearings, float height, Color color) {
    const float distance = NextDistance();
    for (float bearing = bearings.x; bearing < bearings.y; bearing += chance_.Float(0.8f, 1.7f)) {
        const float share = (bearing - bearings.x) / (bearings.y - bearings.x);
        // The factor 4 * share * (1 - share) is 0 at either end and 1 in the middle, so the towers
        // rise toward the centre of the town.
        const float tall = 1.3f + height * 4 * share * (1 - share) * chance_.Float(0.25f, 0.9f);
        const float wide = chance_.Float(0.9f, 1.5f), away = distance - chance_.Float(0, 300);
        const auto lit = Facing(lights, bearing, away), placed = Facing(land, bearing, away);
        if (hour_ == Hour::Dusk) LitWindows({wide, tall});
        land.Use(color.Scaled(chance_.Float(0.75f, 1.1f))).Turn(25, kAxisY);
        land.Box({0, tall / 2, 0}, {wide, tall, wide});
        if (tall < 0.6f * height) continue;
        land.Box({0, tall + 0.3f, 0}, Vec3f(0.6f * wide, 0.6f, 0.6f * wide));
        land.Cone({0, tall, 0}, {0, tall + 2, 0}, 0.16f, 3);
    }
}

void Horizon::Volcano(float bearing, float height, Color color, const Paint& cap) {
    constexpr int kSides = 18;
    const float distance = NextDistance();
    const bool active = cap.glow > 0;
    std::vector<Ring> rings;
    for (const Vec2& tier : Outline{{2.7f, -0.02f},
                                    {1.6f, 0.24f},
                                    {0.95f, 0.53f},
                                    {0.55f, 0.78f},
                                    {active ? 0.27f : 0.06f, 1}}) {
        rings.push_back(Circle(tier.x * height, tier.y * height, kSides));
        for (Vec3f& point : rings.back()) {
            const float rough = tier.y < 1 ? 0.14f : 0.03f;
            // Depth is pressed to 0.45 of the width. The rim gets less vertical jitter than the
            // slopes, which keeps the crater edge nearly level.
            point *= Vec3f(chance_.Float(0.9f, 1.1f), 1 + chance_.Float(-rough, rough), 0.45f);
        }
    }
    const auto placed = Facing(land, bearing, distance), lit = Facing(lights, bearing, distance),
               above = Facing(sky, bearing, distance + 200);
    land.Loft(
        rings,
        {.capped = false, .paintOf = [&](int ring, int point) {
             const float gully = point % 2 ? 0.84f : 1;
             if (active)
                 return Paint{Mix(color, kDarkTimber, static_cast<float>(ring) / 3).Scaled(gully)};
             return Paint{(ring > 1 ? cap.color : color).Scaled(0.5f + gully / 2)};
         }});
    if (!active) return;
    for (const int side : {11, 13, 14, 16}) {
        // Lava follows the jittered points of the rings and so lies on the slope. The last index
        // rounds even sides down to an odd point: 14 ends at 13, where it joins its neighbour, and
        // 16 ends at 15.
        std::vector<Vec3f> flow{rings[4][side], rings[3][side], rings[2][side + side % 2 - 1]};
        lights.Use(cap.color).Pipe(flow, 0.32f, 0.05f, 4);
    }
    for (float i = 0; i < 6; ++i) {
        const Color smoke = Mix(Rgb(0x5a5060), horizon_, 0.25f + i / 10);
        land.Use(smoke, 0.6f)
            .Ellipsoid({-i * i * 0.32f, height + 0.3f + i * 0.95f, -2},
                       Vec3f(1.3f, 0.8f, 0.5f) * (1 + i * 0.28f), 7, Shading::Flat);
    }
}

void Horizon::Rainbow(float bearing, float height) {
    if (hour_ != Hour::Day) return;
    constexpr std::array kBands{Rgb(0xb080f0), Rgb(0x60b8ff), Rgb(0x70f090), Rgb(0xfff070),
                                Rgb(0xff7a70)};
    const auto placed = Facing(sky, bearing, kSkyDistance + 100);
    // Five bands need six arcs as their edges.
    std::vector<Ring> arcs(kBands.size() + 1);
    for (std::size_t band = 0; band < arcs.size(); ++band) {
        for (float angle = 180; angle >= 0; angle -= 7.5f) {
            arcs[band].push_back(
                (height + 0.3f * static_cast<float>(band)) *
                Vec3f(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)), 0));
        }
    }
    sky.Loft(arcs, {.closed = false, .paintOf = [&](int band, int point) {
                        // This is 0 at the feet and 1 at the crown. The band colour is mixed into
                        // an estimate of the sky behind it, from 0.15 at the feet to 0.6 at the
                        // crown, so the bow seems to fade toward the ground.
                        const float up = arcs[0][point].y / height;
                        return Paint{Mix(Mix(horizon_, zenith_, 0.5f * up), kBands[band],
                                         0.15f + 0.45f * up)};
                    }});
}

void Horizon::Landmark(float bearing, const std::function<void(MeshBuilder&)>& draw) {
    // The frame ends with this function, so draw must finish its work during the call.
    const auto placed = Facing(land, bearing, NextDistance());
    draw(land);
}

}  // namespace vandrell::art
