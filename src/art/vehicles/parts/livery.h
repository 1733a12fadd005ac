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
    const char* word = nullptr;  ///< The lettering, if there is any.
    const char* number = "";
    std::uint32_t ink = 0x10131c;
};

/// A sheet in that scheme, to add to or to finish.
SkinSheet PaintLivery(const Livery& livery);
/// The word, with a badge beside it.
void MarkSides(SkinSheet& sheet, const Livery& livery);
void MarkRear(SkinSheet& sheet, const Livery& livery);
/// The number on the roof and a badge on the bonnet.
void MarkTop(SkinSheet& sheet, const Livery& livery);
/// The pale skin of a vehicle that has turned invisible.
TextureRef InvisibleSkin();
/// The skins numbered from 0 to below `count`.
std::vector<TextureRef> FirstSkins(int count, TextureRef (*skin)(int));

}  // namespace vandrell::art
