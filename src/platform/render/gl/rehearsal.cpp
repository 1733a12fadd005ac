/*
 * Describes a small scene whose materials are varied to lead MeshPass to its different shaders,
 * along with a sun and a lens flare. Rehearsal only hands over Build, which fills a world when it
 * is called.
 */
#include "platform/render/gl/rehearsal.h"

#include "platform/render/camera.h"
#include "platform/render/gl/stock_textures.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"

namespace vandrell::gl {
namespace {

MeshRef Triangle(std::uint8_t gloss) {
    Mesh mesh{.indices = {0, 1, 2}};
    // Seen from the camera, which looks along +z, the corners run clockwise, the winding that
    // Placed::SetCulling takes as the front.
    for (const Vec3f corner : {Vec3f(0, 0, 0), Vec3f(0, 1, 0), Vec3f(1, 0, 0)}) {
        mesh.vertices.push_back({.position = corner, .gloss = gloss});
    }
    mesh.RecomputeBounds();
    return std::make_shared<Mesh>(std::move(mesh));
}

void Build(World& world) {
    world.Create("Camera").Add<Camera>();
    Object& stage = world.Create("Stage", {0, 0, 5});
    stage.Add<LensFlare>();
    Object& sun = world.Create("Sun");
    sun.SetRotation(Euler(60, 0, 0));
    sun.Add<Sun>();
    const auto show = [&](const Material& material, bool shadowed, std::uint8_t gloss = 0) {
        auto& renderer = stage.Add<MeshRenderer>();
        // A triangle this small, five units from the camera, is well within the limits for the
        // glossy shader, so its gloss can decide.
        renderer.SetMesh(Triangle(gloss));
        renderer.material = material;
        renderer.receivesShadow = shadowed;
    };
    for (const bool shadowed : {false, true}) {
        show({}, shadowed);
        show({.texture = SoftDot()}, shadowed);
    }
    show({.blend = Blend::SeeThrough}, false);
    show({.water = true}, true);
    show({}, true, 255);
}

}  // namespace

Scene Rehearsal() {
    return {"Rehearsal", Build};
}

}  // namespace vandrell::gl
