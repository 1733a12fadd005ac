#pragma once

#include <string>
#include <vector>

#include "art/kit/store.h"

// Every vehicle skin has the same layout: a panel for each direction that the body is seen from.
// A body is stretched over the panels whatever its shape, so one skin fits many bodies.
namespace vandrell::art {

/// Places on a panel are shares from its top left. The sides have the nose at 0; the deck (bonnet
/// and boot) and the roof have it at the top, so they read from behind.
enum class Panel { Sides, Deck, Roof, Front, Rear, Rims, Tyres };

/// The part of a body that the panels span.
struct SkinFit {
    float halfWidth = 1;
    float nose = -1, tail = 1;  ///< z
    float sill = 0, belt = 1;   ///< y; what lies beyond takes the colour of the panel's edge.
    /// Paintwork inside this is the cabin's: the pillars take the colour of the roof panel's edge.
    struct {
        float halfWidth = 0, front = 0, back = 0, floor = 0;
    } cabin{};
    /// The part of the cabin's top that the roof panel spans.
    struct {
        float halfWidth, front, back;
    } roof{cabin.halfWidth, cabin.front, cabin.back};
};

/// A cached mesh whose paintwork is mapped onto the panels.
MeshRef SkinnedMesh(const std::string& key, const SkinFit& fit,
                    const std::function<void(MeshBuilder&)>& build);
/// The texture position of the middle of a panel.
Vec2 PanelMiddle(Panel panel);

class SkinSheet {
public:
    explicit SkinSheet(Color base) : base_(base) {}

    void Fill(Panel panel, Color color) { Block(panel, 0, 0, 1, 1, color); }
    void Block(Panel panel, float x0, float y0, float x1, float y1, Color color);
    /// A block and its mirror image across the panel.
    void BlockPair(Panel panel, float x0, float y0, float x1, float y1, Color color);
    void Shape(Panel panel, const Outline& corners, Color color);
    /// A gold star on a dark disc. `radius` is a share of the panel's height.
    void Badge(Panel panel, Vec2 center, float radius);
    /// Lettering goes over all shapes, and shrinks to fit `room`.
    void Text(Panel panel, std::string text, Vec2 center, Vec2 room, Color color);

    /// Darkens the body toward the road.
    void ShadeSills();
    void DoorSeams();
    /// Soot and bare scratches, over the lettering too.
    void Smash() { smashed_ = true; }

    Texture Finish(int pixels) const;

private:
    struct Lettering {
        Panel panel;
        std::string text;
        Vec2 center;
        Vec2 room;
        Color color;
    };

    void Rosette(Panel panel, Vec2 center, float radius, float innerShare, Color color);

    Color base_;
    std::vector<std::pair<Outline, Color>> shapes_;  ///< In pixels of the full-sized sheet.
    std::vector<Lettering> lettering_;
    bool smashed_ = false;
};

}  // namespace vandrell::art
