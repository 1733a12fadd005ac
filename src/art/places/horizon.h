#pragma once

#include "art/places/site.h"

namespace vandrell::art {

/// A chain of hills or mountains. Bearings are degrees from straight ahead, positive toward +x,
/// and heights are degrees above the horizon; a chase camera sees up to about 19.
struct Ridge {
    Vec2 bearings{-62, 70};
    float height = 5;
    float peakEvery = 12;  ///< Degrees.
    Color color;
    std::optional<Color> cap;  ///< Snow, which also makes the summits sharp.
};

/// The far view of a place, while it is being drawn. Each thing stands in front of the one before.
class Horizon {
public:
    MeshBuilder land;    ///< Lit by the sun.
    MeshBuilder lights;  ///< Windows and lava, which the haze does not dim.
    MeshBuilder sky;     ///< Clouds and stars.

    Horizon(Hour hour, Color horizon, Color zenith);

    void Clouds(int count, float size);
    void Mountains(const Ridge& ridge);
    void Mesas(int count, float height, Color color);
    void Skyline(Vec2 bearings, float height, Color color);
    /// A lone cone, topped with snow or, when `cap` glows, with lava and smoke.
    void Volcano(float bearing, float height, Color color, const Paint& cap);
    void Rainbow(float bearing, float height);
    /// Draws something in a frame that faces the player and whose unit is one degree.
    void Landmark(float bearing, const std::function<void(MeshBuilder&)>& draw);

private:
    MeshBuilder::Scope Facing(MeshBuilder& b, float bearing, float distance);
    float NextDistance();
    void Stars();
    void Summit(const Ridge& ridge, float height);
    void Puff(Vec2 at, Vec2 radii, Color top, Color base);
    void LitWindows(Vec2 size);

    Hour hour_;
    Color horizon_, zenith_;
    Random chance_{7};
    float distance_ = 3400;
};

}  // namespace vandrell::art
