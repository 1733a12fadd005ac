/*
 * Makes GPU copies of meshes and images when they are first asked for, and lets go of those no
 * longer needed. Each request goes through Find, which looks the source up by its address and sets
 * its idle count back to 0; FreeUnused raises the counts and drops what is stale. Textures and
 * pictures have separate tables, so one image can have a copy of each kind. Uploads write to
 * whatever texture is bound, so binding comes first.
 */
#include "platform/render/gl/store.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <glm/vec4.hpp>

namespace vandrell::gl {
namespace {

Rgba8 Premultiplied(Rgba8 c) {
    // Adding 127 rounds to the nearest: 201 at alpha 128 gives 101, where plain division would cut
    // it to 100.
    const auto scaled = [&](int v) { return static_cast<std::uint8_t>((v * c.a + 127) / 255); };
    return {scaled(c.r), scaled(c.g), scaled(c.b), c.a};
}

/// Premultiplied, on a canvas that may be larger: the last column and row fill the rest.
Image Prepared(const Image& image, IVec2 canvas) {
    Image prepared(canvas.x, canvas.y, Color{});
    for (int y = 0; y < canvas.y; ++y) {
        // An image 64 wide on a canvas of 65 has its column 63 read again for column 64, so
        // filtering at the edge meets no foreign colour.
        const int row = std::min(y, image.height - 1);
        for (int x = 0; x < canvas.x; ++x) {
            prepared.At(x, y) = Premultiplied(image.At(std::min(x, image.width - 1), row));
        }
    }
    return prepared;
}

/// Bilinear, which for half the size is the mean of four pixels.
Image Resampled(const Image& image, IVec2 size) {
    const IVec2 last(image.width - 1, image.height - 1);
    const auto at = [&](int x, int y) {
        const Rgba8 c = image.At(x, y);
        return glm::vec4(c.r, c.g, c.b, c.a);
    };
    Image result(size.x, size.y, Color{});
    const Vec2 step = Vec2(last + 1) / Vec2(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Pixel centres are matched, not corners. At half the size, pixel 0 reads from 0.5,
            // midway between pixels 0 and 1. When enlarging, the first pixel can fall below 0, and
            // is held there.
            const Vec2 from = glm::max((Vec2(x, y) + 0.5f) * step - 0.5f, 0.f);
            const IVec2 a = from, b = glm::min(a + 1, last);
            const Vec2 t = from - Vec2(a);
            // The added half rounds to the nearest byte. Without it each level would be cut down a
            // little, and the smaller ones would darken.
            const glm::vec<4, std::uint8_t> c =
                glm::mix(glm::mix(at(a.x, a.y), at(b.x, a.y), t.x),
                         glm::mix(at(a.x, b.y), at(b.x, b.y), t.x), t.y) +
                0.5f;
            result.At(x, y) = {c.r, c.g, c.b, c.a};
        }
    }
    return result;
}

void UploadLevel(int level, const Image& image) {
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, image.width, image.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, image.pixels.data());
}

void UploadTexture(const Texture& texture) {
    const IVec2 given(texture.image.width, texture.image.height);
    // An image of 100 by 1 becomes 128 by 2, with 8 levels from 128 down to 1. The least size of 2
    // means that even a single pixel gets a second level.
    IVec2 size(std::bit_ceil<unsigned>(std::max(given.x, 2)),
               std::bit_ceil<unsigned>(std::max(given.y, 2)));
    const int levels = std::bit_width<unsigned>(std::max(size.x, size.y));
    // This storage is fixed once made, so a texture object can go through here only once. Wrapping
    // is left at GL's default, which repeats.
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    Image image = Prepared(texture.image, given);
    // Each level is made from the one before. The first is resampled only if the image was not a
    // power of two already.
    for (int level = 0; level < levels; ++level, size = glm::max(size / 2, 1)) {
        if (size != IVec2(image.width, image.height)) image = Resampled(image, size);
        UploadLevel(level, image);
    }
}

IVec2 PictureSize(const Image& image) {
    // Setting the lowest bit makes the size odd: 64 becomes 65, and 65 stays. The least is 3
    // because 1 is odd but also a power of two.
    return {std::max(image.width | 1, 3), std::max(image.height | 1, 3)};
}

void UploadPicture(const Texture& texture) {
    const IVec2 size = PictureSize(texture.image);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UploadLevel(0, Prepared(texture.image, size));
}

bool IsBlank(const TextureRef& texture) {
    // Prepared and Resampled count on at least one pixel, since they clamp to the last row and
    // column.
    return !texture || texture->image.pixels.empty();
}

}  // namespace

GpuMesh::GpuMesh() {
    // The vertex array remembers the index buffer and the attributes set while it is bound, so
    // Draw has to bind nothing else.
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
        // Byte attributes are normalised, so that 255 reaches the shader as 1.
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex),
                              // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes offsets so.
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    attribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
    attribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
    attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(4, 3, GL_UNSIGNED_BYTE, offsetof(Vertex, glow));
}

void GpuMesh::Upload(const Mesh& mesh, GLenum usage) {
    // The index buffer's binding belongs to the bound vertex array. With another mesh's array
    // bound, the indices would go into that mesh's buffer.
    glBindVertexArray(layout_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(Vertex), mesh.vertices.data(),
                 usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(std::uint32_t),
                 mesh.indices.data(), usage);
    indexCount_ = mesh.indices.size();
    hasGloss_ = std::ranges::any_of(mesh.vertices, [](const Vertex& v) { return v.gloss > 0; });
}

void GpuMesh::Draw(DrawStats& stats) const {
    glBindVertexArray(layout_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    stats.triangles += indexCount_ / 3;
    ++stats.drawCalls;
}

template <class Copy, class Source>
Store::Entry<Copy>& Store::Find(Copies<Copy>& copies, const std::shared_ptr<const Source>& source) {
    // A key seen for the first time gets an entry with an empty source, which counts as expired,
    // so new and reused addresses take the same path.
    Entry<Copy>& entry = copies[source.get()];
    // A new source may have been given the address of one that is gone.
    if (entry.source.expired()) {
        // Only an entry that was filled has to be replaced, with its GPU objects; a fresh one is
        // already blank.
        if (entry.revision >= 0) entry = {};
        entry.source = source;
    }
    entry.idleFrames = 0;
    return entry;
}

const GpuMesh& Store::MeshFor(const MeshRef& mesh, int revision) {
    auto& entry = Find(meshes_, mesh);
    // A fresh entry stands at -1, so revision 0 is uploaded at first use. After that a changed
    // mesh must come with a higher number, or the old copy is drawn.
    if (entry.revision < revision) {
        entry.copy.Upload(*mesh, GL_STATIC_DRAW);
        entry.revision = revision;
    }
    return entry.copy;
}

void Store::Bind(Copies<TextureObject>& copies, const TextureRef& texture,
                 void (*upload)(const Texture&)) {
    const TextureRef& source = IsBlank(texture) ? white_ : texture;
    auto& entry = Find(copies, source);
    glBindTexture(GL_TEXTURE_2D, entry.copy);
    // The upload runs only while the revision is still -1, so later changes to the pixels of the
    // same texture object are not picked up.
    if (std::exchange(entry.revision, 0) < 0) upload(*source);
}

void Store::BindTexture(const TextureRef& texture) {
    Bind(textures_, texture, UploadTexture);
}

void Store::BindPicture(const TextureRef& texture) {
    Bind(pictures_, texture, UploadPicture);
}

Vec2 Store::PictureExtent(const TextureRef& texture) {
    if (IsBlank(texture)) return Vec2(1);
    // An image 64 wide fills 64/65 of its picture; coordinates scaled by this stay off the
    // padding.
    return Vec2(texture->image.width, texture->image.height) / Vec2(PictureSize(texture->image));
}

void Store::FreeUnused() {
    // A mesh is quickly copied again; a texture has to be filtered first.
    constexpr int kMeshFrames = 60, kTextureFrames = 3600;
    const auto sweep = [](auto& copies, int mostIdleFrames) {
        // Use sets the count to 0 and the next sweep makes it 1, so a mesh is dropped at the 60th
        // sweep after that one.
        for (auto& [source, entry] : copies) ++entry.idleFrames;
        std::erase_if(copies, [&](const auto& pair) {
            return pair.second.source.expired() || pair.second.idleFrames > mostIdleFrames;
        });
    };
    sweep(meshes_, kMeshFrames);
    sweep(textures_, kTextureFrames);
    sweep(pictures_, kTextureFrames);
}

}  // namespace vandrell::gl
