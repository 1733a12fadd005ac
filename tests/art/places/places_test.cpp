/*
 * Dresses three tiles in a row for each place and hour, and checks the scenery that results. The
 * Loop fixture gathers all mesh renderers once, and the tests walk them to see that the way is
 * clear, that the ground joins up at the seams and that the triangle count stays in budget. The
 * way ahead is toward -z, so later tiles lie at lower z.
 */
#include "art/places/places.h"

#include <gtest/gtest.h>

#include <map>

#include "art/places/place_art.h"
#include "platform/render/mesh_renderer.h"

namespace vandrell::art {
namespace {

using Polygon = std::vector<Vec3>;

/// The part of a polygon where dot(point, axis) is below `limit`.
Polygon Clipped(const Polygon& polygon, const Vec3& axis, double limit) {
    // Walks the edges, keeping corners below the limit and adding a point where an edge crosses
    // it. With a = -1 and b = 3 the crossing is at 1 / 4 of the edge. The signs differ there, so a
    // - b is never zero. A polygon wholly at or beyond the limit comes back empty.
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec3 &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const double a = glm::dot(from, axis) - limit, b = glm::dot(to, axis) - limit;
        if (a < 0) kept.push_back(from);
        if ((a < 0) != (b < 0)) kept.push_back(glm::mix(from, to, a / (a - b)));
    }
    return kept;
}

/// Both tiles of a level, and the first one again where its jump takes it.
class Loop : public testing::TestWithParam<int> {
protected:
    Loop() {
        for (int tile = 0; tile < 3; ++tile) {
            // The parameter holds both place and hour: 5 means place 1 at hour 2. Tiles take the
            // variants 0, 1, 0, so both ways of joining them occur.
            Object& dressing = DressTile(world_.Create("Tile", {0, 0, -tile * kTileLength}),
                                         Place{GetParam() / 3}, Hour{GetParam() % 3}, tile % 2);
            for (const auto& renderer : dressing.GetInTree<MeshRenderer>())
                renderers_.push_back(renderer);
        }
    }

    /// Lamplight is left out.
    void ForEachTriangle(const std::function<void(const Polygon&)>& visit) const {
        Polygon corners(3);
        for (const auto& renderer : renderers_) {
            if (renderer->material.blend == Blend::Additive) continue;
            const Mesh& mesh = *renderer->GetMesh();
            // Only the position is added, so this relies on dressing that is neither turned nor
            // scaled.
            const Vec3 origin = renderer->Owner().Position();
            for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
                corners[i % 3] = origin + Vec3(mesh.vertices[mesh.indices[i]].position);
                if (i % 3 == 2) visit(corners);
            }
        }
    }

    // Declared before the renderers, so that the references to its objects are destroyed first.
    World world_{{}, 1};
    std::vector<Ref<MeshRenderer>> renderers_;
};

TEST_P(Loop, NothingStandsInTheWayOfVehiclesOrTheCamera) {
    constexpr double kPaint = 0.1;
    const Place place{GetParam() / 3};
    const bool flown = place == Place::Nevada || place == Place::Ohio || place == Place::Missouri;
    const double headroom = flown ? kFlyingHeadroom : kHeadroom;
    std::vector<Vec3> intruders;
    ForEachTriangle([&](const Polygon& triangle) {
        // Four cuts leave the part of the triangle within the clear width and between kPaint and
        // the headroom. Cutting along a negated axis gives the lower bound: -y < -0.1 means y >
        // 0.1. Clipping also catches large triangles that cross the space with all their corners
        // outside it.
        Polygon inside =
            Clipped(Clipped(triangle, kAxisX, kClearHalfWidth), -kAxisX, kClearHalfWidth);
        inside = Clipped(Clipped(inside, kAxisY, headroom), -kAxisY, -kPaint);
        if (!inside.empty()) intruders.push_back(inside[0]);
    });
    // The message is evaluated only on failure, when there is a first intruder to show.
    ASSERT_EQ(intruders.size(), 0u)
        << "at " << intruders[0].x << ", " << intruders[0].y << ", " << intruders[0].z;
}

TEST_P(Loop, TheGroundHasNoGapOrStepWhereTilesMeet) {
    for (const double seam : {kTileLead - kTileLength, kTileLead - 2 * kTileLength}) {
        // The highest ground or water at each x, as the tiles behind and ahead have it.
        std::map<float, float> behind, ahead;
        for (const auto& renderer : renderers_) {
            // Picks out the ground by its settings: it casts no shadow, receives shadows and is
            // drawn from afar.
            if (renderer->castsShadow || !renderer->receivesShadow ||
                renderer->drawDistance < kViewDistance / 2)
                continue;
            const double origin = renderer->Owner().Position().z;
            // The margin of 1 puts a piece whose origin lies right on the seam with the tile
            // ahead.
            auto& heights = origin > seam + 1 ? behind : ahead;
            for (const Vertex& vertex : renderer->GetMesh()->vertices) {
                const bool onSeam = std::abs(origin + vertex.position.z - seam) < 0.001;
                if (!onSeam || std::abs(vertex.position.x) < kClearHalfWidth) continue;
                // Starting from minus infinity lets the first vertex at each x set the height.
                float& height = heights.try_emplace(vertex.position.x, -INFINITY).first->second;
                height = std::max(height, vertex.position.y);
            }
        }
        // Two empty maps would be equal, so enough points must have been found first.
        EXPECT_GT(behind.size(), 20u);
        // Compares exactly: both sides need the same x positions and heights to the last bit.
        EXPECT_EQ(behind, ahead);
    }
}

TEST_P(Loop, StaysWithinTheTriangleBudgetEverywhere) {
    // Counted all round and without the far view; the camera's frame leaves about a tenth out.
    constexpr std::size_t kBudget = 21'000;
    for (double camera = 0; camera > -2 * kTileLength; camera -= kStretchLength / 2) {
        std::size_t triangles = 0;
        for (const auto& renderer : renderers_) {
            const Mesh& mesh = *renderer->GetMesh();
            const double eye = camera - renderer->Owner().Position().z;
            // Counts a mesh if some of it is ahead of the camera and its nearest end is within its
            // draw distance. Take one that spans -10 to 0 about an origin at z = -50: from camera
            // 0 the eye is at 50, so it counts if its draw distance is over 50.
            if (mesh.boundsMin.z < eye && eye - mesh.boundsMax.z < renderer->drawDistance)
                triangles += mesh.indices.size() / 3;
        }
        ASSERT_LE(triangles, kBudget) << "from z = " << camera;
    }
}

// The end of the range is left out, which gives three hours for each place.
INSTANTIATE_TEST_SUITE_P(Places, Loop, testing::Range(0, 3 * kPlaceCount));

}  // namespace
}  // namespace vandrell::art
