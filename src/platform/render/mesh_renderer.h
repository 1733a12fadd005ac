#pragma once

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
};

/// Draws a mesh where its object is. SetEnabled(false) hides it.
class MeshRenderer final : public Component {
public:
    Material material;
    bool castsShadow = true;
    bool receivesShadow = true;
    /// Not drawn when its bounds are farther than this from the camera; 0 for no limit of its own.
    double drawDistance = 0;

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
