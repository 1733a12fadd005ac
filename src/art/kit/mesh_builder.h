#pragma once

#include <functional>
#include <glm/mat3x3.hpp>
#include <vector>

#include "platform/render/mesh.h"

namespace vandrell::art {

/// What a surface is made of. The shares are 0..1 and mean what they do in Vertex.
struct Paint {
    Color color;
    float glow = 0;
    float gloss = 0;
    float skin = 1;
};

enum class Shading { Flat, Smooth };

using Outline = std::vector<Vec2>;
using Ring = std::vector<Vec3f>;

struct LoftStyle {
    Shading shading = Shading::Flat;
    /// A closed loft is a hull and faces outward whichever way its rings run. An open one is a
    /// sheet whose front is cross(step along a ring, step to the next ring).
    bool closed = true;
    bool capped = true;  ///< Fills the first and last ring of a closed loft.
    /// The paint of the face between points `point` and `point + 1` of rings `ring` and
    /// `ring + 1`. The current paint when not set.
    std::function<Paint(int ring, int point)> paintOf;
};

/// Builds a mesh from simple solids, each in the current paint and the current frame:
///
///     b.Use(Rgb(0x8a5a33)).Cylinder({0, 0, 0}, {0, 4, 0}, 0.3f);
///     auto crown = b.Push({0, 4, 0});
///     b.Use(Rgb(0x2f8f46)).Cone({0, 0, 0}, {0, 5, 0}, 2);
///
/// Angles are in degrees, and sizes are whole lengths rather than halves.
class MeshBuilder {
    struct Frame {
        glm::mat3 axes{1};
        Vec3f origin{0};
    };

public:
    /// Puts the frame back as it was when it goes out of scope.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(MeshBuilder& builder) : builder_(builder), saved_(builder.frame_) {}
        Scope(const Scope&) = delete;
        ~Scope() { builder_.frame_ = saved_; }

    private:
        friend class MeshBuilder;
        Scope(MeshBuilder& builder, const Frame& saved) : builder_(builder), saved_(saved) {}
        MeshBuilder& builder_;
        Frame saved_;
    };

    Paint paint;

    MeshBuilder& Use(const Paint& newPaint);
    MeshBuilder& Use(Color color, float glow = 0, float gloss = 0);

    // The frame. Each change is made within the present frame.

    /// Saves the frame, then moves it, turns it about y and scales it.
    Scope Push(Vec3f at = Vec3f(0), float yaw = 0, float scale = 1);
    MeshBuilder& Move(Vec3f offset);
    MeshBuilder& Turn(float degrees, Vec3f axis);
    /// A negative factor mirrors; faces keep pointing outward.
    MeshBuilder& Scale(Vec3f factors);
    /// Draws twice: as it is, and mirrored in x.
    void BothSides(const std::function<void()>& draw);

    // Faces. The front is the side that cross(b - a, c - a) points to.

    void Triangle(Vec3f a, Vec3f b, Vec3f c);
    /// A convex face, turned so that its front is toward the direction `facing`.
    void Face(const Ring& corners, Vec3f facing);
    /// An upright rectangle facing +z that shows the part `uv` of the texture (in shares from its
    /// top left) the right way round.
    void Panel(Vec3f center, Vec2 size, Rect uv = {0, 0, 1, 1});
    /// A regular polygon.
    void Disc(Vec3f center, Vec3f facing, float radius, int sides = 12);
    /// For hand-made surfaces: a vertex in the current paint, and a triangle of three of them.
    std::uint32_t AddVertex(Vec3f position, Vec3f normal, Vec2 uv = Vec2(0));
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Solids.

    void Box(Vec3f center, Vec3f size);
    /// A box whose top is `topScale` (x, z) times its bottom and shifted by `topShift` (x, z).
    void TaperedBox(Vec3f center, Vec3f size, Vec2 topScale, Vec2 topShift = Vec2(0));
    /// A box with all its edges cut back by `bevel`.
    void BevelledBox(Vec3f center, Vec3f size, float bevel);
    /// A square bar.
    void Beam(Vec3f from, Vec3f to, float width);
    void Cylinder(Vec3f from, Vec3f to, float radius, int sides = 8,
                  Shading shading = Shading::Smooth);
    void Cone(Vec3f base, Vec3f tip, float radius, int sides = 8, Shading shading = Shading::Flat);
    /// A cylinder with a radius for each end.
    void Tube(Vec3f from, Vec3f to, float fromRadius, float toRadius, int sides = 8,
              Shading shading = Shading::Smooth, bool capped = true);
    /// A bent tube through the points, narrowing evenly.
    void Pipe(const std::vector<Vec3f>& path, float fromRadius, float toRadius, int sides = 6,
              Shading shading = Shading::Smooth);
    void Sphere(Vec3f center, float radius, int sides = 10, Shading shading = Shading::Smooth);
    void Ellipsoid(Vec3f center, Vec3f radii, int sides = 10, Shading shading = Shading::Smooth);
    /// Spins a profile of (radius, y) points, listed in either order, about the y axis. It faces
    /// outward; start or end at radius 0 to close it.
    void Lathe(const Outline& profile, int sides = 12, Shading shading = Shading::Smooth);
    /// A slab of an (x, y) outline, which may be concave and run either way round.
    void Extrude(const Outline& outline, float fromZ, float toZ);
    /// A skin through rings of equally many points. Its uv runs 0..1 along a ring (u) and from
    /// the first ring to the last (v).
    void Loft(const std::vector<Ring>& rings, const LoftStyle& style = {});
    /// Copies a finished mesh into the current frame, in its own paint times `tint`.
    void Append(const Mesh& mesh, Color tint = {});

    /// The vertices so far, in the mesh's own frame, to bend, shade or map them afterwards.
    std::vector<Vertex>& Vertices() { return mesh_.vertices; }
    /// Hands the mesh over and leaves the builder empty.
    Mesh Build();
    MeshRef Share();

private:
    void Cap(const Ring& ring, Vec3f facing);

    Mesh mesh_;
    Frame frame_;
};

/// `count` points of a level circle about the y axis.
Ring Circle(float radius, float y, int count);

}  // namespace vandrell::art
