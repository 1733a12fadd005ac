#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace vandrell {

struct Vertex {
    Vec3f position{0};
    Vec3f normal{0, 1, 0};
    Vec2 uv{0};  ///< (0, 0) is the top left of the texture.
    Rgba8 color;
    /// 0..255: how far the vertex shines by itself, whatever the light (lamps, windows, neon).
    std::uint8_t glow = 0;
    /// 0..255: how much it mirrors the sun and the sky (paint, glass, chrome, water).
    std::uint8_t gloss = 0;
    /// 0..255: how far the material's texture and colour apply; at 0 the vertex colour stands
    /// alone. So one mesh can have paint that takes a skin, and tyres and lamps that do not.
    std::uint8_t skin = 255;
};

/// Triangles. The front of triangle a, b, c is the side that cross(b - a, c - a) points to.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3f boundsMin{0};
    Vec3f boundsMax{0};

    /// Call after making or moving vertices: what lies outside the bounds may be culled.
    void RecomputeBounds();
    void RecomputeNormals();
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace vandrell
