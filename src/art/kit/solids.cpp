/*
 * Builds solids as stacks of rings: the box, tube, pipe, lathe and slab methods work out the ring
 * points, and Loft stretches a skin over them. Loft tells from the enclosed volume which way is
 * out, adds the faces with their normals, and leaves the two ends to Cap, which cuts them into
 * triangles. A disc is a single ring and goes straight to Face. The points are given within the
 * builder's current frame, and the faces take its current paint.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "art/kit/mesh_builder.h"

namespace vandrell::art {
namespace {

Vec3f Middle(const Ring& ring) {
    return std::accumulate(ring.begin(), ring.end(), Vec3f(0)) / static_cast<float>(ring.size());
}

/// Twice the ring's area, along the normal that its winding gives.
Vec3f AreaNormal(const Ring& ring) {
    Vec3f sum(0);
    // A fan from the first point. The cross products are signed, so what the fan covers outside a
    // concave ring cancels out. A ring shrunk to a point gives zero.
    for (std::size_t i = 2; i < ring.size(); ++i) {
        sum += glm::cross(ring[i - 1] - ring[0], ring[i] - ring[0]);
    }
    return sum;
}

// Adds up the signed volume between neighbouring rings, scaled by a constant as only the sign
// counts. It is negative when the rings' normals point against the walk from first to last, as for
// a lathe profile listed from the top down.
bool FacesInward(const std::vector<Ring>& rings) {
    float volume = 0;
    for (std::size_t i = 1; i < rings.size(); ++i) {
        volume += glm::dot(AreaNormal(rings[i - 1]) + AreaNormal(rings[i]),
                           Middle(rings[i]) - Middle(rings[i - 1]));
    }
    return volume < 0;
}

/// A level unit vector square to `axis`, or +x for an upright axis.
Vec3f SideOf(Vec3f axis) {
    const Vec3f side = glm::cross(Vec3f(0, 1, 0), glm::normalize(axis));
    // The cross product shrinks to nothing as the axis nears the vertical, and normalizing it
    // would then give a random or undefined direction.
    return glm::length(side) > 1e-3f ? glm::normalize(side) : Vec3f(1, 0, 0);
}

/// Starts half a step round, so that four sides make a square that lies flat.
Ring RingAround(Vec3f center, Vec3f axis, Vec3f side, float radius, int sides) {
    // The side must be a unit vector square to the axis. The points then run from side towards up,
    // which makes the ring's normal point along the axis.
    const Vec3f up = glm::cross(glm::normalize(axis), side);
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        const auto angle = static_cast<float>(2 * kPi * (i + 0.5) / sides);
        ring.push_back(center + radius * (std::cos(angle) * side + std::sin(angle) * up));
    }
    return ring;
}

/// Cuts a flat ring into triangles by clipping ears, keeping its winding.
std::vector<std::array<std::uint32_t, 3>> Triangulate(const Ring& ring, Vec3f normal) {
    const auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return glm::dot(glm::cross(ring[b] - ring[a], ring[c] - ring[a]), normal);
    };
    std::vector<std::uint32_t> left(ring.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // Cutting at `at` leaves the next corner in its place, and the remainder in the loop step
    // wraps it past the end. A ring of n points gives n - 2 triangles.
    for (std::size_t at = 0, misses = 0; left.size() > 2; at %= left.size()) {
        const std::uint32_t a = left[(at + left.size() - 1) % left.size()], b = left[at],
                            c = left[(at + 1) % left.size()];
        // An ear is a corner that bends the way the ring winds and whose triangle holds no other
        // remaining corner, not even on its edge.
        const bool isEar = turn(a, b, c) > 0 && std::ranges::none_of(left, [&](std::uint32_t p) {
                               return p != a && p != b && p != c && turn(a, b, p) >= 0 &&
                                      turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
                           });
        // A ring that is warped or crosses itself may have no ear left.
        if (isEar || ++misses > left.size()) {
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
        } else {
            ++at;
        }
    }
    return triangles;
}

/// The normal of the face that starts at a point of a ring.
Vec3f FaceNormal(const std::vector<Ring>& rings, int ring, int point) {
    const std::size_t next = (point + 1) % rings[ring].size();
    // The cross product of the two diagonals still works when one edge has shrunk to a point, as
    // at the tip of a cone. It is zero only for a face without area, and that zero is handed on
    // for Loft to skip.
    const Vec3f normal = glm::cross(rings[ring + 1][next] - rings[ring][point],
                                    rings[ring + 1][point] - rings[ring][next]);
    return normal == Vec3f(0) ? normal : glm::normalize(normal);
}

// Sums the unit normals of the up to four faces that meet at a point, without normalizing the sum.
// A closed ring wraps round its seam; on an open sheet `facesAround` shuts out the face that would
// join the last point to the first.
Vec3f SmoothNormal(const std::vector<Ring>& rings, int ring, int point, int facesAround) {
    const int points = static_cast<int>(rings[0].size());
    Vec3f sum(0);
    for (const int r : {ring - 1, ring}) {
        for (const int p : {(point + points - 1) % points, point % points}) {
            if (r >= 0 && r + 1 < std::ssize(rings) && p < facesAround) {
                sum += FaceNormal(rings, r, p);
            }
        }
    }
    return sum;
}

}  // namespace

Ring Circle(float radius, float y, int count) {
    return RingAround({0, y, 0}, {0, 1, 0}, {1, 0, 0}, radius, count);
}

void MeshBuilder::Cap(const Ring& ring, Vec3f facing) {
    const Vec3f normal = AreaNormal(ring);
    // A ring without area, such as the tip of a cone, needs no cap.
    if (normal == Vec3f(0)) return;
    const bool flipped = glm::dot(normal, facing) < 0;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // The cap has vertices of its own, since its normals differ from those of the sides along the
    // same edge.
    for (const Vec3f& point : ring) AddVertex(point, flipped ? -normal : normal);
    for (const auto& [a, b, c] : Triangulate(ring, normal)) {
        AddTriangle(first + a, first + (flipped ? c : b), first + (flipped ? b : c));
    }
}

// Needs at least one ring, and in every ring as many points as in the first. Each face gets four
// vertices of its own, so neighbours can differ in paint and normal.
void MeshBuilder::Loft(const std::vector<Ring>& rings, const LoftStyle& style) {
    const int points = static_cast<int>(rings[0].size());
    const int around = style.closed ? points : points - 1;
    const int along = static_cast<int>(rings.size()) - 1;
    const bool flipped = style.closed && FacesInward(rings);
    const float outward = flipped ? -1.f : 1.f;
    const Paint own = paint;
    for (int ring = 0; ring < along; ++ring) {
        for (int point = 0; point < around; ++point) {
            const Vec3f flat = FaceNormal(rings, ring, point);
            // Faces without area are dropped before `paintOf` is asked, so it isn't called for
            // them.
            if (flat == Vec3f(0)) continue;
            if (style.paintOf) paint = style.paintOf(ring, point);
            // The position wraps at the seam but the uv doesn't: with four points, the last face
            // runs from u = 0.75 to 1 instead of back to 0.
            const auto corner = [&](int r, int p) {
                const Vec3f normal =
                    style.shading == Shading::Flat ? flat : SmoothNormal(rings, r, p, around);
                return AddVertex(rings[r][p % points], normal * outward,
                                 Vec2(p, r) / Vec2(around, along));
            };
            const std::uint32_t a = corner(ring, point), b = corner(ring, point + 1),
                                c = corner(ring + 1, point + 1), d = corner(ring + 1, point);
            // Swapping the last two corners turns the triangle over, to match the normal that
            // `outward` has reversed.
            AddTriangle(a, flipped ? c : b, flipped ? b : c);
            AddTriangle(a, flipped ? d : c, flipped ? c : d);
        }
    }
    // The caps take the builder's paint, not what `paintOf` gave for the last face.
    paint = own;
    if (style.closed && style.capped) {
        // Unflipped, the ring normals point from the first ring to the last, so the first cap must
        // face against its own normal.
        Cap(rings.front(), AreaNormal(rings.front()) * -outward);
        Cap(rings.back(), AreaNormal(rings.back()) * outward);
    }
}

void MeshBuilder::Disc(Vec3f center, Vec3f facing, float radius, int sides) {
    Face(RingAround(center, facing, SideOf(facing), radius, sides), facing);
}

void MeshBuilder::Box(Vec3f center, Vec3f size) {
    TaperedBox(center, size, Vec2(1));
}

void MeshBuilder::TaperedBox(Vec3f center, Vec3f size, Vec2 topScale, Vec2 topShift) {
    const auto level = [](Vec3f at, float x, float z) {
        return Ring{at + Vec3f(x, 0, z), at + Vec3f(x, 0, -z), at + Vec3f(-x, 0, -z),
                    at + Vec3f(-x, 0, z)};
    };
    const Vec3f half = size / 2.f;
    // The top is shifted by whole lengths, and the y of `topShift` is a shift in z. A top scaled
    // to 0 makes a pyramid, whose top cap is skipped.
    Loft({level(center - Vec3f(0, half.y, 0), half.x, half.z),
          level(center + Vec3f(topShift.x, half.y, topShift.y), half.x * topScale.x,
                half.z * topScale.y)});
}

void MeshBuilder::BevelledBox(Vec3f center, Vec3f size, float bevel) {
    const Vec3f half = size / 2.f;
    // A bevel beyond half the size stops at the middle, so opposite edges meet but never cross.
    // With size 2 and bevel 0.25, half is 1 and inner 0.75.
    const Vec3f inner = glm::max(half - bevel, Vec3f(0));
    const auto level = [&](float y, Vec3f outer) {
        Ring ring{{inner.x, y, outer.z},  {outer.x, y, inner.z},   {outer.x, y, -inner.z},
                  {inner.x, y, -outer.z}, {-inner.x, y, -outer.z}, {-outer.x, y, -inner.z},
                  {-outer.x, y, inner.z}, {-inner.x, y, outer.z}};
        for (Vec3f& point : ring) point += center;
        return ring;
    };
    // The first and last rings hold each of their four corners twice, which narrows the bevels at
    // the box's corners to triangles.
    const std::vector<Ring> rings{level(-half.y, inner), level(-inner.y, half),
                                  level(inner.y, half), level(half.y, inner)};
    // Any three neighbours in an end ring include a doubled corner, so Triangulate would find no
    // ear there. The ends go to Face instead.
    Loft(rings, {.capped = false});
    Face(rings.front(), {0, -1, 0});
    Face(rings.back(), {0, 1, 0});
}

void MeshBuilder::Beam(Vec3f from, Vec3f to, float width) {
    // The radius reaches to the corners of the square: a width of 1 needs about 0.707.
    Cylinder(from, to, width * std::sqrt(0.5f), 4, Shading::Flat);
}

void MeshBuilder::Cylinder(Vec3f from, Vec3f to, float radius, int sides, Shading shading) {
    Tube(from, to, radius, radius, sides, shading);
}

void MeshBuilder::Cone(Vec3f base, Vec3f tip, float radius, int sides, Shading shading) {
    Tube(base, tip, radius, 0, sides, shading);
}

void MeshBuilder::Tube(Vec3f from, Vec3f to, float fromRadius, float toRadius, int sides,
                       Shading shading, bool capped) {
    // Both rings share one side vector, so their points line up and the skin doesn't twist. The
    // ends must differ for the axis to have a direction.
    const Vec3f axis = to - from, side = SideOf(axis);
    Loft({RingAround(from, axis, side, fromRadius, sides),
          RingAround(to, axis, side, toRadius, sides)},
         {.shading = shading, .capped = capped});
}

// Needs at least two points, and the first two must differ.
void MeshBuilder::Pipe(const std::vector<Vec3f>& path, float fromRadius, float toRadius, int sides,
                       Shading shading) {
    const std::size_t last = path.size() - 1;
    std::vector<Ring> rings;
    Vec3f side = SideOf(path[1] - path[0]);
    for (std::size_t i = 0; i <= last; ++i) {
        // Inside the path the axis runs from the previous point to the next, which tilts the ring
        // halfway into the bend. The end points use their only segment.
        const Vec3f axis = glm::normalize(path[std::min(i + 1, last)] - path[i == 0 ? 0 : i - 1]);
        // Carrying the side along from ring to ring keeps the pipe from twisting.
        side = glm::normalize(side - axis * glm::dot(side, axis));
        const float share = static_cast<float>(i) / static_cast<float>(last);
        rings.push_back(
            RingAround(path[i], axis, side, glm::mix(fromRadius, toRadius, share), sides));
    }
    Loft(rings, {.shading = shading});
}

void MeshBuilder::Sphere(Vec3f center, float radius, int sides, Shading shading) {
    Ellipsoid(center, Vec3f(radius), sides, shading);
}

void MeshBuilder::Ellipsoid(Vec3f center, Vec3f radii, int sides, Shading shading) {
    // Half as many bands as sides keeps the faces roughly even: 10 sides give 5 bands of 36
    // degrees.
    const int bands = std::max(2, (sides + 1) / 2);
    Outline profile{{0, -1}};
    for (int i = 1; i < bands; ++i) {
        const double angle = kPi * i / bands;
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0, 1);
    // The unit sphere is stretched by the frame. `placed` has to live until Lathe is done, and
    // moving before scaling keeps the center itself unscaled.
    const auto placed = Push(center);
    Scale(radii).Lathe(profile, sides, shading);
}

void MeshBuilder::Lathe(const Outline& profile, int sides, Shading shading) {
    std::vector<Ring> rings;
    for (const Vec2& point : profile) rings.push_back(Circle(point.x, point.y, sides));
    // Without caps, a profile that starts or ends away from the axis leaves that end open.
    Loft(rings, {.shading = shading, .capped = false});
}

// Either z may be the larger, since Loft finds the outside by itself.
void MeshBuilder::Extrude(const Outline& outline, float fromZ, float toZ) {
    std::vector<Ring> rings(2);
    for (const Vec2& point : outline) {
        rings[0].emplace_back(point, fromZ);
        rings[1].emplace_back(point, toZ);
    }
    Loft(rings);
}

}  // namespace vandrell::art
