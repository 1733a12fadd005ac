/*
 * Paints the textures that cars wear and gathers them into the lists from which a car's skin can
 * be picked. Every painted skin goes through CarSkin, which lays down the livery, the lettering,
 * the door seams and any damage in that order and keeps the result under a text key. The police,
 * patrol and traffic functions only choose a table row, a key prefix and a size. In the lists the
 * position carries the meaning, so their order has to stay as it is.
 */
#include "art/vehicles/cars/car_skins.h"

#include <fmt/format.h>

#include "art/vehicles/cars.h"
#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {
namespace {

constexpr std::uint32_t kSnow = 0xf4f6f8, kNight = 0x161b2a, kGold = 0xf0bd3a, kSilver = 0xc9d0d8;

// The row numbers are shared with the pursuers' bodies: row 2, the sheriff's, is worn by the third
// pursuer. The first kPatrolLiveries rows also dress police traffic, so reordering changes both.
constexpr Livery kPolice[kPursuers] = {
    {0x1c2745, kSnow, kSnow, Pattern::Plain, kSilver, "POLICE", "01", kNight},
    {kSnow, kSnow, 0x1659d8, Pattern::Band, kSilver, "POLICE", "12", 0x123c96},
    {0x17693d, kSnow, kGold, Pattern::Band, kGold, "SHERIFF", "23", 0x104a2b},
    {0x1c3a8f, 0x1c3a8f, 0xffd227, Pattern::Swoosh, kSilver, "TROOPER", "34", 0xffd227},
    {0xe9f224, kSnow, 0x1448c9, Pattern::Chequers, 0x3a3f48, "POLICE", "45", 0x1238a0},
    {0x5c3a21, 0xe6cf9c, kGold, Pattern::Band, kSilver, "RANGER", "56", 0x3d2412},
    {0xb8c2cd, 0xb8c2cd, 0xff6a13, Pattern::Swoosh, 0x2a2d33, "PURSUIT", "67", kNight},
    {0xc81e26, kSnow, kSnow, Pattern::Band, kSnow, "MARSHAL", "78", 0xa3141b},
    {0x353b44, 0x1c2026, 0xd9262c, Pattern::Chequers, 0xd9262c, "TACTICAL", "89", kSnow},
    {0x1c9df0, 0x1c9df0, kSnow, Pattern::Racing, kSnow, "HIGHWAY", "90", kSnow},
    {0xe9b530, 0x15161b, 0x15161b, Pattern::Swoosh, kGold, "CHIEF", "99", 0xf7cd55},
    {0x4b2a94, kSnow, 0x27e0d4, Pattern::Swoosh, kSilver, "FEDERAL", "07", 0x35196f},
};

constexpr std::uint32_t kTrafficPaints[kTrafficColours] = {0xd62b28, 0x2064d6, 0xf7c522, 0x2fa352,
                                                           0xeff1f3, 0xf27a1a, 0x8443c4, 0x1bb3b8,
                                                           0xaab3bd, 0xee6aa7, 0x8a1f33, 0x9bd03a};

/// Police traffic keeps to the liveries that say "police" at a glance.
constexpr int kPatrolLiveries = 3;

/// Lays skins out as traffic expects them.
std::vector<TextureRef> SkinSet(TextureRef (*skin)(int, bool)) {
    // With n colours, the whole skins take places 0 to n - 1, a repeat of the first takes n, the
    // smashed ones n + 1 to 2n, and the burnt-out one 2n + 1. The smashed form of any place up to
    // n is therefore n + 1 places further on, and the repeat at n leads to the burnt-out skin.
    std::vector<TextureRef> skins;
    for (int i = 0; i < kTrafficColours; ++i) skins.push_back(skin(i, false));
    skins.push_back(skins.front());
    for (int i = 0; i < kTrafficColours; ++i) skins.push_back(skin(i, true));
    skins.push_back(CarSkin("burnt out", {0x6d7078}, 192, true));
    return skins;
}

}  // namespace

TextureRef CarSkin(const std::string& key, const Livery& livery, int pixels, bool smashed) {
    // Only `key` and `smashed` tell skins apart here. The livery and the size are not part of the
    // name, so one key must always come with the same livery and size.
    return CachedTexture(fmt::format("car skin {} {}", key, smashed), [&] {
        SkinSheet sheet = PaintLivery(livery);
        if (livery.word) {
            for (const auto mark : {MarkSides, MarkRear, MarkTop}) mark(sheet, livery);
        }
        // The seams follow the lettering so that they run across it, and the damage comes last so
        // that it marks all that was painted before.
        sheet.DoorSeams();
        if (smashed) sheet.Smash();
        return sheet.Finish(pixels);
    });
}

TextureRef PoliceSkin(int livery) {
    const int row = RowIn(kPolice, livery);
    return CarSkin(fmt::format("police {}", row), kPolice[row], 512);
}

TextureRef TrafficSkin(int colour, bool smashed) {
    const int row = RowIn(kTrafficPaints, colour);
    return CarSkin(fmt::format("traffic {}", row), {kTrafficPaints[row]}, 192, smashed);
}

TextureRef PoliceTrafficSkin(int colour, bool smashed) {
    // Any colour from zero up is folded onto the patrol liveries, so colour 7 gives row 1. The
    // prefix differs from PoliceSkin's because the same livery is painted here at 256 pixels and
    // there at 512.
    const int row = colour % kPatrolLiveries;
    return CarSkin(fmt::format("patrol {}", row), kPolice[row], 256, smashed);
}

std::vector<TextureRef> PoliceSkins() {
    std::vector<TextureRef> skins = FirstSkins(kPoliceLiveries, PoliceSkin);
    skins.push_back(InvisibleSkin());
    return skins;
}

std::vector<TextureRef> PoliceSkins(int worn) {
    // One skin repeated for every livery, so whichever is picked the car looks the same. The round
    // brackets matter: they ask for a count and a value, and the invisible skin then lands at
    // index kPoliceLiveries.
    std::vector<TextureRef> skins(kPoliceLiveries, PoliceSkin(worn));
    skins.push_back(InvisibleSkin());
    return skins;
}

std::vector<TextureRef> TrafficSkins() {
    return SkinSet(TrafficSkin);
}

std::vector<TextureRef> PoliceTrafficSkins() {
    return SkinSet(PoliceTrafficSkin);
}

}  // namespace vandrell::art
