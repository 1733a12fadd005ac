#pragma once

#include <array>
#include <optional>

#include "art/vehicles/parts/finishes.h"

namespace vandrell::art {

/// A direction to look at a body from. Points in a view are (x, y) from the front and the rear,
/// (z, y) from the side and (x, z) from the top.
enum class View { Front, Rear, Side, Top };

/// Four corners in a view, in order round the edge.
using Patch = std::array<Vec2, 4>;

constexpr Patch Area(float x0, float y0, float x1, float y1) {
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

/// A slice of a pod.
struct Section {
    float z, halfWidth, bottom, top;
};

/// How a pod's sections are shaped.
struct PodStyle {
    float roundness = 1;  ///< 1 is an ellipse; toward 0 it becomes a box.
    int steps = 8;        ///< Cells from the bottom to the top of one side.
    float topWidth = 1;   ///< The width at the top over that at the bottom.
};

/// Builds the curved shells of a body that is the same on both sides, and lays lamps, grilles and
/// windows onto them.
class Coachwork {
public:
    /// The paint between two rows and two points of a half row; nothing leaves a hole.
    using PaintOf = std::function<std::optional<Paint>(int row, int point)>;

    /// Decals are cut into pieces no longer than `grain`, so that they follow the curves.
    Coachwork(MeshBuilder& builder, float grain) : builder_(builder), grain_(grain) {}

    MeshBuilder& Builder() const { return builder_; }

    /// A smooth shell through rows of points on the left half (x >= 0), and its mirror image.
    /// Folds sharper than `creaseDegrees` stay sharp.
    void Shell(const std::vector<Ring>& rows, const PaintOf& paintOf, float creaseDegrees = 42);
    /// A shell through sections, closed at both ends. Row 0 lies between the first two sections.
    void Pod(const std::vector<Section>& sections, const PodStyle& style, const PaintOf& paintOf);
    void Pod(const std::vector<Section>& sections, const PodStyle& style, const Paint& paint) {
        Pod(sections, style, [&](int, int) { return paint; });
    }
    /// Lays a patch of the left half onto the shells, and its mirror image. A higher layer covers
    /// a lower one.
    void Decal(View view, const Patch& patch, const Paint& paint, int layer = 1);
    /// Makes the glass so far lighter from one height to the other, as if it mirrored the sky.
    void TintGlass(float low, float high);
    /// The nearest point of the shells along a line of sight.
    std::optional<Vec3f> Surface(View view, Vec2 at) const;

private:
    struct Hit {
        Vec3f position;
        Vec3f normal;
    };
    struct Facet {
        std::array<Vec3f, 3> corners;
        std::array<Vec3f, 3> normals;
    };

    std::optional<Hit> Cast(View view, Vec2 at) const;
    void AddQuad(const std::array<Hit, 4>& corners);

    MeshBuilder& builder_;
    float grain_;
    std::vector<Facet> facets_;
};

}  // namespace vandrell::art
