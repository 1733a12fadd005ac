#pragma once

#include <functional>
#include <initializer_list>

#include "art/kit/mesh_builder.h"
#include "art/places/places.h"
#include "platform/base/random.h"

namespace vandrell::art {

enum class Facade { Windows, Balconies, Glass, Works };

/// Where one prop is drawn. The origin is on the ground, the road lies toward -x and the player
/// comes from +z. `site->` draws plain solids; the other builders do not follow its frame.
struct Site {
    MeshBuilder& solid;
    MeshBuilder& facades;
    MeshBuilder& signs;
    MeshBuilder& lights;
    Random& chance;
    Hour hour;
    bool mirrored;  ///< On the -x side of the road.
    bool distant;   ///< Never seen from close by, so a rough shape will do.
    Vec3f next;     ///< Where the next prop of a row stands.

    MeshBuilder* operator->() const { return &solid; }

    float Roll(float low, float high) const { return chance.Float(low, high); }
    bool Odds(float share) const { return Roll(0, 1) < share; }
    template <class Choices = std::initializer_list<Color>>
    auto Pick(const Choices& choices) const {
        return *(std::begin(choices) + chance.Int(0, static_cast<int>(std::size(choices))));
    }

    /// The paint of a lamp or a neon tube, which shines more as the day ends.
    Paint Lamp(Color color) const;
    /// The paint of a window pane, lit at dusk.
    Paint Pane() const;

    /// A storeyed block with rows of windows and a flat roof, standing on `foot`.
    void Block(Vec3f foot, Vec3f size, Color wall, Facade facade) const;
    /// One of the place's signs, facing the player.
    void Sign(Vec3f center, Vec2 size, int which) const;
    /// At dusk, a soft round light: a halo around a lamp, or its pool on the ground.
    void Shine(Vec3f center, Vec3f facing, float radius, Color color) const;
    /// A rough ball, darker underneath: foliage, a boulder, smoke.
    void Blob(Vec3f center, Vec3f radii, Color color) const;
    /// A pitched roof whose ridge runs along z, with gables in the colour of the walls.
    void Roof(Vec3f eaves, Vec3f size, Color roof, Color wall) const;
    /// Panes in a row on the front (+z) and the road side of a box that stands on the origin.
    void Panes(Vec2 plan, float y, Vec2 pane, float spacing) const;
    /// A thin bar of few triangles, for poles, wires and lattices.
    void Rod(Vec3f from, Vec3f to, float width) const;
};

using Prop = std::function<void(const Site&)>;

inline constexpr Color kWhitewash = Rgb(0xf6f2e8);
inline constexpr Color kTimber = Rgb(0x8a6240);
inline constexpr Color kDarkTimber = Rgb(0x5a4030);
inline constexpr Color kSteel = Rgb(0xaab4c0);
inline constexpr Color kIron = Rgb(0x3a404c);
inline constexpr Color kConcrete = Rgb(0xc9c4b8);
inline constexpr Color kSignalRed = Rgb(0xd9402f);
inline constexpr Color kLamplight = Rgb(0xffd98a);

}  // namespace vandrell::art
