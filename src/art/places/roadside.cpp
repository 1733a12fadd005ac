/*
 * Draws what lines a road or a channel and decides where the regular pieces stand. In a prop's own
 * space the road lies toward -x, which is where strips face and lamp arms reach. Pieces made for
 * rows draw from their own spot to `site.next`, so that repeated copies join into one rail, wall
 * or wire. FurnishRoad and FurnishChannel place the props through the Stretch they are given, at
 * heights fixed to y = 0 where the pieces must follow the road or the water.
 */
#include "art/places/roadside.h"

namespace vandrell::art {
namespace {

// Just outside kClearHalfWidth. The arm of a street lamp does reach in, to 8.8 - 3.4 = 5.4, but at
// a height of 10.5, above kHeadroom.
constexpr float kLampX = 8.8f;

/// An upright strip between two heights that runs to the next prop of the row, facing the road.
void Strip(const Site& site, float low, float high, float x = 0) {
    const Vec3f bottom(x, low, 0), top(x, high, 0);
    // `site.next` shifts both edges alike, so a strip ends on the very edge where the next one
    // starts, as long as both use the same heights and x.
    site->Face({bottom, top, top + site.next, bottom + site.next}, {-1, 0, 0});
}

void Signpost(const Site& site) {
    site->Use(kSteel);
    for (const float x : {-1.5f, 1.5f}) site.Rod({x, -2, -0.2f}, {x, 3, -0.2f}, 0.2f);
    site->Box({0, 3.7f, -0.1f}, {4.9f, 2.5f, 0.12f});
    site.Sign({0, 3.7f, 0}, {4.8f, 2.4f}, 1);
}

void Gantry(const Site& site) {
    site->Use(kSteel).BothSides([&] {
        site->Box({9.4f, 6, 0}, {0.6f, 15, 0.6f});
        // Runs at x = 0, 3.1 and 6.2, so the zigzag ends at 9.3, by the upright at 9.4. BothSides
        // supplies the other half, while the two long beams span the road and are drawn once.
        for (float x = 0; x < 9; x += 3.1f) {
            site.Rod({x, 11.4f, 0}, {x + 1.55f, 13.2f, 0}, 0.16f);
            site.Rod({x + 1.55f, 13.2f, 0}, {x + 3.1f, 11.4f, 0}, 0.16f);
        }
    });
    for (const float y : {11.4f, 13.2f}) site->Beam({-9.4f, y, 0}, {9.4f, y, 0}, 0.28f);
    // Centred at 12.3 and 3.6 tall, the signs reach down to 10.5 and keep kHeadroom free.
    site.Sign({3.9f, 12.3f, 0.3f}, {7.2f, 3.6f}, 0);
    site.Sign({-3.9f, 12.3f, 0.3f}, {7.2f, 3.6f}, 1);
}

void RopeFloat(const Site& site) {
    site->Use(kWhitewash, 0.4f)
        .Face({{-0.05f, 0.06f, 0},
               {0.05f, 0.06f, 0},
               site.next + Vec3f(0.05f, 0.06f, 0),
               site.next + Vec3f(-0.05f, 0.06f, 0)},
              kAxisY);
    site->Use(Rgb(0xffa020), 0.45f).Ellipsoid({0, 0.05f, 0}, {0.34f, 0.3f, 0.9f}, 4, Shading::Flat);
}

void ChannelSign(const Site& site) {
    site->Use(kDarkTimber);
    for (const float x : {-3.f, 3.f}) site->Cylinder({x, -2, -0.4f}, {x, 7, -0.4f}, 0.3f, 5);
    // Directions may come up here too, unlike on a Billboard, which picks from kDirectionSigns on.
    site.Sign({0, 4.8f, 0}, {7.6f, 3.8f}, site.chance.Int(0, kSignCount));
}

}  // namespace

void GuardRail(const Site& site) {
    site->Use(kIron);
    site.Rod({0.15f, -1, 0}, {0.15f, 1, 0}, 0.22f);
    site->Use(Rgb(0xdde3ea), 0.15f);
    // The bright and the dark strip share the edge at 0.72, so two flat faces read as one shaped
    // rail. The post stands behind them at x = 0.15.
    Strip(site, 0.72f, 0.98f);
    site->Use(kSteel);
    Strip(site, 0.5f, 0.72f);
}

void PowerLine(const Site& site) {
    site->Use(kDarkTimber);
    site.Rod({0, -1, 0}, {0, 11, 0}, 0.42f);
    site.Rod({-1.7f, 10, 0}, {1.7f, 10, 0}, 0.26f);
    site->Use(kIron);
    for (const float x : {-1.5f, 1.5f}) {
        // Each wire is two straight rods that meet halfway, 0.9 lower. On level ground it dips
        // from 10.2 to 9.3 and ends where the next pole's wire begins.
        const Vec3f from(x, 10.2f, 0), sag = from + site.next / 2.f - Vec3f(0, 0.9f, 0);
        site.Rod(from, sag, 0.07f);
        site.Rod(sag, from + site.next, 0.07f);
    }
}

Prop Fence(Color wood) {
    return [=](const Site& site) {
        site->Use(wood.Scaled(0.9f), 0.15f);
        site.Rod({0, -0.5f, 0}, {0, 1.6f, 0}, 0.3f);
        site->Use(wood, 0.25f);
        for (const float y : {0.55f, 1.15f}) Strip(site, y, y + 0.22f);
    };
}

Prop LowWall(Color stone) {
    return [=](const Site& site) {
        site->Use(stone.Scaled(site.Roll(0.86f, 1)));
        Strip(site, -1, 0.85f);
        const Vec3f in(0, 0.85f, 0), out(0.6f, 0.85f, 0);
        site->Use(stone.Scaled(1.08f)).Face({in, out, out + site.next, in + site.next}, kAxisY);
        // A pillar 1.3 tall stands at each joint and covers the seam between two pieces, whose
        // shades are rolled separately. It keeps the lighter paint of the coping.
        site->Tube({0.3f, 0, 0}, {0.3f, 1.3f, 0}, 0.55f, 0.55f, 4, Shading::Flat);
    };
}

void MarkerPost(const Site& site) {
    site->Use(kWhitewash, 0.2f);
    site.Rod({0, -0.3f, 0}, {0, 1.2f, 0}, 0.24f);
    site->Use(site.Lamp(Rgb(0xff7a30))).Panel({0, 1, 0.16f}, {0.22f, 0.28f});
}

void StreetLamp(const Site& site) {
    const Vec3f head(-3.4f, 10.5f, 0);
    site->Use(Rgb(0x8894a4));
    site.Rod({0, -1, 0}, {0, 9.4f, 0}, 0.3f);
    site.Rod({0, 9.3f, 0}, {-1, 10.5f, 0}, 0.22f);
    site.Rod({-0.9f, 10.5f, 0}, head + Vec3f(0, 0.2f, 0), 0.22f);
    site->Use(site.Lamp(Rgb(0xfff2c8))).Box(head, {1.4f, 0.26f, 0.6f});
    site.Shine(head + Vec3f(0, 0, 0.4f), kAxisZ, 1.7f, Rgb(0xffb860, 0.8f));
    // The pool of light lies 0.08 above the surface, so that it does not flicker against it. With
    // the lamp at 8.8 its centre falls at 3.8, over the road.
    site.Shine({-5, 0.08f, 0}, kAxisY, 8.5f, Rgb(0xffa848, 0.6f));
}

void Lantern(const Site& site) {
    site->Use(kIron);
    site.Rod({0, -2, 0}, {0, 4.2f, 0}, 0.24f);
    site->Cone({0, 4.9f, 0}, {0, 5.4f, 0}, 0.6f, 4);
    site->Use(site.Lamp(kLamplight))
        .Tube({0, 4.2f, 0}, {0, 4.9f, 0}, 0.26f, 0.44f, 4, Shading::Flat, false);
    site.Shine({0, 4.55f, 0.5f}, kAxisZ, 1.9f, kLamplight.WithAlpha(0.7f));
    site.Shine({-1.5f, 0.08f, 0}, kAxisY, 6, Rgb(0xffb860, 0.38f));
}

void TrafficLight(const Site& site) {
    site->Use(kIron);
    site.Rod({0, 0, 0}, {0, 12.6f, 0}, 0.34f);
    site.Rod({0, 12.4f, 0}, {-6.5f, 12.4f, 0}, 0.24f);
    // Hangs from 12.4 down to 10.2, which keeps it above kHeadroom.
    site->Use(Rgb(0xf0b820)).Box({-6, 11.3f, 0}, {0.9f, 2.2f, 0.5f});
    for (const float y : {11.95f, 11.3f}) site->Use(kIron).Disc({-6, y, 0.27f}, kAxisZ, 0.27f, 6);
    // The lowest of three lamps spaced 0.65 apart; the two above stay dark.
    site->Use(Rgb(0x40ff90), 1).Disc({-6, 10.65f, 0.27f}, kAxisZ, 0.29f, 6);
}

void StreetClutter(const Site& site) {
    switch (site.chance.Int(0, 4)) {
        case 0:  // A hydrant.
            site->Use(kSignalRed, 0.2f).Lathe({{0.28f, 0}, {0.28f, 0.9f}, {0, 1.2f}}, 5);
            return site->Beam({-0.45f, 0.7f, 0}, {0.45f, 0.7f, 0}, 0.2f);
        case 1:  // A letter box.
            return site->Use(Rgb(0x2860c0), 0.2f)
                .TaperedBox({0, 0.75f, 0}, {0.9f, 1.5f, 0.9f}, {0.6f, 1});
        case 2:  // A bench.
            site->Use(Rgb(0x2c8458)).Box({0, 0.35f, 0}, {0.8f, 0.7f, 2.8f});
            // The back rest is on the +x side, so the bench faces the road.
            return site->Box({0.4f, 1, 0}, {0.15f, 0.6f, 2.8f});
        default:  // A planter.
            site->Use(kConcrete).TaperedBox({0, 0.35f, 0}, {1, 0.7f, 1}, Vec2(1.3f));
            return site.Blob({0, 1.1f, 0}, Vec3f(0.75f), site.Pick({Rgb(0x58b040), Rgb(0xf06090)}));
    }
}

void Buoy(const Site& site) {
    // The mirrored side is red and the other green, so the two rows tell the sides of the channel
    // apart.
    const Color color = site.mirrored ? kSignalRed : Rgb(0x20b060);
    // The tilt comes before any shape, so that hull, frame and lamp lean together.
    site->Turn(site.Roll(-7, 7), kAxisZ).Use(color, 0.25f);
    site->Lathe({{0.85f, -0.2f}, {0.85f, 0.35f}, {0, 0.55f}}, 6, Shading::Flat);
    site->Use(kWhitewash, 0.25f);
    for (const Vec3f& foot : Circle(0.6f, 0.3f, 3)) site.Rod(foot, {0, 2.2f, 0}, 0.13f);
    site->Use(site.Lamp(color)).Sphere({0, 2.3f, 0}, 0.36f, 4, Shading::Flat);
    site.Shine({0, 2.3f, 0.4f}, kAxisZ, 1.2f, Mix(color, Color{}, 0.2f).WithAlpha(0.8f));
    site.Shine({0, 0.08f, 0}, kAxisY, 3.5f, color.WithAlpha(0.45f));
}

void Billboard(const Site& site) {
    site->Use(kIron);
    // The posts reach 8 units down, for ground that falls away from the road.
    for (const float x : {-3.5f, 3.5f}) site->Beam({x, -8, -0.4f}, {x, 6, -0.4f}, 0.45f);
    site->Use(kWhitewash).Box({0, 8, -0.25f}, {12.6f, 6.6f, 0.4f});
    site.Sign({0, 8, 0}, {12, 6}, site.chance.Int(kDirectionSigns, kSignCount));
}

void FurnishRoad(Stretch& stretch) {
    // A street lamp's arm would reach into a helicopter's rotor.
    const bool flown = stretch.IsFlownOver();
    const Footing footing{.scale = flown ? 1.5f : 1, .y = 0};
    // With one side at a quarter and the other at three quarters of a stretch, lamps alternate
    // every 41.5 units, also across the joint between stretches.
    stretch.Put(flown ? Lantern : StreetLamp, kLampX, 0.25f, footing);
    stretch.Put(flown ? Lantern : StreetLamp, -kLampX, 0.75f, footing);
    if (stretch.Every(kStretchesPerTile, 6)) stretch.Span(Gantry, 0.1f);
    if (stretch.Every(7, 2)) stretch.Put(Signpost, -11.2f, 0.5f, {.room = 4});
}

void FurnishChannel(Stretch& stretch) {
    // At 9.4 a hull 0.85 in radius stays outside kClearHalfWidth.
    stretch.Rows(Buoy, 9.4f, 2, {.y = 0});
    stretch.Rows(RopeFloat, 9.4f, 12, {.y = 0, .small = true});
    // A board 7.6 wide at 15 reaches in to 11.2, which leaves the buoys in view.
    if (stretch.Every(3)) stretch.Put(ChannelSign, 15 * stretch.AnySide(), 0.15f, {.room = 6});
}

}  // namespace vandrell::art
