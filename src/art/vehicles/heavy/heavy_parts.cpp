/*
 * Holds what trucks and buses have in common: painting the skin, assembling the finished model,
 * and the parts that their draw functions call on. BuildHeavy sets up the builder, lets the kind's
 * own `draw` fill it, then tints the glass and fits the body, skins, exhausts and box. Wheels are
 * drawn into the same mesh as the body, so they are no separate objects. The part functions share
 * kHeavyHalfWidth, which keeps wheels, bumpers and mirrors in line with the body.
 */
#include "art/vehicles/heavy/heavy_parts.h"

#include <fmt/format.h>

#include "art/vehicles/parts/fittings.h"
#include "art/vehicles/parts/wheels.h"

namespace vandrell::art {
namespace {

constexpr WheelStyle kHeavyWheel{0.62f, 0.62f, 4, 0.6f};

TextureRef HeavySkin(const HeavyKind& kind, bool smashed) {
    // The name and the damage are the whole key, so no two kinds may share a name. The smashed
    // skin is painted at half the size of the whole one.
    return CachedTexture(fmt::format("{} skin {}", kind.name, smashed), [&] {
        const Livery& livery = kind.livery;
        SkinSheet sheet(Rgb(livery.body));
        for (Panel panel : {Panel::Sides, Panel::Rear, Panel::Front}) {
            sheet.Block(panel, 0, 0.66f, 1, 0.8f, Rgb(livery.stripe));
            sheet.Block(panel, 0, 0.85f, 1, 0.9f, Rgb(livery.stripe));
        }
        sheet.Fill(Panel::Roof, Rgb(livery.panels));
        if (livery.word) {
            sheet.Text(Panel::Sides, livery.word, {kind.lettering, 0.36f}, {0.42f, 0.56f},
                       Rgb(livery.ink));
            sheet.Text(Panel::Rear, livery.word, {0.5f, 0.38f}, {0.62f, 0.4f}, Rgb(livery.ink));
        }
        if (smashed) sheet.Smash();
        return sheet.Finish(smashed ? 128 : 256);
    });
}

}  // namespace

HeavyModel BuildHeavy(Object& vehicle, const HeavyKind& kind) {
    const float half = kind.length / 2;
    const SkinFit fit{
        kHeavyHalfWidth, -half,       half,
        kind.band.x,     kind.band.y, {kHeavyHalfWidth, -half, half, kind.height - 0.15f}};
    const MeshRef mesh = SkinnedMesh(kind.name, fit, [&](MeshBuilder& b) {
        Coachwork work(b, 1.3f);
        kind.draw(work);
        // Comes after `draw`, because the glass has to be there before it can be tinted.
        work.TintGlass(1.8f, 3.2f);
    });
    constexpr double kClearance = 0.3;
    HeavyModel model;
    FitBody(vehicle, model, mesh, HeavySkin(kind, false));
    // Made along with the whole skin, so it is at hand in the model when the vehicle is wrecked.
    model.smashedSkin = HeavySkin(kind, true);
    model.exhausts = MirroredPair({0.9, 0.55, half});
    // The box leaves the lowest 0.3 free. The coach, 3.8 high, gets a box 3.5 high centred at
    // 2.05, which spans 0.3 to 3.8.
    model.box = {{0, (kind.height + kClearance) / 2, 0},
                 {2 * kHeavyHalfWidth, kind.height - kClearance, kind.length}};
    return model;
}

std::vector<Section> LongBox(float front, float back, float bottom, float top, float halfWidth) {
    constexpr float kSoft = 0.1f, kLongestCell = 1.9f;
    // Rounding down and adding one keeps each cell shorter than 1.9. A bus 10.2 long gives 5.37,
    // so 6 cells of about 1.67, and with the two ends 9 sections in all.
    const int cells = 1 + static_cast<int>((back - front) / kLongestCell);
    // The first and last sections are 0.1 lower and 0.1 narrower on each side, which softens the
    // edges of the box's ends.
    std::vector<Section> sections{{front, halfWidth - kSoft, bottom, top - kSoft}};
    for (int i = 0; i <= cells; ++i) {
        // Without the cast this would be a whole-number division, and every section but the last
        // would land at the front.
        const float z = glm::mix(front + kSoft, back - kSoft, static_cast<float>(i) / cells);
        sections.push_back({z, halfWidth, bottom, top});
    }
    sections.push_back({back, halfWidth - kSoft, bottom, top - kSoft});
    return sections;
}

void DrawAxles(MeshBuilder& b, std::initializer_list<float> places) {
    // Places the wheel so that its outer face stands 0.05 beyond the bodywork, whatever its width.
    const float x = kHeavyHalfWidth + 0.05f - kHeavyWheel.width / 2;
    b.BothSides([&] {
        for (float z : places) DrawPlainWheel(b, {x, kHeavyWheel.radius, z}, kHeavyWheel);
    });
}

void DrawHeavyTail(MeshBuilder& b, float z) {
    // Reaches back exactly to `z`; the plate and the lamps sit 0.02 behind that so as not to share
    // its face.
    b.Use(kTrim).Box({0, 0.82f, z - 0.15f}, {2 * kHeavyHalfWidth, 0.4f, 0.3f});
    b.Use(Matt(0xe9e6d4)).Panel({0, 0.82f, z + 0.02f}, {0.55f, 0.22f});
    b.BothSides([&] {
        b.Use(kTailLamp).Panel({1.1f, 0.84f, z + 0.02f}, {0.48f, 0.24f});
        b.Use(kAmberLamp).Panel({0.7f, 0.84f, z + 0.02f}, {0.22f, 0.24f});
        b.Use(kRubber).Panel({1.1f, 0.42f, z - 0.25f}, {0.62f, 0.46f});
    });
}

void DrawHeavyNose(MeshBuilder& b, float z, float halfWidth) {
    b.Use(kSteel).Box({0, 0.66f, z + 0.1f}, {2 * kHeavyHalfWidth, 0.34f, 0.36f});
    // Panels face +z, as the tail's do, so a half turn is needed to point these forwards. Inside
    // it, a larger z lies further out from the nose, which is why the bars at 0.02 show in front
    // of the grille.
    const auto facingForward = b.Push({0, 0, z - 0.03f}, 180);
    b.Use(kCavity).Panel({0, 1.25f, 0}, {halfWidth, 0.62f});
    for (float y : {1.08f, 1.25f, 1.42f}) b.Use(kChrome).Panel({0, y, 0.02f}, {halfWidth, 0.06f});
    b.BothSides([&] { b.Use(kHeadlamp).Panel({halfWidth * 0.72f, 1.12f, 0}, {0.34f, 0.26f}); });
}

void DrawTallMirrors(MeshBuilder& b, float y, float z) {
    b.Use(kTrim).BothSides([&] { b.Box({kHeavyHalfWidth + 0.08f, y, z}, {0.3f, 0.5f, 0.1f}); });
}

}  // namespace vandrell::art
