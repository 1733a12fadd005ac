/*
 * Derives a mesh's bounds and smooth normals from its vertices; neither follows by itself when
 * positions change.
 */
#include "platform/render/mesh.h"

namespace vandrell {

void Mesh::RecomputeBounds() {
    // Starting from zero would stretch the bounds to the origin.
    boundsMin = boundsMax = vertices.empty() ? Vec3f(0) : vertices.front().position;
    for (const Vertex& vertex : vertices) {
        boundsMin = glm::min(boundsMin, vertex.position);
        boundsMax = glm::max(boundsMax, vertex.position);
    }
}

void Mesh::RecomputeNormals() {
    std::vector<Vec3f> sums(vertices.size(), Vec3f(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3f& a = vertices[indices[i]].position;
        const Vec3f& b = vertices[indices[i + 1]].position;
        const Vec3f& c = vertices[indices[i + 2]].position;
        // Its length is twice the triangle's area, so large faces turn a shared normal more.
        const Vec3f areaWeighted = glm::cross(b - a, c - a);
        for (std::size_t corner = i; corner < i + 3; ++corner)
            sums[indices[corner]] += areaWeighted;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        // Vertices without a usable sum, as in no triangle, keep their normal.
        if (length > 1e-12f) vertices[i].normal = sums[i] / length;
    }
}

}  // namespace vandrell
