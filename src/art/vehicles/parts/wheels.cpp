/*
 * Builds the wheel meshes, a detailed one coloured by the vehicle's skin and a simple one with
 * fixed colours. Both are drawn lying down, with the axle along y and the outer face up, and a
 * turn set beforehand stands them on edge. FineWheel and PlainWheel go through CachedWheel, which
 * names the mesh after its style and mirrors it for the other side of the vehicle. DrawPlainWheel
 * can also be called directly to add a wheel to a larger mesh.
 */
#include "art/vehicles/parts/wheels.h"

#include <fmt/format.h>

#include "art/vehicles/parts/finishes.h"
#include "art/vehicles/parts/skin_sheet.h"

namespace vandrell::art {
namespace {

constexpr Vec3f kUp{0, 1, 0};

/// Wheels are drawn lying face up; this stands them on edge.
void StandUp(MeshBuilder& b) {
    // Takes +y to +x, so the upper face ends up looking outward. It has to come before the drawing
    // that it should affect.
    b.Turn(-90, {0, 0, 1});
}

/// Runs `draw` and gives what it adds the colour of one of the skin's panels.
void InPanelColour(MeshBuilder& b, Panel panel, float gloss, const std::function<void()>& draw) {
    const std::size_t first = b.Vertices().size();
    b.Use(Color{}, 0, gloss);
    draw();
    for (std::size_t i = first; i < b.Vertices().size(); ++i) {
        // Giving all the new vertices one texture point makes the part a single flat colour,
        // whatever `draw` set for them.
        b.Vertices()[i].uv = PanelMiddle(panel);
    }
}

void DrawSpokes(MeshBuilder& b, int count, float reach, float height) {
    const float half = reach * 0.85f / count;
    for (int i = 0; i < count; ++i) {
        const auto turned = b.Push(Vec3f(0), 360.f * i / count);
        b.Face({{-half, height + 0.02f, 0},
                {half, height + 0.02f, 0},
                {half, height, reach},
                {-half, height, reach}},
               kUp);
    }
}

void DrawFineWheel(MeshBuilder& b, const WheelStyle& style) {
    constexpr int kSides = 16, kLugs = 10;
    const float r = style.radius, face = style.width / 2, rim = r * style.rim;
    // The tyre body shrinks a little under the lugs, so that they stand out from it.
    const float tread = style.knobbly ? r * 0.95f : r;
    InPanelColour(b, Panel::Tyres, 0.08f, [&] {
        b.Lathe({{0, -face},
                 {tread * 0.9f, -face},
                 {tread, -face * 0.65f},
                 {tread, face * 0.65f},
                 {tread * 0.9f, face},
                 {rim, face}},
                kSides);
        for (int i = 0; style.knobbly && i < kLugs; ++i) {
            const auto turned = b.Push(Vec3f(0), 360.f * i / kLugs);
            // Lugs alternate between the two halves of the tread. Their number is even, so the
            // pattern also closes where the ring meets itself.
            b.Box({0, face * (i % 2 ? 0.3f : -0.3f), r * 0.92f},
                  {r * 0.3f, face * 1.45f, r * 0.14f});
        }
    });
    // Sits behind the spokes and reaches slightly past the rim, so the gaps between spokes look
    // dark. It keeps its own colour under any skin.
    b.Use(kCavity).Disc({0, face - 0.05f, 0}, kUp, rim * 1.05f, 8);
    InPanelColour(b, Panel::Rims, 0.7f, [&] {
        b.Lathe({{rim * 1.03f, face - 0.02f},
                 {rim * 0.98f, face + 0.015f},
                 {rim * 0.85f, face - 0.02f}},
                kSides);
        // The spokes end at 0.92 of the rim, under the ring, whose inner edge is at 0.85; this
        // hides their tips.
        DrawSpokes(b, style.spokes, rim * 0.92f, face - 0.02f);
        b.Cone({0, face - 0.01f, 0}, {0, face + 0.05f, 0}, rim * 0.3f, 8, Shading::Smooth);
    });
}

MeshRef CachedWheel(const char* kind, const WheelStyle& style, int side,
                    const std::function<void(MeshBuilder&)>& draw) {
    // Everything that changes the mesh must be in the key. A new field in WheelStyle has to be
    // added here too, or wheels that differ in it would share one mesh.
    const std::string key = fmt::format("{} wheel {} {} {} {} {} {}", kind, style.radius,
                                        style.width, style.spokes, style.rim, style.knobbly, side);
    return CachedMesh(key, [&](MeshBuilder& b) {
        // Set before `draw` stands the wheel up, so it mirrors along the axle. `side` must be 1 or
        // -1, as any other value would stretch or flatten the wheel.
        b.Scale({side, 1, 1});
        draw(b);
    });
}

}  // namespace

MeshRef FineWheel(const WheelStyle& style, int side) {
    return CachedWheel("fine", style, side, [&](MeshBuilder& b) {
        StandUp(b);
        DrawFineWheel(b, style);
    });
}

MeshRef PlainWheel(const WheelStyle& style, int side) {
    // Needs no StandUp here, because DrawPlainWheel does that itself.
    return CachedWheel("plain", style, side,
                       [&](MeshBuilder& b) { DrawPlainWheel(b, Vec3f(0), style); });
}

void DrawPlainWheel(MeshBuilder& b, Vec3f hub, const WheelStyle& style) {
    constexpr int kSides = 12;
    const float r = style.radius, face = style.width / 2, rim = r * style.rim * 0.92f;
    const auto placed = b.Push(hub);
    StandUp(b);
    b.Use(kRubber).Cylinder({0, -face, 0}, {0, face, 0}, r, kSides);
    // The disc and the spokes are each raised 0.012 above the layer below, since surfaces at the
    // same depth would flicker.
    b.Use(Shiny(0xb9c1ca)).Disc({0, face + 0.012f, 0}, kUp, rim, kSides);
    b.Use(kTrim);
    for (int i = 0; i < style.spokes; ++i) {
        const auto turned = b.Push({0, face + 0.024f, 0}, 360.f * i / style.spokes);
        const float half = rim * 1.3f / style.spokes;
        b.Face({{0, 0, rim * 0.25f}, {half, 0, rim * 0.8f}, {-half, 0, rim * 0.8f}}, kUp);
    }
}

}  // namespace vandrell::art
