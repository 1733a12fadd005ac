/*
 * Adds the small parts to a car's body: lamps, grille, number plate, bumper, wheel arch lips,
 * mirrors and exhausts. DrawCarTrim describes each end of the car as a rectangle measured in
 * shares, so that one set of numbers fits every shape, and then passes on to the sides. Flat parts
 * are laid on the body as decals, with higher layers over lower ones, while lamps and bumper first
 * ask the body where its surface lies. Traffic cars get a plainer version of each part or none at
 * all.
 */
#include <cmath>

#include "art/vehicles/cars/car_body.h"

namespace vandrell::art {
namespace {

/// The nose or the tail, measured in shares of its half width and of its height above the sill.
struct End {
    Coachwork& work;
    View view;
    // World measures that the shares are scaled by: 0 to 1 across runs from the middle to
    // `halfWidth`, and 0 to 1 up runs from `sill` to `top`.
    float halfWidth, sill, top;

    // Shares above 1 are allowed, as glm::mix does not clamp. The strip headlamp reaches 1.14 up,
    // which on the tourer, with a sill of 0.26 and a top of 0.90, is a height of about 0.99.
    Vec2 At(float across, float up) const { return {halfWidth * across, glm::mix(sill, top, up)}; }
    void Lay(float x0, float y0, float x1, float y1, const Paint& paint, int layer = 1) const {
        work.Decal(view, {At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1)}, paint, layer);
    }
    // Takes its place in shares but its radius in world units, so that the lamp stays round
    // whatever the proportions of the car. Where the body has no surface at that place, the lamp
    // is left out.
    void RoundLamp(Vec2 place, float radius, const Paint& paint, Detail detail) const {
        const std::optional<Vec3f> seat = work.Surface(view, At(place.x, place.y));
        if (!seat) return;
        // The nose lies towards negative z, so outwards is -z at the front and +z at the rear.
        const Vec3f out(0, 0, view == View::Front ? -1 : 1);
        MeshBuilder& b = work.Builder();
        b.BothSides([&] {
            if (detail == Detail::Player) {
                // The rim starts 0.2 inside the body, so that no gap shows where the bodywork
                // curves away behind it.
                b.Use(kChrome).Cylinder(*seat - out * 0.2f, *seat + out * 0.05f, radius * 1.2f, 10);
            }
            if (detail == Detail::Traffic)
                b.Use(kCavity).Disc(*seat + out * 0.05f, out, radius * 1.35f, 8);
            // Sits 0.015 further out than the rim or the dark disc, so that the two never share a
            // plane and flicker.
            b.Use(paint).Disc(*seat + out * 0.065f, out, radius, detail == Detail::Player ? 10 : 8);
        });
    }
};

void DrawNose(const End& nose, const CarShape& s, Detail detail) {
    const bool fine = detail == Detail::Player;
    nose.Lay(0, 0.1f, 0.62f, 0.32f, kCavity);
    if (fine) nose.Lay(0.68f, 0.14f, 0.84f, 0.26f, kAmberLamp);
    // Strip-lamp cars have no grille, as their lamp starts at 0.38 across and would run into it.
    if (s.lamps != Lamps::Strip) nose.Lay(0, 0.54f, 0.42f, 0.86f, kCavity);
    if (fine && s.lamps != Lamps::Strip) {
        for (float y : {0.6f, 0.74f}) nose.Lay(0, y, 0.4f, y + 0.045f, kChrome, 2);
    }
    // A dark surround keeps a lamp apart from pale paint.
    const auto headlamp = [&](Patch corners) {
        // Halfway between opposite corners, about which the lamp is shrunk. An upright lamp spans
        // 0.54 to 0.86 up; scaled by 0.68 about 0.70, it keeps roughly 0.59 to 0.81, and the
        // surround shows as a border. Without the surround, on traffic, the lamp fills the whole
        // patch.
        const Vec2 middle = (corners[0] + corners[2]) / 2.f;
        if (fine) nose.work.Decal(View::Front, corners, kCavity);
        for (Vec2& corner : corners)
            corner = middle + (corner - middle) * (fine ? Vec2(0.86f, 0.68f) : Vec2(1));
        nose.work.Decal(View::Front, corners, kHeadlamp, 2);
    };
    switch (s.lamps) {
        case Lamps::Wide:
            headlamp({nose.At(0.46f, 0.58f), nose.At(0.87f, 0.64f), nose.At(0.86f, 0.94f),
                      nose.At(0.46f, 0.86f)});
            break;
        case Lamps::Round: nose.RoundLamp({0.66f, 0.74f}, 0.15f, kHeadlamp, detail); break;
        case Lamps::Upright:
            headlamp({nose.At(0.48f, 0.54f), nose.At(0.87f, 0.54f), nose.At(0.87f, 0.86f),
                      nose.At(0.48f, 0.86f)});
            break;
        case Lamps::Strip:
            headlamp({nose.At(0.38f, 0.62f), nose.At(0.84f, 0.76f), nose.At(0.8f, 1.14f),
                      nose.At(0.44f, 0.86f)});
            break;
    }
}

/// A bumper in the body's paint that stands proud of the tail and fades into its corners.
void DrawMouldedBumper(const End& tail) {
    constexpr float kProud = 0.08f;
    // In each pair, x is the share up the tail and y is how far out the point stands, from 0 at
    // the body to 1 at the full depth.
    constexpr Vec2 kProfile[] = {{0.2f, 0}, {0.24f, 1}, {0.46f, 1}, {0.58f, 0}};  // Up and out.
    std::vector<Ring> rows;
    // Here x is the share across and y fades the depth: it is full as far as 0.82 and gone by
    // 0.93.
    for (const Vec2 place : {Vec2(0, 1), {0.35f, 1}, {0.62f, 1}, {0.82f, 1}, {0.93f, 0}}) {
        Ring row;
        for (const Vec2 step : kProfile) {
            const std::optional<Vec3f> seat =
                tail.work.Surface(View::Rear, tail.At(place.x, step.x));
            // The 0.01 sinks the edges just under the bodywork, so that no slit opens along them.
            // Where the bumper is at its fullest, 0.07 is left standing proud.
            if (seat) row.push_back(*seat + Vec3f(0, 0, kProud * step.y * place.y - 0.01f));
        }
        // A row that missed the body at any point is dropped whole, since the shell joins rows
        // point by point and needs them equally long.
        if (row.size() == std::size(kProfile)) rows.push_back(row);
    }
    tail.work.Shell(
        rows, [](int, int) { return kPaintwork; }, 30);
}

void DrawTail(const End& tail, const CarShape& s, Detail detail) {
    const bool fine = detail == Detail::Player;
    if (!s.Has(kChromeBumpers)) DrawMouldedBumper(tail);
    tail.Lay(0, 0.01f, 0.86f, 0.2f, kTrim);
    tail.Lay(0, 0.27f, 0.22f, 0.45f, Matt(0xe9e6d4));
    tail.Lay(0, 0.325f, 0.16f, 0.395f, Matt(0x3a4766), 2);
    switch (s.lamps) {
        case Lamps::Wide:
            tail.Lay(0.46f, 0.59f, 0.9f, 0.91f, kCavity);
            // The player's lamp starts higher, at 0.7, to leave room for the white and amber
            // strips below it. Traffic has no strips and fills the space with red.
            tail.Lay(0.49f, fine ? 0.7f : 0.64f, 0.89f, 0.87f, kTailLamp, 2);
            if (fine) tail.Lay(0.49f, 0.62f, 0.66f, 0.68f, Glowing(0xffffff, 0.4f), 2);
            if (fine) tail.Lay(0.68f, 0.62f, 0.89f, 0.68f, kAmberLamp, 2);
            break;
        case Lamps::Round:
            for (float x : {0.5f, 0.74f}) tail.RoundLamp({x, 0.72f}, 0.11f, kTailLamp, detail);
            break;
        case Lamps::Upright:
            tail.Lay(0.66f, 0.53f, 0.91f, 0.95f, kCavity);
            tail.Lay(0.68f, 0.67f, 0.89f, 0.92f, kTailLamp, 2);
            tail.Lay(0.68f, 0.56f, 0.89f, 0.65f, kAmberLamp, 2);
            break;
        case Lamps::Strip:
            // Police cars get a separate lamp towards each side in place of the band that runs
            // through the middle of the tail.
            if (s.Has(kPoliceKit)) {
                tail.Lay(0.49f, 0.7f, 0.86f, 0.84f, kTailLamp);
                break;
            }
            tail.Lay(0, 0.56f, 0.86f, 0.88f, kCavity);
            tail.Lay(0, 0.74f, 0.84f, 0.84f, kTailLamp, 2);
            break;
    }
}

/// A lip round each wheel opening.
void DrawArches(MeshBuilder& b, const CarShape& s) {
    constexpr int kSteps = 8;
    const float inner = ArchRadius(s) - 0.015f;
    const float outer = inner + (s.Has(kBlackArches) ? 0.13f : 0.07f);
    // How far from the car's middle the lip stands. Black arches are both wider and further out
    // than painted ones.
    const float proud = s.HalfWidth() + (s.Has(kBlackArches) ? 0.06f : 0.025f);
    b.Use(s.Has(kBlackArches) ? kTrim : kPaintwork);
    for (float axle : {s.axle.front, s.axle.back}) {
        std::vector<Ring> rows;
        for (int i = 0; i <= kSteps; ++i) {
            // Sweeps a half circle from the front of the wheel over its top to the back: step 0 is
            // 0 degrees, step 4 is the top at 90 and step 8 is 180.
            const float angle = glm::radians(180.f * i / kSteps);
            const auto at = [&](float x, float radius) {
                // Heights are held at the sill, so the lip ends level with the bottom of the body
                // instead of following the wheel down.
                return Vec3f(x, std::max(s.y.sill, s.wheel.radius + radius * std::sin(angle)),
                             s.Z(axle) - radius * std::cos(angle));
            };
            // The last point is tucked 0.1 inside the body's side, which closes the lip against
            // the bodywork.
            rows.push_back({at(proud, inner), at(proud, glm::mix(inner, outer, 0.6f)),
                            at(s.HalfWidth() - 0.1f, outer + 0.02f)});
        }
        const Paint paint = b.paint;
        Coachwork(b, 1).Shell(
            rows, [&](int, int) { return paint; }, 70);
    }
}

void DrawSideDetails(Coachwork& work, const CarShape& s, Detail detail) {
    MeshBuilder& b = work.Builder();
    const Vec3f mirror(s.HalfWidth() + 0.02f, s.y.belt + 0.13f, s.Z(s.cabin.screenFoot) + 0.55f);
    b.BothSides([&] {
        // This leaves only the lambda, so traffic gets a plain box for a mirror and no exhaust
        // pipe. The same test is needed again below to skip the rest of the function.
        if (detail == Detail::Traffic) return b.Use(kTrim).Box(mirror, {0.3f, 0.15f, 0.1f});
        b.Use(kTrim).Beam(mirror, mirror - Vec3f(0.25f, 0.12f, 0), 0.06f);
        b.BevelledBox(mirror + Vec3f(0.05f, 0, 0), {0.28f, 0.17f, 0.13f}, 0.035f);
        b.Use(kChrome).Panel(mirror + Vec3f(0.05f, 0, 0.07f), {0.2f, 0.1f});

        const Vec3f pipe = ExhaustOf(s);
        b.Use(kChrome).Cylinder(pipe - Vec3f(0, 0, 0.5f), pipe, 0.1f, 8);
        // The dark disc is smaller than the pipe, 0.075 against 0.1, which leaves a chrome ring,
        // and sits 0.005 beyond its end to stay visible.
        b.Use(kCavity).Disc(pipe + Vec3f(0, 0, 0.005f), {0, 0, 1}, 0.075f, 8);
    });
    if (detail == Detail::Traffic) return;

    DrawArches(b, s);
    // The sill strip runs between the two wheel openings and stops 0.1 short of each, so it
    // follows the axles and the arch size of every shape.
    const float doors = s.Z(s.axle.front) + ArchRadius(s) + 0.1f;
    const float doorsEnd = s.Z(s.axle.back) - ArchRadius(s) - 0.1f;
    b.BothSides([&] {
        b.Use(kTrim).Box({s.HalfWidth() - 0.1f, s.y.sill + 0.03f, (doors + doorsEnd) / 2},
                         {0.16f, 0.1f, doorsEnd - doors});
    });
    if (!s.Has(kPoliceKit)) {
        const float z = s.Z(s.cabin.roofFront) + 0.55f, y = s.y.belt - 0.24f;
        work.Decal(View::Side, Area(z, y, z + 0.2f, y + 0.05f), kChrome);
    }
}

}  // namespace

void DrawCarTrim(Coachwork& work, const CarShape& s, Detail detail) {
    // Rounder bodies draw in at the corners, so the ends count as up to 6% narrower than the car.
    // The cruiser, with a roundness of 0.5, goes from 1.17 to about 1.135.
    const float halfWidth = s.HalfWidth() * (1 - 0.06f * s.roundness);
    DrawNose({work, View::Front, halfWidth, s.y.sill, s.y.nose - 0.02f}, s, detail);
    DrawTail({work, View::Rear, halfWidth, s.y.sill, s.y.tail - 0.06f}, s, detail);
    DrawSideDetails(work, s, detail);
}

}  // namespace vandrell::art
