#include "platform/physics/buoyancy.h"

#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace vandrell::buoyancy {
namespace {

// Shares of the velocity lost a second when the whole hull is under water, or in the air. Drag
// that goes by the mass instead of the area stays stable however light the body is.
constexpr double kWaterDrag = 4;
constexpr double kAirDrag = 0.05;

/// Points outward, and is as long as the triangle is large.
Vec3 AreaVector(const Triangle& t) {
    return glm::cross(t[1].position - t[0].position, t[2].position - t[0].position) / 2.0;
}

Corner Between(const Corner& a, const Corner& b, double share) {
    return {Lerp(a.position, b.position, share), Lerp(a.depth, b.depth, share)};
}

/// Adds the part of a triangle that lies under the water, or the part above it.
void Clip(const Triangle& triangle, bool under, Triangles& parts) {
    std::array<Corner, 4> kept;
    std::size_t count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Corner &from = triangle[i], &to = triangle[(i + 1) % 3];
        if ((from.depth > 0) == under) kept[count++] = from;
        if ((from.depth > 0) != (to.depth > 0)) {
            kept[count++] = Between(from, to, from.depth / (from.depth - to.depth));
        }
    }
    for (std::size_t i = 2; i < count; ++i) parts.push_back({kept[0], kept[i - 1], kept[i]});
}

double AreaOf(const Triangles& triangles) {
    double area = 0;
    for (const Triangle& each : triangles) area += glm::length(AreaVector(each));
    return area;
}

}  // namespace

Triangles Prepare(const Mesh& hull) {
    Triangles triangles(hull.indices.size() / 3);
    for (std::size_t i = 0; i < 3 * triangles.size(); ++i) {
        triangles[i / 3][i % 3].position = hull.vertices[hull.indices[i]].position;
    }
    return triangles;
}

void Place(const Triangles& hull, const Pose& pose, Triangles& placed) {
    placed = hull;
    for (Triangle& triangle : placed) {
        for (Corner& corner : triangle) corner.position = pose.ToWorld(corner.position);
    }
}

void Split(const Triangles& placed, const WaterHeight& water, Triangles& wet, Triangles& dry) {
    wet.clear();
    dry.clear();
    for (Triangle triangle : placed) {
        for (Corner& corner : triangle) corner.depth = water(corner.position) - corner.position.y;
        Clip(triangle, true, wet);
        Clip(triangle, false, dry);
    }
}

// A third of each triangle's force acts at the middle of each of its edges. For a pressure that
// grows evenly with depth, that gives the exact force and the exact torque.
void ApplyForces(const Triangles& wet, const Triangles& dry, const Vec3& velocity, Body& body) {
    const double wholeArea = AreaOf(wet) + AreaOf(dry);
    if (wholeArea <= 0) return;
    const Vec3 centre = body.WorldCenterOfMass();
    const auto press = [&](const Triangles& triangles, double density, double drag) {
        for (const Triangle& triangle : triangles) {
            const Vec3 third = AreaVector(triangle) / 3.0;
            const double resistance = drag * body.mass * glm::length(third) / wholeArea;
            for (std::size_t i = 0; i < 3; ++i) {
                const Corner at = Between(triangle[i], triangle[(i + 1) % 3], 0.5);
                const Vec3 flow = velocity + glm::cross(body.angularVelocity, at.position - centre);
                const Vec3 pressure = third * (density * kGravity.y * at.depth);
                body.AddForceAt(pressure - flow * resistance, at.position);
            }
        }
    };
    press(wet, kWaterDensity, kWaterDrag);
    press(dry, 0, kAirDrag);
}

}  // namespace vandrell::buoyancy
