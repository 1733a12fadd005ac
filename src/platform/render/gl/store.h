#pragma once

#include <unordered_map>

#include "platform/render/gl/gl.h"
#include "platform/render/image.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace vandrell::gl {

/// Triangles on the GPU.
class GpuMesh {
public:
    GpuMesh();
    void Upload(const Mesh& mesh, GLenum usage);
    void Draw(DrawStats& stats) const;
    bool HasGloss() const { return hasGloss_; }

private:
    VertexArray layout_;
    Buffer vertices_;
    Buffer indices_;
    int indexCount_ = 0;
    bool hasGloss_ = false;
};

/// The GPU's copies of meshes and textures: made on first use, and freed once the source is gone or
/// has been out of sight for a while.
///
/// A software driver compiles a shader anew for each kind of texture that it meets, which stalls a
/// frame. So all textures of the view are of one kind (power-of-two, mipmapped, repeating) and all
/// pictures of the overlay of another (odd-sized, clamped). Both have their alpha premultiplied.
class Store {
public:
    const GpuMesh& MeshFor(const MeshRef& mesh, int revision);
    /// Binds a texture for the view; plain white for none.
    void BindTexture(const TextureRef& texture);
    /// Binds a picture for the overlay; plain white for none.
    void BindPicture(const TextureRef& texture);
    /// The share of a bound picture that its image fills.
    static Vec2 PictureExtent(const TextureRef& texture);
    /// Call once a frame.
    void FreeUnused();

private:
    template <class Copy>
    struct Entry {
        std::weak_ptr<const void> source;
        Copy copy;
        int revision = -1;
        int idleFrames = 0;
    };
    template <class Copy>
    using Copies = std::unordered_map<const void*, Entry<Copy>>;

    template <class Copy, class Source>
    static Entry<Copy>& Find(Copies<Copy>& copies, const std::shared_ptr<const Source>& source);
    void Bind(Copies<TextureObject>& copies, const TextureRef& texture,
              void (*upload)(const Texture&));

    Copies<GpuMesh> meshes_;
    Copies<TextureObject> textures_;
    Copies<TextureObject> pictures_;
    TextureRef white_ = std::make_shared<Texture>(Texture{Image(2, 2, Color{})});
};

}  // namespace vandrell::gl
