#include "art/places/site.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/places/textures.h"

namespace vandrell::art {
namespace {

constexpr Vec2 kBay{3.2f, 3.5f};  ///< The width and height of wall that goes with one window.

/// One side of a block, from corner `from` to corner `to` as seen from outside.
void AddWall(const Site& site, Vec3f from, Vec3f to, float height, Facade facade) {
    const int bays = std::clamp(RoundToInt(glm::distance(from, to) / kBay.x), 1, kFacadeBays);
    const int floors = std::max(RoundToInt(height / kBay.y), 1);
    const Vec2 first(
        static_cast<int>(facade) * kFacadeBays + site.chance.Int(0, kFacadeBays - bays + 1),
        site.chance.Int(0, kFacadeFloors));
    const Vec3f up(0, height, 0), normal = glm::cross(up, to - from);
    MeshBuilder& b = site.facades;
    const Color color = b.paint.color;
    const auto corner = [&](Vec3f at, int bay, int floor) {
        b.paint.color = floor == 0 ? color : color.Scaled(0.86f);
        return b.AddVertex(at, -normal,
                           (first + Vec2(bay, floor)) / Vec2(kFacadeColumns, kFacadeFloors));
    };
    const auto a = corner(from + up, 0, 0), c = corner(to + up, bays, 0),
               d = corner(to, bays, floors), e = corner(from, 0, floors);
    b.AddTriangle(a, d, c);
    b.AddTriangle(a, e, d);
}

/// The corners of an icosahedron with a pole at the top: the poles, then two rings of five.
std::array<Vec3f, 12> BallCorners(float turn) {
    std::array<Vec3f, 12> corners{Vec3f(0, 1, 0), Vec3f(0, -0.85f, 0)};
    for (int i = 0; i < 10; ++i) {
        const float angle = turn + glm::radians(36.f) * static_cast<float>(i);
        corners[2 + i] = {0.95f * std::cos(angle), i % 2 ? -0.42f : 0.5f, 0.95f * std::sin(angle)};
    }
    return corners;
}

}  // namespace

Paint Site::Lamp(Color color) const {
    constexpr std::array kGlow{0.45f, 0.8f, 1.f};
    return {color, kGlow[static_cast<int>(hour)]};
}

Paint Site::Pane() const {
    const float luck = Roll(0, 1);
    switch (hour) {
        case Hour::Day: return {Mix(Rgb(0x3c6ca0), Rgb(0x68a4d4), luck), 0.3f};
        case Hour::Sunset: return {Mix(Rgb(0x6c5484), Rgb(0xf0a870), luck * luck), 0.6f};
        default: return {Mix(kLamplight, Rgb(0xffb050), luck), 1};
    }
}

void Site::Block(Vec3f foot, Vec3f size, Color wall, Facade facade) const {
    const float x = size.x / 2, z = size.z / 2;
    const std::array<Vec3f, 4> corners{{{-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}}};
    for (int side = 0; side < 4; ++side) {
        // The dusk texture holds its own lighting, so that the windows can shine.
        const Paint night{Mix(wall, Color{}, 0.5f).Scaled(side % 2 ? 0.9f : 1.1f), 1};
        facades.Use(hour == Hour::Dusk ? night : Paint{wall, 0.3f});
        AddWall(*this, foot + corners[side], foot + corners[(side + 1) % 4], size.y, facade);
    }
    const auto top = solid.Push(foot + Vec3f(0, size.y, 0));
    solid.Use(Mix(wall, kWhitewash, 0.55f));
    if (distant) return solid.Face({corners.begin(), corners.end()}, kAxisY);
    solid.Box({0, 0.3f, 0}, {size.x + 0.7f, 0.6f, size.z + 0.7f});
}

void Site::Sign(Vec3f center, Vec2 size, int which) const {
    Rect uv = SignArea(which);
    if (mirrored) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    signs.Use(Color{}, 0.85f).Panel(center, size, uv);
}

void Site::Shine(Vec3f center, Vec3f facing, float radius, Color color) const {
    if (hour != Hour::Dusk) return;
    constexpr std::uint32_t kSides = 10;
    const Vec3f across = glm::cross(facing, Vec3f(1, 0, 0));
    const auto middle = lights.Use(color).AddVertex(center, facing);
    lights.Use(color.WithAlpha(0));
    for (const Vec3f& point : Circle(radius, 0, kSides)) {
        lights.AddVertex(center + Vec3f(point.x, 0, 0) - across * point.z, facing);
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        lights.AddTriangle(middle, middle + 1 + i, middle + 1 + (i + 1) % kSides);
    }
}

void Site::Blob(Vec3f center, Vec3f radii, Color color) const {
    auto corners = BallCorners(Roll(0, 6));
    for (Vec3f& corner : corners) corner *= Roll(0.85f, 1.15f);
    const auto face = [&](Vec3f a, Vec3f b, Vec3f c) {
        const Vec3f normal = glm::cross((b - a) * radii, (c - a) * radii);
        const auto vertex = [&](Vec3f at) {
            return solid.Use(color.Scaled(0.94f + 0.18f * at.y))
                .AddVertex(center + at * radii, normal);
        };
        const auto first = vertex(a), second = vertex(b), third = vertex(c);
        solid.AddTriangle(first, second, third);
    };
    for (int i = 0; i < 10; ++i) {
        const Vec3f a = corners[2 + i], b = corners[2 + (i + 1) % 10],
                    c = corners[2 + (i + 2) % 10];
        if (i % 2 == 0) {
            face(corners[0], c, a);
            face(a, c, b);
        } else {
            if (!distant) face(corners[1], a, c);
            face(a, b, c);
        }
    }
}

void Site::Roof(Vec3f eaves, Vec3f size, Color roof, Color wall) const {
    const auto placed = solid.Push(eaves);
    const float x = size.x / 2, z = size.z / 2, y = size.y;
    solid.Use(wall);
    for (const float end : {z, -z})
        solid.Face({{-x, 0, end}, {x, 0, end}, {0, y, end}}, {0, 0, end});
    const float out = x + 0.6f, drop = -0.6f * y / x;
    solid.Use(roof).Extrude({{-out, drop},
                             {0, y},
                             {out, drop},
                             {out, drop + 0.3f},
                             {0, y + 0.35f},
                             {-out, drop + 0.3f}},
                            -z - 0.5f, z + 0.5f);
}

void Site::Panes(Vec2 plan, float y, Vec2 pane, float spacing) const {
    for (const bool front : {true, false}) {
        const auto turned = solid.Push({}, front ? 0.f : -90.f);
        const float width = front ? plan.x : plan.y, depth = front ? plan.y : plan.x;
        const float count = std::max(std::floor(width / spacing), 1.f);
        for (float i = 0.5f; i < count; ++i) {
            const Vec3f center((i / count - 0.5f) * width, y, depth / 2 + 0.06f);
            if (!distant) solid.Use(kWhitewash, 0.2f).Panel(center, pane + 0.4f);
            solid.Use(Pane()).Panel(center + Vec3f(0, 0, 0.06f), pane);
        }
    }
}

void Site::Rod(Vec3f from, Vec3f to, float width) const {
    solid.Tube(from, to, width * 0.6f, width * 0.6f, 3, Shading::Flat, false);
}

}  // namespace vandrell::art
