/*
 * Turns the measures in an Airframe into a single mesh: hull, engine, tail, undercarriage and
 * weapons. AirframeMesh runs the drawing steps on one MeshBuilder, which the Coachwork wraps for
 * the rounded bodies. The parts meet because they take their places from the same Airframe
 * methods, and the rotors, siren lights and flames added elsewhere use those methods too. Paired
 * parts are drawn for the left, at +x, and mirrored by BothSides.
 */
#include "art/vehicles/helis/airframe.h"

#include <cmath>

#include "art/vehicles/parts/coachwork.h"

namespace vandrell::art {
namespace {

constexpr float kBelly = Airframe::kBelly;
constexpr float kBoomRadius = 0.24f;

/// Shares of the cabin's length. The close pairs are the frames between the windows.
constexpr float kStations[] = {0,    .02f, .07f, .14f, .23f, .33f, .35f,
                               .47f, .49f, .6f,  .7f,  .8f,  .9f,  1};

// Gives the hull's outline at a share of the cabin's length, as z, half width, bottom and top. It
// swells from the nose up to 0.4, stays full until 0.58, then narrows toward the boom; at share 1
// it is about 93% of the way there. The share must not be negative, or the square root below soon
// gets a negative argument.
Section CabinSection(const Airframe& f, float share) {
    constexpr float kWidest = 0.4f, kTaperFrom = 0.58f;
    const float forward = std::max(0.f, 1 - share / kWidest);
    // With 1.02 in place of 1, the nose starts at about 14% of full size instead of shrinking to a
    // point.
    const float round = std::sqrt(1.02f - forward * forward) / std::sqrt(1.02f);
    // A snout of 0 leaves the roof line as round as the belly. Toward 1 the roof climbs later and
    // more evenly, and the tip sits lower. Past share 0.4 the snout has no effect, since forward
    // is 0 there.
    const float slope =
        glm::mix(round, 1.06f - std::pow(forward, 1.5f), f.cabin.snout * 0.8f * forward);
    const float tip = kBelly + f.cabin.height * (0.45f - 0.2f * f.cabin.snout);
    const float aft = glm::smoothstep(kTaperFrom, 1.08f, share);
    return {f.Z(share),
            glm::mix(f.cabin.width / 2 * glm::mix(round, slope, 0.5f), kBoomRadius * 0.8f, aft),
            glm::mix(glm::mix(tip, kBelly, round), f.BoomHeight() - kBoomRadius, aft),
            glm::mix(glm::mix(tip, f.Roof(), slope), f.BoomHeight() + kBoomRadius, aft)};
}

void DrawCabin(Coachwork& work, const Airframe& f) {
    constexpr int kSteps = 12, kWaist = kSteps / 2;
    std::vector<Section> sections;
    for (float share : kStations) sections.push_back(CabinSection(f, share));
    // A lattice tail gets its own open boom, so its hull ends with the cabin. For the others the
    // boom is part of the hull, and Airframe::boom has to exceed 0.5 to keep the sections in order
    // from front to back.
    if (f.tail != Tail::Lattice) {
        sections.push_back({f.Z(1) + 0.5f, 0.2f, f.BoomHeight() - 0.22f, f.BoomHeight() + 0.23f});
        sections.push_back({f.TailEnd(), 0.11f, f.BoomHeight() - 0.04f, f.BoomHeight() + 0.22f});
    }
    const bool bubble = f.cabin.snout == 0;
    // Row n lies between stations n and n + 1, so rows 6 and 8 are the side windows and the narrow
    // rows 5 and 7 the frames beside them. Adding or removing a station means renumbering the rows
    // here.
    work.Pod(sections, {f.cabin.roundness, kSteps, 0.86f}, [&](int row, int point) {
        const bool windscreen =
            row >= (f.cabin.snout > 0.5f ? 3 : 2) && row <= 4 && point >= kWaist;
        const bool sideWindow = (row == 6 || row == 8) && point >= kWaist && point < kWaist + 2;
        if (windscreen || sideWindow || (bubble && row <= 4 && point >= 3)) return kGlass;
        return kPaintwork;
    });
}

void DrawEngine(Coachwork& work, const Airframe& f) {
    MeshBuilder& b = work.Builder();
    const float roof = f.Roof(), half = f.cabin.width * 0.24f;
    work.Pod({{f.Z(0.36f), half * 0.5f, roof - 0.2f, roof + 0.05f},
              {f.Z(0.46f), half, roof - 0.3f, roof + 0.3f},
              {f.Z(0.72f), half, roof - 0.5f, roof + 0.28f},
              {f.Z(0.92f), half * 0.4f, roof - 0.5f, roof - 0.1f}},
             {0.55f, 6}, kPaintwork);
    const Vec3f nozzle = f.Nozzle();
    const float bore = f.jets ? 0.22f : 0.13f, length = f.jets ? 1.5f : 0.7f;
    b.BothSides([&] {
        // The pipe runs forward from the nozzle, and its end discs stand 0.01 clear of it so that
        // they don't share a plane with its ends.
        b.Use(kSteel).Tube(nozzle - Vec3f(0, 0, length), nozzle, bore * 1.15f, bore, 8);
        b.Use(f.jets ? kAmberLamp : kCavity)
            .Disc(nozzle + Vec3f(0, 0, 0.01f), {0, 0, 1}, bore * 0.75f, 8);
        b.Use(kCavity).Disc(nozzle - Vec3f(0, 0, length + 0.01f), {0, 0, -1}, bore * 0.9f, 8);
    });
    // The siren lights are fitted from the same Lights(), so the lit halves land on this bar.
    DrawLightBar(b, f.Lights());

    const Vec3f hub = f.Hub();
    if (f.rotors != Rotors::SideBySide) {
        // A stacked pair needs a longer mast, because FitRotors puts the second rotor 0.45 above
        // the hub.
        const float above = f.rotors == Rotors::Stacked ? 0.5f : 0;
        return b.Use(kSteel).Cylinder({0, roof, hub.z}, hub + Vec3f(0, above, 0), 0.08f, 6);
    }
    b.Use(kPaintwork).BevelledBox({0, roof + 0.12f, hub.z}, {hub.x * 2, 0.14f, 0.85f}, 0.06f);
    b.BothSides([&] {
        const Vec3f nacelle(hub.x, roof + 0.14f, hub.z + 0.1f);
        b.Use(Shiny(0x23252d)).Ellipsoid(nacelle, {0.3f, 0.3f, 0.9f}, 10);
        // The nacelle's centre is 0.1 behind the hub; taking that off again makes the mast stand
        // upright.
        b.Use(kSteel).Tube(nacelle - Vec3f(0, 0, 0.1f), hub, 0.16f, 0.07f, 6);
    });
}

/// A swept blade standing on `root`: a fin, or, leaning far over, a tailplane.
void DrawFin(MeshBuilder& b, Vec3f root, float lean, float span, float chord) {
    // The pushed frame lasts as long as this variable. Lean is in degrees from upright toward +x:
    // 0 stands up, 90 lies flat pointing left, and 180 hangs down with the sweep still toward the
    // tail.
    const auto placed = b.Push(root);
    b.Turn(-lean, {0, 0, 1});
    b.Use(kPaintwork)
        .TaperedBox({0, span / 2, 0}, {0.1f, span, chord}, {0.6f, 0.55f}, {0, span * 0.35f});
    b.Use(kAmberLamp).Box({0, span + 0.05f, span * 0.35f}, {0.07f, 0.1f, chord * 0.55f});
}

void DrawLatticeBoom(MeshBuilder& b, const Airframe& f) {
    constexpr int kBays = 5;
    const auto corner = [&](Vec2 out, int bay) {
        // Without the cast, the integer division would give 0 for each joint but the last. The
        // frame shrinks to a fifth of its size by the tail end.
        const float along = static_cast<float>(bay) / kBays;
        return Vec3f(out * (1 - 0.8f * along) + Vec2(0, f.BoomHeight()),
                     glm::mix(f.Z(0.85f), f.TailEnd(), along));
    };
    const Vec2 top(0.3f, 0.18f), keel(0, -0.45f);
    // The keel lies on the middle line, so it is drawn once, outside the mirrored part.
    b.Use(kWhite).Beam(corner(keel, 0), corner(keel, kBays), 0.07f);
    b.BothSides([&] {
        b.Beam(corner(top, 0), corner(top, kBays), 0.07f);
        for (int bay = 0; bay < kBays; ++bay) {
            // Odd and even bays swap ends, so each brace starts where the one before it stopped:
            // keel to top, then top to keel.
            b.Beam(corner(bay % 2 ? top : keel, bay), corner(bay % 2 ? keel : top, bay + 1),
                   0.045f);
        }
    });
}

void DrawTail(MeshBuilder& b, const Airframe& f) {
    const Vec3f end(0, f.BoomHeight() + 0.05f, f.TailEnd() - 0.2f);
    const Vec3f tailplane = end - Vec3f(0, 0, 0.75f);
    switch (f.tail) {
        // The lattice boom carries the same fins and tailplane as a plain tail rotor, hence the
        // fall through.
        case Tail::Lattice: DrawLatticeBoom(b, f); [[fallthrough]];
        case Tail::Rotor:
            DrawFin(b, end, 0, 0.95f, 0.62f);
            DrawFin(b, end, 180, 0.45f, 0.5f);
            b.BothSides([&] { DrawFin(b, tailplane, 90, 0.75f, 0.45f); });
            break;
        case Tail::Ducted: {
            DrawFin(b, f.TailHub() + Vec3f(0, 0.45f, 0), 0, 0.7f, 0.7f);
            b.BothSides([&] { DrawFin(b, tailplane, 80, 0.9f, 0.5f); });
            // Pushed after the fins, because their roots are given in the helicopter's own frame.
            // The turn lays the ring's axis across the body. Its inner radius of 0.42 leaves room
            // for the ducted rotor's 0.4, so the two must change together.
            const auto duct = b.Push(f.TailHub());
            b.Turn(90, {0, 0, 1}).Use(kPaintwork);
            b.Lathe(
                {{0.42f, -0.12f}, {0.6f, -0.08f}, {0.6f, 0.08f}, {0.42f, 0.12f}, {0.42f, -0.12f}},
                12);
            break;
        }
        case Tail::TwinFins:
            // The plate is 2 wide, so the fins at x = 1 and their mirror images stand on its ends.
            b.Use(kPaintwork).Box(end, {2, 0.08f, 0.55f});
            b.BothSides([&] {
                DrawFin(b, end + Vec3f(1, 0, 0), 8, 0.7f, 0.7f);
                DrawFin(b, end + Vec3f(1, 0, 0), 180, 0.35f, 0.7f);
            });
            break;
        case Tail::Vee: b.BothSides([&] { DrawFin(b, end, 48, 1.35f, 0.85f); }); break;
    }
}

/// The left half of the undercarriage.
void DrawLegs(MeshBuilder& b, const Airframe& f) {
    const float x = f.cabin.width / 2 + 0.05f;
    b.Use(kTrim);
    if (!f.wheels) {
        b.Pipe({{x, 0.25f, f.Z(0.08f)}, {x, 0.06f, f.Z(0.18f)}, {x, 0.06f, f.Z(0.78f)}}, 0.06f,
               0.06f, 5);
        for (float z : {f.Z(0.3f), f.Z(0.62f)}) {
            b.Pipe({{x, 0.06f, z}, {x * 0.88f, 0.42f, z}, {x * 0.3f, 0.62f, z}}, 0.05f, 0.05f, 5);
        }
        return;
    }
    constexpr float kTyre = 0.24f;
    // The hubs are one tyre radius up, so the wheels touch the ground at y = 0. The front wheel at
    // x = 0.1 is 0.18 wide and becomes a close pair once mirrored, with a gap of 0.02.
    for (const Vec3f hub : {Vec3f(x, kTyre, f.Z(0.62f)), Vec3f(0.1f, kTyre, f.Z(0.22f))}) {
        b.Use(kRubber).Cylinder(hub - Vec3f(0.09f, 0, 0), hub + Vec3f(0.09f, 0, 0), kTyre, 10);
        b.Use(kChrome).Disc(hub + Vec3f(0.1f, 0, 0), {1, 0, 0}, kTyre * 0.5f, 8);
        b.Use(kSteel).Beam(hub, {hub.x * 0.55f, kBelly + 0.35f, hub.z}, 0.09f);
    }
}

/// The left gun or rocket pod on its stub wing.
void DrawWeapon(MeshBuilder& b, const Airframe& f) {
    const Vec3f muzzle = f.Muzzle(), mount(muzzle.x, muzzle.y, 0);
    // The lift brings the stub wing to the top of what hangs below it: a rocket pod has a radius
    // of 0.28, and the wing's underside is 0.27 above its axis.
    const float lift = f.rockets ? 0.32f : 0.16f, reach = muzzle.x + (f.rockets ? 0.35f : 0.05f);
    b.Use(f.rockets ? kPaintwork : kTrim)
        .Box({reach / 2, mount.y + lift, 0.1f}, {reach, 0.1f, f.rockets ? 0.8f : 0.3f});
    if (!f.rockets) {
        b.Use(kTrim).Cylinder(mount - Vec3f(0, 0, 0.3f), mount + Vec3f(0, 0, 0.45f), 0.14f, 6);
        return b.Use(kSteel).Cylinder(muzzle, mount, 0.06f, 6);
    }
    const Vec3f mouth = muzzle + Vec3f(0, 0, 0.25f), back = mount + Vec3f(0, 0, 0.7f);
    b.Use(Shiny(0x3c434d)).Cylinder(mouth, back, 0.28f, 8);
    for (const Vec3f& tube : Circle(0.14f, 0, 4)) {
        // Circle lies level, so its z becomes height here to stand the four tubes upright across
        // the pod's mouth.
        const Vec3f out(tube.x, tube.z, 0);
        b.Use(Shiny(0xe02a20)).Cone(mouth + out, muzzle + out, 0.085f, 5);
        b.Use(kCavity).Disc(back + out + Vec3f(0, 0, 0.01f), {0, 0, 1}, 0.08f, 5);
    }
}

}  // namespace

MeshRef AirframeMesh(const Airframe& f) {
    // The lettering lies on the doors, under the windows.
    const float waist = kBelly + f.cabin.height * 0.53f;
    const SkinFit fit{f.cabin.width / 2, f.Z(-0.06f), f.Z(1), waist - 0.78f, waist};
    return SkinnedMesh(f.name, fit, [&](MeshBuilder& b) {
        Coachwork work(b, 0.3f);
        DrawCabin(work, f);
        work.TintGlass(waist - 0.2f, f.Roof() + 0.2f);
        DrawEngine(work, f);
        DrawTail(b, f);
        b.BothSides([&] {
            DrawLegs(b, f);
            DrawWeapon(b, f);
        });
        const Vec3f searchlight(0, kBelly + 0.02f, f.Z(0.12f));
        b.Use(kTrim).Sphere(searchlight, 0.19f, 6);
        b.Use(kHeadlamp).Disc(searchlight + Vec3f(0, -0.04f, -0.19f), {0, -0.2f, -1}, 0.12f, 8);
    });
}

}  // namespace vandrell::art
