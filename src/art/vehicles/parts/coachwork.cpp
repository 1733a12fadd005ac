/*
 * Turns rows of points on the left half of a body into smooth painted quads with a mirror image,
 * and lays patches onto the result. Pod makes rows out of sections and hands them to Shell, which
 * works out normals, draws through AddQuad and keeps the left half's triangles in facets_. Decal
 * and Surface find their points by casting lines of sight at those facets, so the shells that they
 * should land on must be built first. Decals are not kept as facets, and so never carry one
 * another.
 */
#include "art/vehicles/parts/coachwork.h"

#include <algorithm>
#include <cmath>

namespace vandrell::art {
namespace {

constexpr float kLayerLift = 0.014f;
constexpr float kNoArea = 1e-7f;

// A larger dot product with this direction means nearer to the viewer, which is how Cast ranks its
// hits.
Vec3f TowardViewer(View view) {
    switch (view) {
        case View::Front: return {0, 0, -1};
        case View::Rear: return {0, 0, 1};
        case View::Side: return {1, 0, 0};
        default: return {0, 1, 0};
    }
}

Vec2 Flatten(View view, Vec3f p) {
    if (view == View::Side) return {p.z, p.y};
    return view == View::Top ? Vec2(p.x, p.z) : Vec2(p.x, p.y);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The outward normal of each cell of a shell, as long as the cell is large.
std::vector<Ring> CellNormals(const std::vector<Ring>& rows) {
    // There is one row of cells fewer than rows of points, so `rows` must not be empty. No row may
    // have fewer points than the one before it.
    std::vector<Ring> normals(rows.size() - 1);
    float leftward = 0;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (std::size_t p = 0; p + 1 < rows[r].size(); ++p) {
            // The cross product of the diagonals still works where two corners coincide, as at the
            // tip of a pod. Its sign depends on the order in which the rows came, so the sum of x
            // settles it afterwards: the left half must face +x on the whole, or all the normals
            // are flipped.
            normals[r].push_back(
                glm::cross(rows[r + 1][p + 1] - rows[r][p], rows[r + 1][p] - rows[r][p + 1]));
            leftward += normals[r].back().x;
        }
    }
    for (Ring& row : normals) {
        for (Vec3f& normal : row) normal *= leftward < 0 ? -1.f : 1.f;
    }
    return normals;
}

/// The mean of the cells around a point that lie within the crease angle of the cell `own`.
Vec3f CornerNormal(const std::vector<Ring>& cells, int row, int point, Vec3f own, float creaseCos) {
    Vec3f sum(0);
    for (int r = std::max(row - 1, 0); r <= row && r < std::ssize(cells); ++r) {
        for (int p = std::max(point - 1, 0); p <= point && p < std::ssize(cells[r]); ++p) {
            const float area = glm::length(cells[r][p]);
            if (area < kNoArea || glm::dot(cells[r][p], own) < creaseCos * area) continue;
            // A cell's vector is as long as its area measure, so this leaves the root as its
            // weight: a cell four times as large counts twice as much.
            sum += cells[r][p] / std::sqrt(area);
        }
    }
    return glm::normalize(sum);
}

}  // namespace

void Coachwork::Shell(const std::vector<Ring>& rows, const PaintOf& paintOf, float creaseDegrees) {
    const std::vector<Ring> cells = CellNormals(rows);
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    for (int r = 0; r < std::ssize(cells); ++r) {
        for (int p = 0; p < std::ssize(cells[r]); ++p) {
            const std::optional<Paint> paint = paintOf(r, p);
            // An unpainted cell is a hole, yet it still shapes its neighbours' normals, because
            // `cells` covers the whole shell.
            if (!paint || glm::length(cells[r][p]) < kNoArea) continue;

            const Vec3f own = glm::normalize(cells[r][p]);
            const auto corner = [&](int row, int point) {
                Hit hit{rows[row][point], CornerNormal(cells, row, point, own, creaseCos)};
                // The mirror image meets this half where x is exactly 0. Without its x part the
                // normal is the same on both halves, which hides the seam. Cells that face well to
                // the side keep theirs.
                const bool smoothOverMiddle = hit.position.x == 0 && std::abs(own.x) < 0.45f;
                if (smoothOverMiddle) hit.normal = glm::normalize(hit.normal * Vec3f(0, 1, 1));
                return hit;
            };
            const std::array<Hit, 4> quad{corner(r, p), corner(r, p + 1), corner(r + 1, p + 1),
                                          corner(r + 1, p)};
            builder_.Use(*paint);
            AddQuad(quad);
            // Only the left half is recorded, cut along the same diagonal as in AddQuad.
            for (int i : {1, 2}) {
                facets_.push_back({{quad[0].position, quad[i].position, quad[i + 1].position},
                                   {quad[0].normal, quad[i].normal, quad[i + 1].normal}});
            }
        }
    }
}

void Coachwork::Pod(const std::vector<Section>& sections, const PodStyle& style,
                    const PaintOf& paintOf) {
    const auto ring = [&](const Section& section, float share) {
        // Raises a sine or cosine to the power of the roundness and keeps its sign. Rounding
        // leaves about -4e-8 for the cosine of 90 degrees, which a power of 0.2 would raise to
        // 0.03; the cut-off makes it 0. It also puts the last point at x = 0 exactly, as Shell's
        // seam test needs.
        const auto squared = [&](float v) {
            return std::abs(v) < 1e-4f ? 0
                                       : std::copysign(std::pow(std::abs(v), style.roundness), v);
        };
        Ring points;
        for (int i = 0; i <= style.steps; ++i) {
            const float angle = glm::radians(180.f * i / style.steps);
            // Runs from 0 at the bottom to 1 at the top. With 8 steps, point 4 is at 90 degrees,
            // so `up` is 0.5 and the ring has its full half width there. A share of 0 draws the
            // whole ring into one point at mid-height, which closes an end.
            const float up = 0.5f - 0.5f * squared(std::cos(angle)) * share;
            const float half = section.halfWidth * glm::mix(1.f, style.topWidth, up);
            points.emplace_back(half * squared(std::sin(angle)) * share,
                                glm::mix(section.bottom, section.top, up), section.z);
        }
        return points;
    };
    std::vector<Ring> rows{ring(sections.front(), 0)};
    for (const Section& section : sections) rows.push_back(ring(section, 1));
    rows.push_back(ring(sections.back(), 0));
    // The two end caps take the paint of the cells next to them. Four sections give cell rows 0 to
    // 4, which ask for paint rows 0, 0, 1, 2 and 2. At least two sections are needed, or the clamp
    // has no valid range.
    const int last = static_cast<int>(sections.size()) - 2;
    Shell(
        rows, [&](int row, int point) { return paintOf(std::clamp(row - 1, 0, last), point); },
        style.roundness < 0.4f ? 40 : 60);
}

void Coachwork::AddQuad(const std::array<Hit, 4>& corners) {
    builder_.BothSides([&] {
        std::array<std::uint32_t, 4> index{};
        for (int i = 0; i < 4; ++i) {
            index[i] = builder_.AddVertex(corners[i].position, corners[i].normal);
        }
        for (int i : {1, 2}) {
            const Vec3f front = glm::cross(corners[i].position - corners[0].position,
                                           corners[i + 1].position - corners[0].position);
            // A quad with two corners in one place has one empty triangle, which is left out.
            if (glm::length(front) < kNoArea) continue;
            // The corners may run round either way; the normals decide which order makes the
            // triangle face outward.
            const bool outward = glm::dot(front, corners[0].normal + corners[2].normal) > 0;
            builder_.AddTriangle(index[0], index[outward ? i : i + 1], index[outward ? i + 1 : i]);
        }
    });
}

void Coachwork::TintGlass(float low, float high) {
    for (Vertex& v : builder_.Vertices()) {
        // Glass is known by its colour alone. Once tinted it no longer matches, so a later call
        // with other heights only reaches glass drawn since.
        if (v.color != Pack(kGlass.color)) continue;
        v.color = Pack(Mix(Rgb(0x101a2b), Rgb(0x3b6290), glm::smoothstep(low, high, v.position.y)));
    }
}

std::optional<Coachwork::Hit> Coachwork::Cast(View view, Vec2 at) const {
    // A little slack lets a line that runs along the edge between two facets hit at least one of
    // them despite rounding.
    constexpr float kSlack = -1e-4f;
    const Vec3f toward = TowardViewer(view);
    std::optional<Hit> nearest;
    for (const auto& [corners, normals] : facets_) {
        const Vec2 a = Flatten(view, corners[0]) - at;
        const Vec2 b = Flatten(view, corners[1]) - at;
        const Vec2 c = Flatten(view, corners[2]) - at;
        const float area = Cross(b - a, c - a);
        if (std::abs(area) < kNoArea) continue;
        // The weights of the three corners, which add up to 1. Dividing by the signed area makes
        // them positive inside the facet whichever way it winds. For corners (0, 0), (1, 0) and
        // (0, 1), the point (0.25, 0.25) gets 0.5, 0.25 and 0.25.
        const Vec3f share = Vec3f(Cross(b, c), Cross(c, a), Cross(a, b)) / area;
        if (share.x < kSlack || share.y < kSlack || share.z < kSlack) continue;

        const Vec3f position = glm::mat3(corners[0], corners[1], corners[2]) * share;
        if (nearest && glm::dot(position - nearest->position, toward) <= 0) continue;
        nearest = {position, glm::normalize(glm::mat3(normals[0], normals[1], normals[2]) * share)};
    }
    return nearest;
}

std::optional<Vec3f> Coachwork::Surface(View view, Vec2 at) const {
    const std::optional<Hit> hit = Cast(view, at);
    return hit ? std::optional(hit->position) : std::nullopt;
}

void Coachwork::Decal(View view, const Patch& patch, const Paint& paint, int layer) {
    // An edge of 0.25 with a grain of 0.1 is cut into 3 pieces. Only the two edges that meet at
    // patch[0] are measured.
    const auto pieces = [&](Vec2 edge) { return 1 + static_cast<int>(glm::length(edge) / grain_); };
    const int columns = pieces(patch[1] - patch[0]);
    const int rows = pieces(patch[3] - patch[0]);
    const Vec2 middle = (patch[0] + patch[2]) / 2.f;

    // A point beyond the body's outline is drawn in toward the middle of the patch.
    const auto place = [&](int column, int row) -> std::optional<Hit> {
        const float u = static_cast<float>(column) / columns;
        const Vec2 at = glm::mix(glm::mix(patch[0], patch[1], u), glm::mix(patch[3], patch[2], u),
                                 static_cast<float>(row) / rows);
        for (float pull = 0; pull < 1; pull += 0.05f) {
            if (std::optional<Hit> hit = Cast(view, glm::mix(at, middle, pull))) {
                // Layer 1 floats 0.021 above the shell and layer 2 0.035, so that they neither
                // sink into it nor into each other.
                hit->position += hit->normal * (kLayerLift * (layer + 0.5f));
                return hit;
            }
        }
        return std::nullopt;
    };

    std::vector<std::optional<Hit>> points;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) points.push_back(place(column, row));
    }
    builder_.Use(paint);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto* low = &points[row * (columns + 1) + column];
            const auto* high = low + columns + 1;
            // A piece with a corner that found no shell, even when drawn inward, is left out.
            if (low[0] && low[1] && high[0] && high[1]) {
                AddQuad({*low[0], *low[1], *high[1], *high[0]});
            }
        }
    }
}

}  // namespace vandrell::art
