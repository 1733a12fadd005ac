/*
 * Names the finishes as constant paints, each a colour followed by glow, gloss and a share of
 * skin. A share above 0 makes the skin mapping give a vertex a place on the sheet.
 */
#pragma once

#include "art/kit/mesh_builder.h"

// What vehicles are made of. Only kPaintwork takes the skin and the material's colour.
namespace vandrell::art {

constexpr Paint Matt(std::uint32_t hex) {
    return {Rgb(hex), 0, 0.08f, 0};
}
constexpr Paint Shiny(std::uint32_t hex, float gloss = 0.55f) {
    return {Rgb(hex), 0, gloss, 0};
}
constexpr Paint Glowing(std::uint32_t hex, float glow = 1) {
    return {Rgb(hex), glow, 0.3f, 0};
}

inline constexpr Paint kPaintwork{Color{}, 0, 0.7f, 1};
// Coachwork::TintGlass recognises glass by exactly this colour, so another paint of the same
// colour would be tinted with it.
inline constexpr Paint kGlass = Shiny(0x223c5e, 0.9f);
inline constexpr Paint kChrome = Shiny(0xd3dae2, 0.9f);
inline constexpr Paint kSteel = Shiny(0x7b848f, 0.4f);
inline constexpr Paint kTrim = Matt(0x24272d);
inline constexpr Paint kRubber = Matt(0x1d1e22);
inline constexpr Paint kCavity{Rgb(0x0b0c0f), 0, 0, 0};
inline constexpr Paint kWhite = Shiny(0xf1f3f5);
inline constexpr Paint kHeadlamp = Glowing(0xfff7dd, 0.9f);
inline constexpr Paint kTailLamp = Glowing(0xf5221c, 0.85f);
inline constexpr Paint kAmberLamp = Glowing(0xffa21f, 0.8f);
inline constexpr Paint kRedLens = Glowing(0xd4141e, 0.45f);
inline constexpr Paint kBlueLens = Glowing(0x1650e8, 0.45f);
inline constexpr Paint kFlesh = Matt(0xe0a67e);

}  // namespace vandrell::art
