#pragma once

#include <vector>

#include "art/places/site.h"
#include "hud/end_screen.h"
#include "scenes/ui/builders.h"

// What the workshop scenes share.
namespace vandrell {

/// One of the SVG sprites as a texture.
TextureRef SpriteTexture(const std::string& sprite, IVec2 size = {256, 256});
/// A picture on the overlay layer, placed in pixels.
ScreenTexture& AddOverlay(World& world, std::string name, TextureRef texture, const Rect& inset);
/// Gives a camera's end screen its pictures and sounds, laid out for the present screen.
void FitEndScreen(World& world, EndScreen& screen);

/// A title along the top, and under it a column of buttons, each of which sends a message.
struct Lever {
    std::string caption;
    ui::Action action;
};
void AddLevers(World& world, std::string title, const std::vector<Lever>& levers);

/// Draws a plant or a building of the states' scenery into a plain mesh, by day. A `distant` one
/// takes a rougher shape.
void DrawProp(art::MeshBuilder& builder, const art::Prop& prop, Vec3f at, Random& chance,
              bool distant = false);

// The scenes. The circuit's own parts are in circuit.h.
void BuildShowroom(World& world);
void BuildRivalScene(World& world);
/// The four-player lobby and its tracks.
void AddPartyScenes(SceneCatalog& scenes);

}  // namespace vandrell
