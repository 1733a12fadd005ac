#include <array>

#include "art/places/buildings.h"
#include "art/places/place_art.h"

namespace vandrell::art {
namespace {

constexpr std::array kBeachColors{Rgb(0xff5a6e), Rgb(0x20b8d8), Rgb(0xffc428), Rgb(0xff8a3c)};

/// A deck on four posts.
void Stilts(const Site& site, Vec2 plan, float height) {
    site->Use(kTimber).Box({0, height, 0}, {plan.x, 0.35f, plan.y});
    site->Use(kDarkTimber);
    for (const Vec3f& corner : Circle(0.62f, 0, 4)) {
        const Vec3f foot = corner * Vec3f(plan.x, 0, plan.y);
        site.Rod(foot - Vec3f(0, 2, 0), foot + Vec3f(0, height + 1, 0), 0.45f);
    }
}

/// Its bow points to +z.
void Hull(const Site& site, Vec3f size, Color side, Color deck) {
    const auto level = [&](float y, float fullness) {
        const float x = size.x / 2 * fullness, z = size.z / 2;
        return Ring{{0, y, z * fullness},
                    {x, y, z * 0.45f},
                    {x * 0.85f, y, -z},
                    {-x * 0.85f, y, -z},
                    {-x, y, z * 0.45f}};
    };
    site->Use(side).Loft({level(-0.3f, 0.8f), level(size.y, 1)}, {.capped = false});
    site->Use(deck).Face(level(size.y, 1), kAxisY);
}

}  // namespace

void Parasol(const Site& site) {
    const Color color = site.Pick(kBeachColors);
    site->Use(color).Face(
        {{0.6f, 0.15f, 0}, {1.7f, 0.15f, 0}, {1.7f, 0.15f, 2.2f}, {0.6f, 0.15f, 2.2f}}, kAxisY);
    site->Use(kWhitewash);
    site.Rod({0, -0.3f, 0}, {0, 2.8f, 0}, 0.12f);
    site->Loft({Circle(1.9f, 2.3f, 8), Circle(0, 3.1f, 8)},
               {.capped = false, .paintOf = [&](int, int gore) {
                    return Paint{gore % 2 ? color : kWhitewash, 0.2f};
                }});
}

void LifeguardHut(const Site& site) {
    Stilts(site, {5, 5}, 2.2f);
    site->Use(site.Pick(kBeachColors), 0.15f).Box({0, 3.7f, 0}, {3.4f, 2.8f, 3.4f});
    site.Panes({3.4f, 3.4f}, 4, {2.4f, 1.1f}, 3);
    site->Use(site.Pick(kBeachColors)).Cone({0, 5.1f, 0}, {0, 6.6f, 0}, 3.6f, 4);
}

void StiltHut(const Site& site) {
    const Color wall = site.Pick({Rgb(0xa88860), Rgb(0x6fa8a0), Rgb(0xc07858), Rgb(0xd8c078)});
    Stilts(site, {10, 10}, 2.6f);
    site->Use(wall, 0.1f).Box({0, 4.5f, 0}, {6.6f, 3.6f, 7.4f});
    site.Panes({6.6f, 7.4f}, 4.7f, {1.3f, 1.4f}, 3);
    site.Roof({0, 6.3f, 0}, {7.4f, 2.4f, 7.4f}, site.Pick({Rgb(0xb0603c), Rgb(0x98a4ac)}), wall);
    site->Use(kTimber);
    site.Rod({-4.4f, 3.6f, 4.4f}, {4.4f, 3.6f, 4.4f}, 0.2f);
    site.Rod({-4.4f, 3.6f, 4.4f}, {-4.4f, 3.6f, -4.4f}, 0.2f);
    site.Shine({-4.4f, 4.2f, 4.8f}, kAxisZ, 2, kLamplight);
    site.Shine({-3, 0.1f, 5}, kAxisY, 8, Rgb(0xffb860, 0.4f));
    const auto moored = site->Push({0, 0, 7}, 80);
    Hull(site, {1.8f, 0.6f, 5.5f}, site.Pick(kBeachColors), kDarkTimber);
}

void ThatchedHut(const Site& site) {
    Stilts(site, {8, 8}, 1.6f);
    site->Use(Rgb(0xc8965a)).Box({0, 3.1f, 0}, {5.2f, 2.8f, 5.2f});
    site.Panes({5.2f, 5.2f}, 3.1f, {1.4f, 1.6f}, 2.5f);
    site->Use(Rgb(0xe4bc68)).Lathe({{5.2f, 4.2f}, {2.2f, 6.2f}, {0, 9}}, 8, Shading::Flat);
    site->Use(Rgb(0xffa030), 1).Cone({-3.5f, 2.6f, 3.5f}, {-3.5f, 3.6f, 3.5f}, 0.3f, 4);
    site.Shine({-3.5f, 3, 3.9f}, kAxisZ, 2, Rgb(0xffa040, 0.8f));
    site.Shine({-3, 0.1f, 4}, kAxisY, 7, Rgb(0xffa040, 0.4f));
}

void Pier(const Site& site) {
    for (const float x : {-5.f, 0.f, 5.f}) {
        const auto section = site->Push({x, 0, 0});
        Stilts(site, {5, 3.6f}, 1.4f);
    }
}

void Lighthouse(const Site& site) {
    site.Blob({0, 0, 0}, {8, 3, 8}, Rgb(0x8c8884));
    std::vector<Ring> rings;
    for (float y = 0; y < 26; y += 5) rings.push_back(Circle(3.6f - y * 0.06f, y, 10));
    site->Loft(rings, {.shading = Shading::Smooth, .capped = false, .paintOf = [](int band, int) {
                           return Paint{band % 2 ? kSignalRed : kWhitewash, 0.2f};
                       }});
    site->Use(kIron).Cylinder({0, 25, 0}, {0, 25.6f, 0}, 3.1f, 8);
    site->Use(site.Lamp(kLamplight)).Lathe({{1.6f, 25.6f}, {1.6f, 28}}, 8);
    site->Use(kSignalRed).Cone({0, 28, 0}, {0, 30.4f, 0}, 2.3f, 8);
    site.Shine({0, 26.8f, 3}, kAxisZ, 10, kLamplight.WithAlpha(0.8f));
}

void Sailboat(const Site& site) {
    Hull(site, {2.8f, 1, 9}, site.Pick({kWhitewash, kWhitewash, Rgb(0x24487c)}), Rgb(0xd8b888));
    site->Use(kWhitewash).TaperedBox({0, 1.3f, -1}, {1.7f, 0.7f, 3.2f}, Vec2(0.8f));
    site.Rod({0, 1, 0.8f}, {0, 11.5f, 0.8f}, 0.18f);
    for (const float side : {1.f, -1.f}) {
        site->Use(kWhitewash, 0.5f)
            .Face({{0, 2.1f, 0.7f}, {0, 11.3f, 0.7f}, {2.4f, 2.1f, -3.8f}}, {side, 0, 0});
    }
    site->Use(site.Pick(kBeachColors), 0.5f);
    for (const float side : {1.f, -1.f})
        site->Face({{0, 1.3f, 4.4f}, {0, 10, 0.9f}, {-1.8f, 1.8f, 1}}, {side, 0, 0});
}

void Steamboat(const Site& site) {
    Hull(site, {11, 1.4f, 38}, kIron, kSignalRed);
    site.Block({0, 1.4f, -2}, {9, 3.5f, 26}, kWhitewash, Facade::Balconies);
    site.Block({0, 5.4f, -2}, {7.6f, 3.5f, 21}, kWhitewash, Facade::Balconies);
    site.Block({0, 9.4f, 2}, {4, 3, 5}, kWhitewash, Facade::Glass);
    site->Use(kSignalRed, 0.2f).Box({0, 5.15f, -2}, {10.4f, 0.66f, 27.4f});
    site->Box({0, 9.15f, -2}, {9, 0.66f, 22.4f});
    site->BothSides([&] {
        site->Cylinder({4.6f, 3.4f, -8}, {6.4f, 3.4f, -8}, 4.6f, 10, Shading::Flat);
        site->Use(kIron).Cylinder({2.4f, 9, 7}, {2.4f, 18, 7}, 0.7f, 6);
        site->Use(Rgb(0xf0c040)).Tube({2.4f, 18, 7}, {2.4f, 19, 7}, 0.7f, 1.2f, 6);
    });
    site.Blob({1, 21.5f, 4}, {3, 2, 3.5f}, kWhitewash);
}

void CargoShip(const Site& site) {
    Hull(site, {15, 7, 76}, site.Pick({Rgb(0x24406c), Rgb(0xa83830)}), Rgb(0x7c5448));
    site.Block({0, 7, -30}, {12, 14, 8}, kWhitewash, Facade::Balconies);
    site->Use(kSignalRed).Cylinder({0, 21, -32}, {0, 26, -32}, 1.7f, 6);
    for (float z = -18; z < 20; z += 12) {
        const auto hold = site->Push({0, 7, z});
        Containers(site);
    }
}

}  // namespace vandrell::art
