#pragma once

#include "art/vehicles/parts/skin_sheet.h"

namespace vandrell::art {

/// The pattern that a colour scheme's stripe makes.
enum class Pattern { Plain, Band, Swoosh, Chequers, Racing, Flames, TwoTone };

/// A colour scheme, in 0xRRGGBB.
struct Livery {
    std::uint32_t body = 0xffffff;
    std::uint32_t panels = body;  ///< The doors, the roof and the ground for lettering.
    std::uint32_t stripe = body;
    Pattern pattern = Pattern::Plain;
    std::uint32_t rims = 0xc9d0d8;
    /// Only a police livery has a word, and with it a badge and a number on the roof.
    const char* word = nullptr;
    const char* number = "";
    std::uint32_t ink = 0x10131c;
};

/// A sheet in that scheme, to add to or to finish.
SkinSheet PaintLivery(const Livery& livery);
/// The pale skin of a vehicle that has turned invisible.
TextureRef InvisibleSkin();

}  // namespace vandrell::art
