#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "art/places/places.h"
#include "platform/base/color.h"

// What makes one place differ from another. Positions along the road are called `s` and count in
// stretches, from 0 to kLoop, after which all repeats. A level starts near s = 5 or 22.
namespace vandrell::art {

class Horizon;
class Stretch;

inline constexpr int kStretchesPerTile = 17;
inline constexpr int kLoop = 2 * kStretchesPerTile;
inline constexpr float kStretchLength = kTileLength / kStretchesPerTile;

/// The air by day. Sunset and dusk take a tint of it.
struct Climate {
    Color zenith = Rgb(0x1f78e0);
    Color horizon = Rgb(0xc4e6f8);
    Color sunset = Rgb(0xffb070);  ///< The horizon at sunset.
    Color dusk = Rgb(0x8a62a8);    ///< The horizon at dusk.
    float fogStart = 130;
    float noonBearing = 140;  ///< Degrees from straight ahead to the light by day and at dusk.
    float sunSide = 1;        ///< 1 when the sun sets over +x, -1 over -x.
};

struct RoadStyle {
    Color asphalt = Rgb(0x5e606a);
    Color dashes = Rgb(0xffd23f);
    std::array<Color, 2> kerb{Rgb(0xf2efe8), Rgb(0xd9463a)};
    Color verge = Rgb(0xb9ad94);
};

struct WaterStyle {
    float level = 0;
    Color shallow = Rgb(0x4fe0d0);
    Color deep = Rgb(0x0f84c4);
};

/// A patch of ground that is to be coloured.
struct Spot {
    float x, s, y;
    float steep;  ///< 0 when level, 1 when upright.
    int column;   ///< Strips of ground, counted outward from the road.
};

struct SignText {
    std::string_view title;
    std::string_view line;
    Color ground = Rgb(0x0f7a4a);
    Color ink = Rgb(0xffffff);
};

/// The first two signs of a place give directions, and the rest advertise.
inline constexpr int kDirectionSigns = 2;
inline constexpr int kSignCount = 6;
using SignSet = std::array<SignText, kSignCount>;

struct PlaceArt {
    Climate climate;
    std::optional<RoadStyle> road = RoadStyle{};  ///< None on a waterway.
    std::optional<WaterStyle> water;
    float headroom = kHeadroom;
    SignSet signs;
    float (*height)(float x, float s);
    Color (*ground)(const Spot&);
    void (*dress)(Stretch&);
    void (*farView)(Horizon&);
};

extern const PlaceArt kFlorida, kCalifornia, kTexas, kColorado, kNevada, kOhio, kMissouri,
    kVirginia, kOregon, kMontana, kNewYork, kArkansas, kLouisiana, kSouthCarolina, kHawaii;

}  // namespace vandrell::art
