/*
 * Collects vertices and triangles into a mesh, placing them through a current frame and colouring
 * them with a current paint. Push, Move, Turn and Scale change the frame for what is added
 * afterwards, and earlier vertices stay put. All shapes pass through AddTriangle, which keeps the
 * winding right in mirrored frames. Build hands the mesh over and leaves the builder empty.
 */
#include "art/kit/mesh_builder.h"

#include <glm/matrix.hpp>
#include <utility>

namespace vandrell::art {
namespace {

// Goes through the red channel of Pack, so these shares are converted to bytes exactly as colours
// are.
std::uint8_t ToByte(float share) {
    return Pack({.r = share}).r;
}

/// Normals follow the cofactors of a frame, which stay right under uneven scale and mirroring.
glm::mat3 NormalAxes(const glm::mat3& m) {
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]),
                              glm::cross(m[0], m[1]));
    return glm::dot(m[0], cofactors[0]) < 0 ? -cofactors : cofactors;
}

Vec3f UnitOrUp(Vec3f v) {
    const float length = glm::length(v);
    // A normal of zero length, as from a triangle without area, would turn into NaN if it were
    // divided.
    return length > 0 ? v / length : Vec3f(0, 1, 0);
}

}  // namespace

MeshBuilder& MeshBuilder::Use(const Paint& newPaint) {
    paint = newPaint;
    return *this;
}

MeshBuilder& MeshBuilder::Use(Color color, float glow, float gloss) {
    return Use(Paint{color, glow, gloss});
}

// The frame is saved before it changes, and the Scope carries it, so the caller must hold on to
// the result while drawing. The move uses the old axes, and the turn and scale then act about the
// new origin.
MeshBuilder::Scope MeshBuilder::Push(Vec3f at, float yaw, float scale) {
    const Frame saved = frame_;
    Move(at);
    if (yaw != 0) Turn(yaw, {0, 1, 0});
    frame_.axes *= scale;
    return Scope(*this, saved);
}

MeshBuilder& MeshBuilder::Move(Vec3f offset) {
    // The offset is measured in the current axes: after a scale of 2, a move of 1 goes 2 units.
    frame_.origin += frame_.axes * offset;
    return *this;
}

MeshBuilder& MeshBuilder::Turn(float degrees, Vec3f axis) {
    // Multiplying on the right turns about the frame's own axis, not the mesh's. The axis may have
    // any length but zero.
    frame_.axes *= glm::mat3_cast(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
    return *this;
}

MeshBuilder& MeshBuilder::Scale(Vec3f factors) {
    for (int axis = 0; axis < 3; ++axis) frame_.axes[axis] *= factors[axis];
    return *this;
}

// Runs `draw` twice, the second time mirrored in x, so it must give the same shape on each call.
// The paint is reset before each run because `draw` may change it. Parts that lie on the plane x =
// 0 are added twice.
void MeshBuilder::BothSides(const std::function<void()>& draw) {
    const Paint first = paint;
    for (const float side : {1.f, -1.f}) {
        const auto mirrored = Push();
        Use(first).Scale({side, 1, 1});
        draw();
    }
}

std::uint32_t MeshBuilder::AddVertex(Vec3f position, Vec3f normal, Vec2 uv) {
    mesh_.vertices.push_back({.position = frame_.origin + frame_.axes * position,
                              .normal = UnitOrUp(NormalAxes(frame_.axes) * normal),
                              .uv = uv,
                              .color = Pack(paint.color),
                              .glow = ToByte(paint.glow),
                              .gloss = ToByte(paint.gloss),
                              .skin = ToByte(paint.skin)});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto at = [this](std::uint32_t index) { return mesh_.vertices[index].position; };
    // Positions are compared rather than indices, so a quad whose edge has shrunk to a point loses
    // its empty half. The unused vertices stay in the mesh.
    if (at(a) == at(b) || at(b) == at(c) || at(c) == at(a)) return;
    // Mirroring reverses the winding, and the swap turns it back. It looks at the frame of this
    // moment, so triangles must be added before leaving the frame that their vertices were added
    // in.
    if (glm::determinant(frame_.axes) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::Triangle(Vec3f a, Vec3f b, Vec3f c) {
    const Vec3f normal = glm::cross(b - a, c - a);
    const std::uint32_t first = AddVertex(a, normal);
    AddVertex(b, normal);
    AddVertex(c, normal);
    AddTriangle(first, first + 1, first + 2);
}

// Draws a polygon as a fan from its first corner, so every other corner must be visible from that
// one. `facing` need only be roughly right: it picks the side, and the corners may be given in
// either order. Fewer than three corners yield no triangle.
void MeshBuilder::Face(const Ring& corners, Vec3f facing) {
    Vec3f normal(0);
    for (std::size_t i = 2; i < corners.size(); ++i) {
        // Each cross product is as long as twice its triangle's area, so slivers hardly sway the
        // normal of a slightly bent face.
        normal += glm::cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    }
    const bool flipped = glm::dot(normal, facing) < 0;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3f& corner : corners) AddVertex(corner, flipped ? -normal : normal);
    for (std::uint32_t i = 2; i < corners.size(); ++i) {
        // The flags count as 0 or 1. For i = 2 this adds corners 0, 1, 2, or 0, 2, 1 when flipped.
        AddTriangle(first, first + i - !flipped, first + i - flipped);
    }
}

void MeshBuilder::Panel(Vec3f center, Vec2 size, Rect uv) {
    // Seen from +z, +x is on the left.
    const auto corner = [&](float right, float down) {
        return AddVertex(center + Vec3f((0.5f - right) * size.x, (0.5f - down) * size.y, 0),
                         {0, 0, 1}, {uv.x + right * uv.width, uv.y + down * uv.height});
    };
    const std::uint32_t first = corner(0, 0);
    corner(1, 0);
    corner(1, 1);
    corner(0, 1);
    // This order of corners winds both triangles toward +z, in agreement with their normal.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

// Copies a finished mesh into the current frame. The current paint plays no part: glow, gloss and
// skin come from the mesh, and its colours are multiplied by `tint`.
void MeshBuilder::Append(const Mesh& mesh, Color tint) {
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    const glm::mat3 normalAxes = NormalAxes(frame_.axes);
    for (Vertex vertex : mesh.vertices) {
        vertex.position = frame_.origin + frame_.axes * vertex.position;
        vertex.normal = UnitOrUp(normalAxes * vertex.normal);
        vertex.color = Pack(Unpack(vertex.color) * tint);
        mesh_.vertices.push_back(vertex);
    }
    // Indices left over after the last full triple are ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        AddTriangle(first + mesh.indices[i], first + mesh.indices[i + 1],
                    first + mesh.indices[i + 2]);
    }
}

Mesh MeshBuilder::Build() {
    mesh_.vertices.shrink_to_fit();
    mesh_.indices.shrink_to_fit();
    mesh_.RecomputeBounds();
    // The exchange leaves an empty mesh, so indices start from 0 again for the next one. Frame and
    // paint are not reset.
    return std::exchange(mesh_, {});
}

MeshRef MeshBuilder::Share() {
    return std::make_shared<const Mesh>(Build());
}

}  // namespace vandrell::art
