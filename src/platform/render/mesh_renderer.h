#pragma once

#include <optional>

#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace vandrell {

enum class Blend { Opaque, SeeThrough, Additive };

struct Material {
    TextureRef texture;
    /// Multiplies the texture and the vertex colours. An opaque material ignores alpha.
    Color color;
    Vec2 textureOffset{0};
    Blend blend = Blend::Opaque;
    bool lit = true;
    bool fogged = true;
    bool twoSided = false;
    /// A level sheet of moving water: the vertex colours and `color` give its depths, and the
    /// waves, sky and glints are added. They stay put in the world, so a few large triangles do.
    bool water = false;
};

/// Makes a mesh part of the far view: a skyline, mountains, clouds. Its object's z counts from the
/// camera's, so it never comes nearer; it is drawn behind all else, at any distance up to 5000, and
/// takes haze in place of fog.
struct Backdrop {
    /// How much of the horizon's colour it takes, 0..1.
    float haze = 0.45f;
    /// Below this height the haze thickens, to melt into the fogged ground at y = 0.
    float mistHeight = 40;
};

/// Draws a mesh where its object is. SetEnabled(false) hides it.
class MeshRenderer final : public Component {
public:
    Material material;
    bool castsShadow = true;
    bool receivesShadow = true;
    /// Not drawn when its bounds are farther than this from the camera; 0 for no limit of its own.
    double drawDistance = 0;
    /// For markers: beyond this distance it grows, so as hardly to shrink on the screen. One that
    /// is not fogged shows even beyond the camera's reach. 0 for never.
    double holdsSizeFrom = 0;
    /// For scenery that is an endless loop along z: each camera sees it in the lap that is nearest
    /// to itself, so one that is far ahead of the player is not left in a void. 0 for no loop.
    double loopLength = 0;
    std::optional<Backdrop> backdrop;

    const MeshRef& GetMesh() const { return mesh_; }
    void SetMesh(MeshRef mesh) {
        mesh_ = std::move(mesh);
        own_ = nullptr;
    }
    /// This object's own copy of the mesh, to change now; others that share the mesh stay whole.
    /// Ask again for each later change.
    Mesh& EditMesh() {
        if (!own_) mesh_ = own_ = std::make_shared<Mesh>(*mesh_);
        ++revision_;
        return *own_;
    }
    /// Rises with every EditMesh().
    int Revision() const { return revision_; }

private:
    MeshRef mesh_;
    std::shared_ptr<Mesh> own_;
    int revision_ = 0;
};

}  // namespace vandrell
