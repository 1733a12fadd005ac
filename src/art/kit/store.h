#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "art/kit/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

// Art is made on first use and kept by name. Of what no object uses any more only a little is
// kept, the latest. A key must name all that the result depends on.
namespace vandrell::art {

inline constexpr std::size_t kMostSpareBytes = 4 << 20;

MeshRef CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build);
TextureRef CachedTexture(const std::string& key, const std::function<Texture()>& make);
TextureRef SvgTexture(const std::string& key, std::string_view svg, IVec2 size,
                      bool repeat = false);
std::size_t SpareBytes();

/// A new child of `parent` that draws the mesh. Its object is the result's Owner().
MeshRenderer& AddMesh(Object& parent, std::string name, MeshRef mesh, Vec3 at = Vec3(0),
                      Material material = {});

}  // namespace vandrell::art
