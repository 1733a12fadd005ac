#pragma once

#include <map>
#include <string>

#include "platform/render/gl/store.h"
#include "platform/render/gl/view.h"
#include "platform/render/particles.h"
#include "platform/render/text3d.h"

namespace vandrell::gl {

/// Unlit quads, gathered to be drawn in one call.
class QuadBatch {
public:
    /// `across` and `up` reach from its centre to its edges.
    void Add(const Vec3f& center, const Vec3f& across, const Vec3f& up, const Color& color,
             Blend blend, const Rect& uv = {0, 0, 1, 1});
    /// Draws with the program and texture that are bound, and starts afresh.
    void Flush(DrawStats& stats);

private:
    Mesh quads_;
    GpuMesh copy_;
};

/// Draws particles, lens flares and text in the view.
class SpritePass {
public:
    SpritePass(Store& store, DrawStats& stats) : store_(store), stats_(stats) {}

    void Draw(const View& view, const ParticleEmitter& emitter);
    void DrawFlares(const View& view);
    void DrawTexts(const View& view, bool onTop);
    /// Forgets the pictures of texts that were not drawn since the last call.
    void FreeUnused();

private:
    void Add(const View& view, const ParticleLook& look, const Particle& particle, Vec3f center,
             const Vec3f& motion);
    void Flush(const TextureRef& texture);

    struct Lettered {
        TextureRef texture;
        bool used = false;
    };

    Store& store_;
    DrawStats& stats_;
    Program program_{"sprite", "sprite"};
    QuadBatch batch_;
    std::map<std::string, Lettered> letterings_;
};

/// Draws flat pictures over the finished view.
class OverlayPass {
public:
    OverlayPass(Store& store, DrawStats& stats) : store_(store), stats_(stats) {}
    void Draw(const std::vector<ScreenQuad>& quads, IVec2 size);

private:
    Store& store_;
    DrawStats& stats_;
    Program program_{"sprite", "sprite", "OVERLAY"};
    QuadBatch batch_;
};

}  // namespace vandrell::gl
