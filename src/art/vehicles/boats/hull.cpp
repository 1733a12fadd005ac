/*
 * Shapes the parts that boats share: hull, deckhouse, windscreen, outboard, bow rail and rings,
 * and fits a finished mesh to a boat object. A hull is a skin stretched over cross-sections, each
 * worked out from its share of the length, 0 at the bow and 1 at the stern. Heights count from the
 * waterline at y = 0, and the bow points to -z. The strakes that choose the paint follow the order
 * of the points in HullSection, so the two must change together.
 */
#include "art/vehicles/boats/hull.h"

#include <algorithm>
#include <cmath>

#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {
namespace {

constexpr float kDraught = 0.4f;
// The length, as a share of the hull's, over which the deck drops to the well's floor; small
// enough to look like an upright wall.
constexpr float kWellWall = 0.004f;

/// The cells of half a section, from the keel to the middle of the deck.
enum Strake { kBottom, kBootTop, kTopside, kRubRail, kRailTop, kSideDeck, kDeck, kDeckMiddle };

// Both ends are excluded, so the section exactly at the well's edge still has a full-height deck
// and the next one, kWellWall further in, is sunk.
bool InWell(const Hull& hull, float share) {
    return share > hull.well.x && share < hull.well.y;
}

Ring HullSection(const Hull& hull, float share) {
    const float half = hull.HalfBeamAt(share), top = hull.GunwaleAt(share);
    const float forward = std::max(0.f, 1 - share / hull.entry);
    // Narrows the waterline towards a pointed bow, from 0.88 of the half beam to 0.63. A bow as
    // wide as the beam keeps 0.88 all the way.
    const float flare = 0.88f - 0.25f * forward * (1 - hull.bowWidth);
    const bool sunk = InWell(hull, share);
    const float deck = sunk ? hull.FloorHeight() : top + 0.09f * half;
    const float crown = sunk ? 0 : 0.04f * half;
    // Nine points from the keel up and over to the middle of the deck, bounding the eight strakes.
    // In the well the eighth point moves out to 0.78, almost under the seventh at 0.8, which makes
    // the side wall steep.
    Ring ring{{0, -kDraught, 0},
              {half * flare * 0.96f, -0.05f, 0},
              {half * flare, 0.14f, 0},
              {half * 0.98f, top - 0.13f, 0},
              {half * 1.03f, top - 0.06f, 0},
              {half * 0.97f, top, 0},
              {half * 0.8f, top + 0.03f * half, 0},
              {half * (sunk ? 0.78f : 0.42f), deck, 0},
              {0, deck + crown, 0}};
    // The stem leans out over the water.
    for (Vec3f& p : ring) {
        // Points below the gunwale slide aft by up to 0.8 of their depth under it, fading to
        // nothing where the entry ends.
        p.z = hull.Z(share) + forward * forward * std::max(0.f, top - p.y) * 0.8f;
    }
    return ring;
}

}  // namespace

float Hull::HalfBeamAt(float share) const {
    const float forward = std::max(0.f, 1 - share / entry);
    const float aft = std::max(0.f, share - 0.6f);
    // At the bow this is `bowWidth` of the half beam. Past 0.6 of the length the hull draws in
    // again, to 93.6% at the stern.
    return beam / 2 * (glm::mix(bowWidth, 1.f, 1 - std::pow(forward, 2.3f)) - 0.4f * aft * aft);
}

float Hull::GunwaleAt(float share) const {
    // The square keeps the rise near the bow: halfway along, the gunwale has gained a quarter of
    // the difference.
    return glm::mix(sternHeight, bowHeight, std::pow(1 - share, 2.f));
}

void DrawHull(Coachwork& work, const Hull& hull, int stations) {
    std::vector<float> shares{hull.well.x, hull.well.x + kWellWall, hull.well.y - kWellWall,
                              hull.well.y};
    for (int i = 0; i <= stations; ++i)
        shares.push_back(std::pow(static_cast<float>(i) / stations, 1.7f));
    std::ranges::sort(shares);

    std::vector<Ring> rows;
    for (float share : shares) rows.push_back(HullSection(hull, share));
    // Flattens a copy of an end section onto the centre line, which closes the bow and the stern.
    const auto closed = [](Ring ring) {
        for (Vec3f& p : ring) p.x = 0;
        return ring;
    };
    rows.insert(rows.begin(), closed(rows.front()));
    rows.push_back(closed(rows.back()));
    // The closing rows need shares too, because the paint is chosen by looking up a row's share
    // and the next one.
    shares.insert(shares.begin(), 0);
    shares.push_back(1);

    work.Shell(rows, [&](int row, int strake) {
        // Both edges must be in the well, so its end walls get the deck's paint and not the
        // floor's.
        const bool floor = InWell(hull, shares[row]) && InWell(hull, shares[row + 1]);
        const bool foredeck = shares[row + 1] <= hull.well.x;
        switch (strake) {
            case kBottom: return kTrim;
            case kBootTop: return kWhite;
            case kTopside: return kGelcoat;
            case kRubRail:
            case kRailTop: return hull.rail;
            case kDeckMiddle: return floor ? hull.floor : foredeck ? kGelcoat : hull.deck;
            default: return hull.deck;
        }
    });
}

void DrawDeckhouse(MeshBuilder& b, const Deckhouse& house) {
    // The windows run from the ledge to the eaves: a top of 2.5 gives 1.78 and 2.38. In a low
    // house the ledge stops at the floor. The top must be more than 0.12 above the floor, or the
    // division below breaks down.
    const float ledge = std::max(house.floor, house.top - 0.72f), eaves = house.top - 0.12f;
    // Half an outline, from the middle of the front round to the middle of the back. Walls are
    // upright below the ledge, then lean inwards while the front rakes back. A negative inset
    // pushes the line outwards, which gives the roof its overhang.
    const auto outline = [&](float y, float inset) {
        const float up = std::max(0.f, (y - ledge) / (eaves - ledge));
        const float x = house.halfWidth - inset - 0.08f * up;
        const float front = house.front + inset + house.rake * up, back = house.back - inset;
        const float middle = (front + back) / 2;
        return Ring{{0, y, front},          {x * 0.82f, y, front + 0.08f},
                    {x, y, front + 0.2f},   {x, y, middle - 0.05f},
                    {x, y, middle + 0.05f}, {x, y, back - 0.2f},
                    {x * 0.72f, y, back},   {0, y, back}};
    };
    Ring ridge = outline(eaves, 0.2f);
    for (Vec3f& p : ridge) p = {0, house.top + 0.04f, p.z};
    Ring roofEdge = outline(eaves, -0.08f);
    for (Vec3f& p : roofEdge) p.y = house.top - 0.03f;

    const std::vector rows{outline(house.floor, 0), outline(ledge, 0), outline(eaves, 0),
                           outline(eaves, -0.1f),   roofEdge,          ridge};
    Coachwork(b, 1).Shell(
        rows,
        [](int row, int point) {
            // Even cells of the window row are glass; the odd ones are the corners and the 0.1
            // wide pillar amidships.
            if (row == 1 && point % 2 == 0) return Shiny(0x27456b, 0.9f);
            return row >= 3 ? kGelcoat : kWhite;
        },
        25);
}

void DrawWindscreen(MeshBuilder& b, Vec3f foot, float halfWidth) {
    const auto placed = b.Push(foot);
    const Ring low{{0, 0, -0.35f}, {halfWidth * 0.75f, -0.05f, -0.15f}, {halfWidth, -0.1f, 0.9f}};
    const Ring high{{0, 0.5f, 0.12f}, {halfWidth * 0.68f, 0.46f, 0.25f}, {halfWidth, 0.1f, 0.95f}};
    b.BothSides([&] {
        for (int i : {0, 1}) {
            const Ring pane{low[i], low[i + 1], high[i + 1], high[i]};
            // Each pane is drawn facing both ways, so the glass also shows from inside the
            // cockpit.
            for (float way : {1.f, -1.f})
                b.Use(Shiny(0x35608f, 0.9f)).Face(pane, Vec3f(0.6f, 0, -1) * way);
        }
        b.Use(kChrome).Pipe(high, 0.035f, 0.035f, 3);
    });
}

void DrawOutboard(MeshBuilder& b, Vec3f at) {
    b.Use(Shiny(0x22252c)).BevelledBox(at + Vec3f(0, 0.12f, 0.22f), {0.44f, 0.5f, 0.66f}, 0.11f);
    b.Use(kChrome).Box(at + Vec3f(0, 0.08f, 0.22f), {0.46f, 0.06f, 0.68f});
    // The leg's lower end is at -0.3 whatever the mounting height, and its upper end, at.y - 0.1,
    // is just inside the cowl, whose underside is at at.y - 0.13.
    b.Use(kSteel).Box({at.x, at.y / 2 - 0.2f, at.z + 0.25f}, {0.14f, at.y + 0.2f, 0.3f});
}

void DrawBowRail(MeshBuilder& b, const Hull& hull) {
    constexpr float kHeight = 0.36f;
    b.Use(kChrome).BothSides([&] {
        Ring rail;
        for (float share : {0.005f, 0.08f, 0.19f, 0.32f, 0.42f}) {
            const Vec3f foot(hull.HalfBeamAt(share) * 0.9f, hull.GunwaleAt(share), hull.Z(share));
            // The last point has no post and no height, so the rail slopes down to meet the
            // gunwale. The 0.4 must stay between the last two shares.
            const bool last = share > 0.4f;
            rail.push_back(foot + Vec3f(0, last ? 0 : kHeight, 0));
            if (!last) b.Tube(foot, rail.back(), 0.025f, 0.025f, 3, Shading::Smooth, false);
        }
        b.Pipe(rail, 0.03f, 0.03f, 3);
    });
}

void DrawRing(MeshBuilder& b, Vec3f center, float radius, const Paint& paint) {
    const auto placed = b.Push(center);
    b.Turn(90, {1, 0, 0});
    b.Use(paint).Lathe(
        {{radius, -radius * 0.2f}, {radius * 0.8f, radius * 0.35f}, {radius * 0.5f, 0}}, 7);
}

BoatModel FitBoat(Object& boat, const Hull& hull, float top, MeshRef mesh, TextureRef skin) {
    BoatModel model;
    FitBody(boat, model, std::move(mesh), std::move(skin));
    // Where the leaning stem meets the water: at the bow, HullSection moves a point at y = 0 aft
    // by 0.8 of the bow's height.
    model.bow = {0, 0, hull.Z(0) + hull.bowHeight * 0.8};
    model.stern = {0, 0, hull.Z(1)};
    model.exhausts = MirroredPair({hull.beam * 0.34, hull.sternHeight * 0.6, hull.Z(1) + 0.45});
    // Spans from the keel to `top`: for a top of 2 the centre is at 0.8 and the height is 2.4.
    model.box = {{0, (top - kDraught) / 2, 0}, {hull.beam, top + kDraught, hull.length}};
    return model;
}

}  // namespace vandrell::art
