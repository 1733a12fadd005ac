/*
 * Furnishes one stretch of a place: the constructor lays road, ground and water, then hands the
 * stretch to the place's `dress`, which calls back to set props. Each way of setting a prop ends
 * in Draw, which sorts its geometry into the shared sheets. Draw also notes the plots of props
 * that ask for room, and Sow keeps clear of those noted so far, so buildings have to be set before
 * what is scattered around them. Rolls come from one seeded sequence, so an extra roll changes
 * what comes after it.
 */
#include "art/places/stretch.h"

#include <algorithm>
#include <cmath>

namespace vandrell::art {
namespace {

/// Props farther from the road than this are drawn roughly and have no shadows.
constexpr float kCloseBy = 36;
/// Nothing is scattered on a cliff: ground that rises more than this for each unit across.
constexpr float kSteepest = 0.8f;

}  // namespace

// With `index` below kLoop, each pair of index and hour gets a seed of its own. The place is held
// by reference and has to outlive the stretch.
Stretch::Stretch(const PlaceArt& art, Hour hour, int index)
    : art_(art),
      hour_(hour),
      index_(index),
      chance_(1 + index + kLoop * static_cast<int>(hour)),
      land_(art, index) {
    if (art.road) DrawRoad(Drawn(Sheet::Ground), *art.road, index);
    land_.DrawGround(Drawn(Sheet::Ground));
    if (art.water) land_.DrawWater(Drawn(Sheet::Water));
    art.dress(*this);
}

float Stretch::SurfaceAt(float x, float along) const {
    return std::max(land_.HeightAt(x, along), art_.water ? art_.water->level : -INFINITY);
}

void Stretch::Draw(const Prop& prop, Vec3f at, const Footing& footing, Vec3f next) {
    const bool distant = std::abs(at.x) > kCloseBy, mirrored = at.x < 0;
    const Sheet outer = mirrored ? Sheet::FarRight : Sheet::FarLeft;
    // The builders are scaled by `footing.scale` below, so `next` is divided by it: a gap of 10 at
    // scale 2 reaches the prop as 5. Yaw and mirroring are not taken out.
    const Site site{.solid = Drawn(footing.small ? Sheet::Small : (distant ? outer : Sheet::Close)),
                    .facades = Drawn(Sheet::Facades),
                    .signs = Drawn(Sheet::Signs),
                    .lights = Drawn(Sheet::Lights),
                    .chance = chance_,
                    .hour = hour_,
                    .mirrored = mirrored,
                    .distant = distant,
                    .next = next / footing.scale};
    // Kept in named variables so that the placement lasts until the prop is drawn.
    const auto solid = site.solid.Push(at), facades = site.facades.Push(at),
               signs = site.signs.Push(at), lights = site.lights.Push(at);
    for (MeshBuilder* b : {&site.solid, &site.facades, &site.signs, &site.lights}) {
        b->Scale(Vec3f(mirrored ? -1 : 1, 1, 1) * footing.scale).Turn(footing.yaw, {0, 1, 0});
    }
    prop(site);
    if (footing.room > 0) plots_.push_back({{at.x, at.z}, footing.room});
}

void Stretch::Put(const Prop& prop, float x, float along, const Footing& footing) {
    Draw(prop, {x, footing.y.value_or(SurfaceAt(x, along)), -along * kStretchLength}, footing,
         {0, 0, -kStretchLength});
}

void Stretch::Row(const Prop& prop, float x, int count, const Footing& footing) {
    const auto spot = [&](int i) {
        const float along = static_cast<float>(i) / static_cast<float>(count);
        return Vec3f(x, footing.y.value_or(SurfaceAt(x, along)), -along * kStretchLength);
    };
    // With a count of 4 they stand at 0, 0.25, 0.5 and 0.75. None stands at 1, where the next
    // stretch begins.
    for (int i = 0; i < count; ++i) Draw(prop, spot(i), footing, spot(i + 1) - spot(i));
}

void Stretch::Rows(const Prop& prop, float x, int count, const Footing& footing) {
    Row(prop, x, count, footing);
    Row(prop, -x, count, footing);
}

void Stretch::Sow(const Prop& prop, Vec2 xRange, int count, const Footing& footing, bool wet) {
    for (int i = 0; i < count; ++i) {
        // The power draws spots toward the first x: a roll of 0.25 becomes 0.125.
        const float x = glm::mix(xRange.x, xRange.y, std::pow(Roll(0, 1), 1.5f));
        const float along = (static_cast<float>(i) + Roll(0, 1)) / static_cast<float>(count);
        const Vec2 spot(x, -along * kStretchLength);
        const bool afloat = art_.water && land_.HeightAt(x, along) < art_.water->level;
        const bool taken = std::ranges::any_of(plots_, [&](const Plot& plot) {
            return glm::distance(plot.center, spot) < plot.radius + footing.room;
        });
        // Heights of 3 and 1 on either side give a slope of 1, which is too steep.
        const float slope = std::abs(SurfaceAt(x + 1, along) - SurfaceAt(x - 1, along)) / 2;
        // A refused spot is not tried again, so `count` is the most that can be set.
        if (afloat != wet || taken || slope > kSteepest) continue;
        Footing varied = footing;
        varied.scale *= Roll(0.8f, 1.2f);
        // What asks for room is a building, and keeps roughly square to the road. Small things are
        // not modelled from behind.
        const float turn = footing.room > 0 ? 10.f : (footing.small ? 50.f : 180.f);
        varied.yaw += Roll(-turn, turn);
        Put(prop, x, along, varied);
    }
}

void Stretch::Scatter(const Prop& prop, Vec2 xRange, int count, const Footing& footing) {
    Sow(prop, xRange, count, footing, false);
}

void Stretch::Strew(const Prop& prop, Vec2 xRange, int count, const Footing& footing) {
    Scatter(prop, xRange, count, footing);
    Scatter(prop, -xRange, count, footing);
}

void Stretch::Float(const Prop& prop, Vec2 xRange, int count, const Footing& footing) {
    Sow(prop, xRange, count, footing, true);
}

}  // namespace vandrell::art
