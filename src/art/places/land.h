#pragma once

#include "art/kit/mesh_builder.h"
#include "art/places/place_art.h"

// The ground of a stretch. Its meshes begin at z = 0 and run toward -z.
namespace vandrell::art {

// For shaping and colouring a place.

/// Noise in 0..1 that repeats with the loop, with features about `size` units across.
float Swell(float x, float s, float size, int seed = 0);
/// Eases from 0 at `from` to 1 at `to`, which may lie either way round.
float Ramp(float value, float from, float to);
/// 1 between two points of the loop, easing to 0 over `edge` stretches outside them.
float Within(float s, float from, float to, float edge = 0.6f);
/// Rolling hills up to `height`, which leave the first `flat` units beside the road level.
float Hills(float x, float s, float height, float flat = 14);
/// Two colours in drifts about `size` units across.
Color Mottled(const Spot& spot, Color one, Color other, float size = 40);

/// The terrain of one stretch, as a grid that is finest by the road.
class Land {
public:
    Land(const PlaceArt& art, int stretch);

    /// The height of the drawn surface, `along` (0..1) of the way through the stretch.
    float HeightAt(float x, float along) const;
    void DrawGround(MeshBuilder& b) const;
    void DrawWater(MeshBuilder& b) const;

private:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 27;

    void DrawFacet(MeshBuilder& b, const std::array<Vec3f, 3>& corners, int column) const;

    const PlaceArt& art_;
    int stretch_;
    std::array<std::array<Vec3f, kColumns + 1>, kRows + 1> points_;
};

void DrawRoad(MeshBuilder& b, const RoadStyle& style, int stretch);

}  // namespace vandrell::art
