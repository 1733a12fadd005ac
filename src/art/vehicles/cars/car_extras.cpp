/*
 * Draws the optional parts of a car, from wings to police lights, on top of a finished body.
 * DrawCarExtras wraps the builder, the shape and the level of detail in a Job, then walks a table
 * that pairs flags with drawing functions and runs those whose flag the shape has. Positions come
 * from the same shape and the same DeckHeight as the body, so the parts follow any change in
 * proportions. Several extras give way to the police kit, which needs the room or the view of the
 * lettering.
 */
#include "art/vehicles/cars/car_body.h"

namespace vandrell::art {
namespace {

/// What an extra is drawn with.
struct Job {
    Coachwork& work;
    MeshBuilder& b;
    const CarShape& s;
    bool fine;

    // DeckHeight leaves out the crown of the panel, which adds up to 0.06 in the middle; the 0.05
    // makes up for most of it.
    Vec3f OnDeck(float x, float z) const { return {x, DeckHeight(s, z) + 0.05f, z}; }
    // Six tenths of the way from the nose to the foot of the windscreen.
    Vec3f OnBonnet() const { return OnDeck(0, s.Z(s.cabin.screenFoot * 0.6f)); }
    void Block(Vec3f center, Vec3f size, float bevel) const {
        fine ? b.BevelledBox(center, size, bevel) : b.Box(center, size);
    }
};

void Wing(const Job& job) {
    MeshBuilder& b = job.b;
    const CarShape& s = job.s;
    const Vec3f foot = job.OnDeck(s.HalfWidth() * 0.5f, s.Z(1) - 0.4f);
    const Vec3f blade(0, foot.y + 0.42f, foot.z + 0.15f);
    b.Use(kPaintwork).TaperedBox(blade, {s.width * 0.92f, 0.06f, 0.52f}, {1, 0.7f}, {0, 0.07f});
    b.Use(kTrim).BothSides([&] {
        // The strut starts 0.1 below the deck point and ends inside the blade, which hides both
        // joints.
        b.Beam(foot - Vec3f(0, 0.1f, 0), {foot.x, blade.y - 0.02f, blade.z}, 0.08f);
        // The end plates stand at 0.46 of the width, exactly where the blade, 0.92 wide, ends.
        b.Box({s.width * 0.46f, blade.y, blade.z}, {0.04f, 0.24f, 0.6f});
    });
}

void Ducktail(const Job& job) {
    const CarShape& s = job.s;
    // When the cabin reaches this far back there is no boot to carry the lip, so it goes to the
    // rear edge of the roof.
    const bool onRoof = s.cabin.backFoot > 0.94f;
    const Vec3f at = onRoof ? Vec3f(0, s.y.roof - 0.06f, s.Z(s.cabin.roofBack) + 0.02f)
                            : job.OnDeck(0, s.Z(1) - 0.3f);
    const float width = onRoof ? s.RoofHalfWidth() * 1.9f : s.width * 0.76f;
    job.b.Use(kTrim).TaperedBox(at, {width, 0.11f, 0.26f}, {1.02f, 0.35f}, {0, 0.14f});
}

void Scoop(const Job& job) {
    const Vec3f at = job.OnBonnet() + Vec3f(0, 0.04f, 0);
    // The top is 0.6 as long as the base and shifted forward by 0.16, which puts its front edge at
    // -0.4, right above the base's. The front is therefore upright and takes the dark mouth below.
    job.b.Use(kPaintwork).TaperedBox(at, {0.75f, 0.17f, 0.8f}, {0.85f, 0.6f}, {0, -0.16f});
    job.b.Use(kCavity).Box(at + Vec3f(0, 0.015f, -0.4f), {0.56f, 0.09f, 0.03f});
}

void Blower(const Job& job) {
    MeshBuilder& b = job.b;
    const Vec3f at = job.OnBonnet();
    b.Use(kSteel).BevelledBox(at + Vec3f(0, 0.07f, 0), {0.62f, 0.3f, 0.8f}, 0.06f);
    for (float x : {-0.19f, 0.f, 0.19f}) {
        const Vec3f mouth = at + Vec3f(x, 0.32f, -0.4f);
        b.Use(kChrome).Tube(mouth + Vec3f(0, 0, 0.65f), mouth, 0.08f, 0.11f, 6);
        // The disc is smaller than the 0.11 rim, so a ring of chrome stays visible. It sits a
        // little in front to keep the two from sharing a plane.
        b.Use(Shiny(0xd8231c)).Disc(mouth - Vec3f(0, 0, 0.006f), {0, 0, -1}, 0.08f, 6);
    }
}

void RoofRails(const Job& job) {
    const CarShape& s = job.s;
    const float x = s.RoofHalfWidth() * 0.86f, y = s.y.roof + 0.08f;
    const float front = s.Z(s.cabin.roofFront) + 0.7f, back = s.Z(s.cabin.roofBack) - 0.2f;
    job.b.Use(kTrim).BothSides([&] {
        // The ends drop to 0.04 below the roof height, so the rails appear to grow out of the
        // roof.
        job.b.Pipe({{x, y - 0.12f, front - 0.12f},
                    {x, y, front},
                    {x, y, back - 0.1f},
                    {x, y - 0.12f, back}},
                   0.045f, 0.045f, 4);
    });
}

void SpareWheel(const Job& job) {
    const CarShape& s = job.s;
    if (s.Has(kPoliceKit)) return;  // It would hide the lettering.
    // The quarter turn points the wheel's axle backward. It lasts until the function ends, so the
    // wheel can be drawn at the local origin.
    const auto hung = job.b.Push({0, s.y.tail - 0.3f, s.Z(1) + 0.1f}, -90);
    DrawPlainWheel(job.b, Vec3f(0), {0.46f, 0.3f, 6, 0.6f});
}

void BullBar(const Job& job) {
    MeshBuilder& b = job.b;
    const float z = job.s.Z(0) - 0.1f, low = job.s.y.sill + 0.08f, high = job.s.y.nose + 0.02f;
    b.Use(kTrim).BothSides([&] {
        // The uprights are 0.24 deep and reach 0.06 behind the nose line, which ties the bar to
        // the body.
        b.TaperedBox({0.42f, (low + high) / 2, z + 0.04f}, {0.09f, high - low, 0.24f}, {1, 0.5f});
    });
    // The crossbars span 0.84, which takes them to the middle of both uprights at 0.42. With `low`
    // at 0.3 and `high` at 0.7 they sit at 0.44 and 0.65.
    for (float up : {0.35f, 0.88f}) b.Box({0, glm::mix(low, high, up), z}, {0.84f, 0.07f, 0.07f});
}

void RollBar(const Job& job) {
    MeshBuilder& b = job.b;
    const CarShape& s = job.s;
    const float x = s.RoofHalfWidth(), y = s.y.roof + 0.04f, z = s.Z(s.cabin.backFoot) + 0.2f;
    b.Use(kChrome).BothSides([&] {
        // Half a hoop: it ends at x = 0, where the mirrored half meets it.
        b.Pipe({{x + 0.15f, s.y.belt, z}, {x, y - 0.12f, z}, {x - 0.14f, y, z}, {0, y, z}}, 0.06f,
               0.06f, job.fine ? 6 : 4);
        b.Beam({x, y - 0.15f, z}, {x + 0.15f, s.y.belt, z + 0.95f}, 0.08f);
    });
    if (!job.fine || s.Has(kPoliceKit)) return;
    for (float across : {-0.57f, -0.19f, 0.19f, 0.57f}) {
        const Vec3f lamp(across, y + 0.17f, z - 0.08f);
        b.Use(kTrim).Tube(lamp + Vec3f(0, 0, 0.16f), lamp, 0.08f, 0.14f, 6);
        b.Use(kHeadlamp).Disc(lamp - Vec3f(0, 0, 0.006f), {0, 0, -1}, 0.115f, 6);
    }
}

void OpenTop(const Job& job) {
    MeshBuilder& b = job.b;
    const CarShape& s = job.s;
    // The height is the belt less 0.3, the depth by which the body sinks the cockpit. The place
    // lies 0.42 ahead of the cockpit's rear wall, leaving room for the backrest.
    const Vec3f seat(0.42f, s.y.belt - 0.3f, s.Z(s.cabin.roofBack) - 0.42f);
    DrawDriver(b, seat, Matt(0xf2f2ee), Matt(0xc92a2a));
    b.BothSides([&] {
        b.Use(Matt(0xb07a45))
            .BevelledBox(seat + Vec3f(0, 0.25f, 0.26f), {0.6f, 0.6f, 0.18f}, 0.06f);
        b.Use(kPaintwork).Ellipsoid(seat + Vec3f(0, 0.3f, 0.85f), {0.3f, 0.22f, 0.6f}, 8);
    });
    // The windscreen's shell has only an outside.
    const float foot = s.Z(s.cabin.screenFoot) + 0.42f, head = s.Z(s.cabin.roofFront) + 0.2f;
    const float low = s.HalfWidth() * 0.8f, high = s.RoofHalfWidth(), top = s.y.roof - 0.06f;
    const Ring screen{
        {low, s.y.belt, foot}, {high, top, head}, {-high, top, head}, {-low, s.y.belt, foot}};
    // Faces backward, toward the driver. The outline already spans both sides of the car and must
    // not be mirrored.
    b.Use(Shiny(0x41648c)).Face(screen, {0, 0, 1});
    b.Use(kChrome).Pipe(screen, 0.04f, 0.04f, 4);
}

void LiftedChassis(const Job& job) {
    MeshBuilder& b = job.b;
    const CarShape& s = job.s;
    for (float axle : {s.axle.front, s.axle.back}) {
        const Vec3f hub(s.HalfTrack(), s.wheel.radius, s.Z(axle));
        // Multiplying x by -1 gives the opposite hub, so one beam makes the whole axle;
        // multiplying it by 0 below gives the middle.
        b.Use(kTrim).Beam(hub, hub * Vec3f(-1, 1, 1), 0.2f);
        b.Sphere(hub * Vec3f(0, 1, 1), 0.27f, 6);
        b.BothSides([&] {
            b.Use(Shiny(0xffc21a))
                .Beam({0.6f, hub.y, hub.z}, {0.45f, s.y.sill + 0.2f, hub.z}, 0.15f);
            // The arms of both axles run to z = 0, where the front and rear ones meet under the
            // floor.
            b.Use(kSteel).Beam({0.55f, hub.y, hub.z}, {0.55f, s.y.sill - 0.1f, 0}, 0.1f);
        });
    }
}

void SidePipes(const Job& job) {
    const CarShape& s = job.s;
    const float x = s.HalfWidth() + 0.05f, y = s.y.sill + 0.14f;
    // The pipes keep 0.12 clear of both wheel arches, so the axles must be far enough apart to
    // leave a stretch between them.
    const float front = s.Z(s.axle.front) + ArchRadius(s) + 0.12f;
    const float back = s.Z(s.axle.back) - ArchRadius(s) - 0.12f;
    job.b.Use(kChrome).BothSides([&] {
        job.b.Cylinder({x, y, front + 0.2f}, {x, y, back}, 0.11f, 6);
        // Each branch joins the main pipe 0.26 behind its own start. The first one meets it at
        // `front` + 0.26, just after the pipe begins at `front` + 0.2.
        for (float z : {front, front + 0.24f, front + 0.48f}) {
            job.b.Pipe(
                {{x - 0.15f, y + 0.6f, z}, {x + 0.02f, y + 0.45f, z + 0.06f}, {x, y, z + 0.26f}},
                0.055f, 0.055f, 4);
        }
    });
}

void Surfboard(const Job& job) {
    const CarShape& s = job.s;
    // The light bar takes its place on the roof.
    if (s.Has(kPoliceKit)) return;
    const Vec3f at(0.15f, s.y.roof + 0.17f, s.Z((s.cabin.roofFront + s.cabin.roofBack) / 2));
    job.b.Use(Shiny(0xffe9a8)).Ellipsoid(at, {0.36f, 0.06f, 1.55f}, 8);
    job.b.Use(Shiny(0xf2552c))
        .TaperedBox(at + Vec3f(0, 0.12f, 1.1f), {0.04f, 0.22f, 0.3f}, {1, 0.2f}, {0, 0.15f});
}

void ChromeBumpers(const Job& job) {
    const CarShape& s = job.s;
    job.b.Use(kChrome);
    for (float end : {s.Z(0) + 0.1f, s.Z(1) - 0.1f}) {
        job.Block({0, s.y.sill + 0.24f, end},
                  {s.width * (0.95f - 0.12f * s.roundness), 0.15f, 0.36f}, 0.05f);
    }
}

void Intakes(const Job& job) {
    const CarShape& s = job.s;
    const float z = s.Z(s.axle.back) - ArchRadius(s) - 0.14f, low = s.y.sill + 0.22f;
    // With the police kit the sides are left free for the livery.
    if (!s.Has(kPoliceKit)) {
        job.work.Decal(View::Side,
                       {Vec2(z - 0.75f, low + 0.2f),
                        {z - 0.08f, low},
                        {z, low + 0.55f},
                        {z - 0.75f, low + 0.34f}},
                       kCavity, 3);
    }
    const float slats = s.Z(s.cabin.roofBack) + 0.3f;
    for (float along : {0.f, 0.26f, 0.52f}) {
        job.work.Decal(View::Top, Area(0, slats + along, 0.55f, slats + along + 0.12f), kPaintwork,
                       2);
    }
    job.b.Use(kTrim).Box({0, s.y.sill, s.Z(0) + 0.25f}, {s.width * 0.84f, 0.05f, 0.6f});
}

void TailFins(const Job& job) {
    const CarShape& s = job.s;
    const Vec3f root = job.OnDeck(s.HalfWidth() * 0.83f, s.Z(1) - 0.95f);
    job.b.BothSides([&] {
        job.b.Use(kPaintwork)
            .TaperedBox(root + Vec3f(0, 0.06f, 0), {0.2f, 0.42f, 1.6f}, {0.3f, 0.12f},
                        {0.04f, 0.82f});
        // The fin is 1.6 long, so its rear end lies 0.8 behind the root, and the lamp starts
        // there. The tip ends 0.13 beyond the tail.
        job.b.Use(kTailLamp).Cone(root + Vec3f(0, 0.06f, 0.8f), root + Vec3f(0, 0.06f, 1.08f),
                                  0.08f, 6);
    });
}

void PoliceKit(const Job& job) {
    MeshBuilder& b = job.b;
    const CarShape& s = job.s;
    DrawLightBar(b, LightBarOf(s));
    BullBar(job);
    // Traffic gets only the light bar and the bull bar; the aerial and the small lamps are for the
    // player's car.
    if (!job.fine) return;
    const Vec3f aerial(0.62f, s.y.roof - 0.05f, s.Z(s.cabin.roofBack) - 0.15f);
    b.Use(kTrim).Tube(aerial, aerial + Vec3f(0, 0.55f, 0.18f), 0.02f, 0.01f, 3);
    for (const auto& [x, lens] : {std::pair(0.2f, kRedLens), {-0.2f, kBlueLens}}) {
        b.Use(lens).Box({x, glm::mix(s.y.sill, s.y.nose, 0.72f), s.Z(0) - 0.1f},
                        {0.24f, 0.11f, 0.08f});
        // A point on the slope of the rear window, 0.72 of the way from the roof to the foot of
        // the glass.
        const Vec2 shelf(0.42f, s.Z(glm::mix(s.cabin.roofBack, s.cabin.backFoot, 0.72f)));
        // The search can come back empty, and the lamp is then left out. One side is enough for
        // the height because the body is symmetrical; 0.2 * 2.1 gives the same 0.42 across, and
        // the sign picks the side.
        if (const std::optional<Vec3f> glass = job.work.Surface(View::Top, shelf)) {
            b.Box({x * 2.1f, glass->y, glass->z}, {0.36f, 0.09f, 0.08f});
        }
    }
}

// The order here is the order of drawing. The bull bar has no entry, as PoliceKit draws it. A flag
// without an entry, such as kLoadBed, adds nothing here and acts on the body's shell instead.
constexpr std::pair<Extra, void (*)(const Job&)> kDrawers[] = {
    {kWing, Wing},           {kDucktail, Ducktail},
    {kScoop, Scoop},         {kBlower, Blower},
    {kRoofRails, RoofRails}, {kSpareWheel, SpareWheel},
    {kRollBar, RollBar},     {kOpenTop, OpenTop},
    {kSidePipes, SidePipes}, {kLiftedChassis, LiftedChassis},
    {kSurfboard, Surfboard}, {kChromeBumpers, ChromeBumpers},
    {kIntakes, Intakes},     {kTailFins, TailFins},
    {kPoliceKit, PoliceKit},
};

}  // namespace

void DrawCarExtras(Coachwork& work, const CarShape& shape, Detail detail) {
    // Holds references only, so it must not outlive this call.
    const Job job{work, work.Builder(), shape, detail == Detail::Player};
    for (const auto& [extra, draw] : kDrawers) {
        if (shape.Has(extra)) draw(job);
    }
}

}  // namespace vandrell::art
