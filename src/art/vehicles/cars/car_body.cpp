/*
 * Shapes a car's body from the proportions in a CarShape. The lower body is a row of half sections
 * from nose to tail: Stations picks the places, Section draws the outline at each, and RoundEnds
 * bends the outlines near the ends. The cabin is a wall of posts raised through several levels,
 * standing on the height that DeckHeight gives, and closed by a roof unless the car is open.
 * CarBodyMesh runs these steps first, because the trim and extras are laid onto the finished
 * shells. Here z runs from the nose, which is negative, to the tail, and x = 0 is the middle.
 */
#include "art/vehicles/cars/car_body.h"

#include <algorithm>
#include <cmath>

#include "art/vehicles/parts/skin_sheet.h"

namespace vandrell::art {
namespace {

constexpr float kCrown = 0.06f;  ///< How far the middle of a panel stands above its edges.
constexpr float kHollowDepth = 0.3f;
constexpr float kHollowWall = 0.02f;

float Squared(float x) {
    return x * x;
}

float ToNearestAxle(const CarShape& s, float z) {
    return std::min(std::abs(z - s.Z(s.axle.front)), std::abs(z - s.Z(s.axle.back)));
}

/// The lower edge of the side: the sill, or the arch over a wheel.
float LowerEdge(const CarShape& s, float z) {
    // The arch is a circle around the hub. With a wheel radius of 0.33 the arch radius is 0.4, so
    // the edge is at 0.73 above the axle and at 0.65 when 0.24 away from it. At the arch's very
    // foot rounding can make `rise` slightly negative; the small tolerance keeps that station on
    // the arch instead of dropping it to the sill.
    const float rise = Squared(ArchRadius(s)) - Squared(ToNearestAxle(s, z));
    if (rise < -1e-4f) return s.y.sill;
    return std::max(s.y.sill, s.wheel.radius + std::sqrt(std::max(rise, 0.f)));
}

/// On a low car the wings swell above the bonnet to clear the wheels.
float WingHeight(const CarShape& s, float z) {
    // This is 0.11 above the top of the arch, so the opening never cuts through the wing. The
    // swelling fades with the square of the distance from the axle.
    const float overWheel = s.wheel.radius + ArchRadius(s) + 0.11f;
    return std::max(DeckHeight(s, z), overWheel - 0.42f * Squared(ToNearestAxle(s, z)));
}

/// The stretch of the deck that is sunk for a load bed or an open cockpit; empty for most cars.
Vec2 Hollow(const CarShape& s) {
    if (s.Has(kLoadBed)) return {s.Z(s.cabin.backFoot) + 0.08f, s.Z(1) - 0.24f};
    if (s.Has(kOpenTop)) return {s.Z(s.cabin.roofFront) - 0.1f, s.Z(s.cabin.roofBack)};
    // An empty stretch beyond the tail, which ends at half the length, so no station can fall
    // inside it.
    return {s.length, s.length};
}

bool InHollow(const CarShape& s, float z) {
    return z > Hollow(s).x && z < Hollow(s).y;
}

float HalfWidthAt(const CarShape& s, float z) {
    const float toEnd = std::abs(z) / (s.length / 2);
    // The seventh power keeps the sides nearly parallel until close to the ends. Halfway to an end
    // it has reached only 0.008 of the full narrowing, which is 5 to 16 percent for a roundness
    // from 0 to 1.
    return s.HalfWidth() * (1 - (0.05f + 0.11f * s.roundness) * std::pow(toEnd, 7.f));
}

/// The places along the car at which its section is drawn.
std::vector<float> Stations(const CarShape& s, Detail detail) {
    std::vector<float> stations{s.Z(0), s.Z(0) + 0.17f, s.Z(1) - 0.17f, s.Z(1)};
    const int archSteps = detail == Detail::Player ? 8 : 4;
    const float arch = ArchRadius(s), front = s.Z(s.axle.front), back = s.Z(s.axle.back);
    for (float axle : {front, back}) {
        for (int i = 0; i <= archSteps; ++i) {
            // Equal angles crowd the stations toward the feet of the arch, where its edge is
            // steepest.
            stations.push_back(axle - arch * std::cos(glm::radians(180.f * i / archSteps)));
        }
        stations.insert(stations.end(), {axle - arch - 0.03f, axle + arch + 0.03f});
    }
    const int doorSteps = detail == Detail::Player ? 4 : 2;
    for (int i = 1; i < doorSteps; ++i) {
        stations.push_back(glm::mix(front + arch, back - arch, static_cast<float>(i) / doorSteps));
    }
    if (const Vec2 hollow = Hollow(s); hollow.x < hollow.y) {
        // The sunk stretch excludes its own limits, so the outer station of each pair keeps the
        // deck's height and the inner one drops, which makes a wall 0.02 thick.
        stations.insert(stations.end(),
                        {hollow.x, hollow.x + kHollowWall, hollow.y - kHollowWall, hollow.y});
    }
    // The places were gathered by purpose, not by position, and the shell joins neighbouring rows.
    std::ranges::sort(stations);
    return stations;
}

/// Half a section, from under the floor round the side to the middle of the deck.
Ring Section(const CarShape& s, float z, Detail detail) {
    const float half = HalfWidthAt(s, z), edge = LowerEdge(s, z);
    const float deck = DeckHeight(s, z), wing = WingHeight(s, z);
    const float shoulder = wing - 0.06f - 0.04f * s.roundness;
    const auto side = [&](float share) {
        // Over a wheel the lower points are pushed up to the arch. The upper limit is raised to
        // the edge where needed, because std::clamp must not get a lower limit above its upper
        // one.
        const float y = std::clamp(glm::mix(s.y.sill, wing, share), edge, std::max(edge, shoulder));
        const float fromWaist = (y - s.y.sill) / (wing - s.y.sill) - 0.55f;
        return Vec3f(half * (1 - (0.12f + 0.12f * s.roundness) * Squared(fromWaist)), y, z);
    };

    Ring ring{{half * 0.5f, edge, z}, side(0)};
    if (detail == Detail::Player) ring.push_back(side(0.25f));
    ring.insert(ring.end(), {side(0.58f), side(1), {half * (0.9f - 0.07f * s.roundness), wing, z}});
    // Both branches add two points. All rings of a car must have the same number, as the shell
    // joins them point by point.
    if (InHollow(s, z)) {
        ring.insert(ring.end(),
                    {{half * 0.8f, deck - kHollowDepth, z}, {0, deck - kHollowDepth, z}});
    } else {
        ring.insert(ring.end(), {{half * 0.5f, deck + kCrown * 0.75f, z}, {0, deck + kCrown, z}});
    }
    return ring;
}

/// Rounds the nose and the tail off, seen from above and from the side.
void RoundEnds(const CarShape& s, Ring& ring) {
    const float z = ring.back().z, top = ring.back().y;
    const float overhang =
        s.length * (z < 0 ? s.axle.front : 1 - s.axle.back) - ArchRadius(s) - 0.03f;
    // The weight is 1 at the very end and falls to 0 just outside the wheel arch, so arches and
    // doors stay unbent. The overhang must be positive, which means the axle has to sit further
    // from the end than the arch radius plus 0.03.
    const float weight = std::max(0.f, 1 - (s.length / 2 - std::abs(z)) / overhang);
    for (Vec3f& p : ring) {
        const float height = (p.y - s.y.sill) / (top - s.y.sill);
        const float bow = (0.3f + 0.3f * s.roundness) * Squared(p.x / s.HalfWidth());
        const float lean = (0.5f + 0.7f * s.roundness) * Squared(height - 0.4f);
        // Moves the point toward the car's middle. At the end of a car with roundness 0 and an
        // overhang of 0.6, a point at full half width and 0.4 of the height moves by 0.5 * 0.3 =
        // 0.15.
        p.z -= std::copysign(weight * std::min(overhang, 0.5f) * std::min(bow + lean, 0.92f), z);
    }
}

void DrawLowerBody(Coachwork& work, const CarShape& s, Detail detail) {
    std::vector<Ring> rows;
    for (float z : Stations(s, detail)) rows.push_back(Section(s, z, detail));
    // The two ends close in to the middle.
    const auto narrowed = [](Ring ring, float share) {
        for (Vec3f& p : ring) p.x *= share;
        return ring;
    };
    const Ring nose = rows.front(), tail = rows.back();
    rows.insert(rows.begin(), {narrowed(nose, 0), narrowed(nose, 0.62f)});
    rows.insert(rows.end(), {narrowed(tail, 0.62f), narrowed(tail, 0)});

    std::vector<bool> sunk;
    for (Ring& row : rows) {
        // Has to be read before RoundEnds, which changes the z that it is judged by.
        sunk.push_back(InHollow(s, row.back().z));
        RoundEnds(s, row);
    }
    // Counts back from the middle of the deck: with 8 points, cells 5 and 6 make up the deck from
    // the wing inward. A cell is trimmed if either of its rows is sunk, so the hollow's end walls
    // are included.
    const int deckCell = static_cast<int>(nose.size()) - 3;
    work.Shell(
        rows,
        [&](int row, int point) {
            if (point == 0) return kCavity;
            return point >= deckCell && (sunk[row] || sunk[row + 1]) ? kTrim : kPaintwork;
        },
        50);

    const float low = s.y.sill - 0.04f, high = s.wheel.radius + ArchRadius(s);
    const float span = s.length * (s.axle.back - s.axle.front) + 2 * ArchRadius(s);
    const float top = std::min(high, DeckHeight(s, s.Z(s.axle.front) - ArchRadius(s))) - 0.1f;
    // A dark block behind the arches, so that one can't look through the car past its wheels. It
    // stays 0.1 below the bonnet.
    work.Builder().Use(kCavity).Box({0, (low + top) / 2, s.Z((s.axle.front + s.axle.back) / 2)},
                                    {s.width * 0.6f, top - low, span});
}

/// A line up the cabin's wall, and what fills the wall from it to the next line.
struct Post {
    Vec2 foot, head;  ///< (x, z)
    Paint next;
};

// Lists the posts from the middle of the windscreen round one side to the middle of the rear
// window. An open car stops behind the windscreen pillar, so only the screen is left.
std::vector<Post> CabinPosts(const CarShape& s) {
    const float low = s.HalfWidth() * (0.88f - 0.07f * s.roundness), high = s.RoofHalfWidth();
    const Vec2 front(s.Z(s.cabin.screenFoot), s.Z(s.cabin.roofFront));
    const Vec2 back(s.Z(s.cabin.backFoot), s.Z(s.cabin.roofBack));
    const float bow = 0.12f + 0.2f * s.roundness, backBow = bow * 0.6f;
    const auto post = [&](float across, Vec2 z, const Paint& next) {
        const float narrowing = HalfWidthAt(s, z.x) / s.HalfWidth();
        return Post{{low * across * narrowing, z.x}, {high * across, z.y}, next};
    };
    const Vec2 curve(1, 0.5f);
    std::vector<Post> posts{post(0, front, kGlass), post(0.55f, front + curve * bow * 0.3f, kGlass),
                            post(0.92f, front + curve * bow, kPaintwork)};
    const Vec2 first = front + curve * bow + 0.13f;
    if (s.Has(kOpenTop)) {
        posts.push_back(post(1, first, kPaintwork));
        return posts;
    }

    posts.push_back(post(1, first, kGlass));
    const Vec2 corner = back - curve * backBow;
    // The rear pillar grows at its foot with the slope of the window: a foot 0.5 behind the roof's
    // edge gives 0.42, and one 1.2 behind would give 0.7 but is held at 0.6.
    const Vec2 last = corner - Vec2(std::min(0.22f + (back.x - back.y) * 0.4f, 0.6f), 0.2f);
    for (int i = 1; i < s.sideWindows; ++i) {
        const float z =
            glm::mix(first.y - 0.25f, last.y + 0.1f, static_cast<float>(i) / s.sideWindows);
        const bool blank = s.Has(kPanelVan);
        posts.push_back(post(1.01f, Vec2(z - 0.06f), blank ? kPaintwork : kTrim));
        posts.push_back(post(1.01f, Vec2(z + 0.06f), blank ? kPaintwork : kGlass));
    }
    posts.insert(posts.end(),
                 {post(1, last, kPaintwork), post(0.97f, corner - 0.05f, kPaintwork),
                  post(0.83f, corner + 0.03f, kGlass),
                  post(0.5f, back - curve * backBow * 0.3f, kGlass), post(0, back, kGlass)});
    return posts;
}

void DrawCabin(Coachwork& work, const CarShape& s, Detail detail) {
    const std::vector<Post> posts = CabinPosts(s);
    std::vector<float> levels{0, 0.17f, 0.9f};
    if (detail == Detail::Player) levels.insert(levels.begin() + 2, 0.55f);
    // Leaves a painted strip below and above the glass. Traffic has three levels at this point and
    // so one row of glass; a player's car has four and gets two.
    const int glassRows = static_cast<int>(levels.size()) - 2;
    levels.push_back(1);

    std::vector<Ring> rows;
    for (float level : levels) {
        // The wall leans in faster toward the top, which gives the glass its curve.
        const float lean = glm::mix(level, Squared(level), 0.2f + 0.3f * s.roundness);
        Ring& row = rows.emplace_back();
        for (const Post& post : posts) {
            const Vec2 at = glm::mix(post.foot, post.head, lean);
            // Sinks the foot slightly into the deck to leave no gap.
            const float foot = DeckHeight(s, post.foot.y) - 0.02f;
            row.emplace_back(at.x, glm::mix(foot, s.y.roof - kCrown, level), at.y);
        }
    }
    if (!s.Has(kOpenTop)) {
        // A copy, since adding rows can move the originals. Both roof rows start from it, and the
        // last one reaches exactly the roof height.
        const Ring eaves = rows.back();
        const float middle = s.Z((s.cabin.roofFront + s.cabin.roofBack) / 2);
        for (const Vec2 step : {Vec2(0.78f, kCrown * 0.75f), Vec2(0, kCrown)}) {
            Ring& row = rows.emplace_back(eaves);
            for (Vec3f& p : row) p = {p.x * step.x, p.y + step.y, glm::mix(middle, p.z, 0.84f)};
        }
    }
    const auto paintOf = [&](int row, int point) {
        return row >= 1 && row <= glassRows ? posts[point].next : kPaintwork;
    };
    work.Shell(rows, paintOf, 50);
}

}  // namespace

float DeckHeight(const CarShape& s, float z) {
    // Both curves equal the belt height here, so they meet without a step. The high powers hold
    // the drop back: halfway to the nose only 0.14 of it is done.
    const float cowl = s.Z(s.cabin.screenFoot) + 0.3f;
    if (z < cowl) {
        const float toNose = (cowl - z) / (cowl - s.Z(0));
        return glm::mix(s.y.belt, s.y.nose,
                        0.55f * toNose * toNose + 0.45f * std::pow(toNose, 8.f));
    }
    const float toTail = (z - cowl) / (s.Z(1) - cowl);
    return glm::mix(s.y.belt, s.y.tail, std::pow(toTail, 3.f)) - 0.05f * std::pow(toTail, 30.f);
}

float ArchRadius(const CarShape& s) {
    return s.wheel.radius + 0.07f;
}

LightBar LightBarOf(const CarShape& s) {
    const float z = s.Z(s.cabin.roofFront) + 0.32f;
    return {{0, s.y.roof + 0.13f, z}, {s.RoofHalfWidth() - 0.12f, 0.17f, 0.34f}};
}

Vec3f ExhaustOf(const CarShape& s) {
    return {s.HalfWidth() * 0.58f, s.y.sill + 0.09f, s.Z(1) + 0.02f};
}

MeshRef CarBodyMesh(const std::string& key, const CarShape& s, Detail detail) {
    const float belt = std::max(s.y.belt, s.y.tail);
    const SkinFit fit{
        s.HalfWidth(),
        s.Z(0),
        s.Z(1),
        s.y.sill,
        belt,
        {s.HalfWidth() * 0.86f, s.Z(s.cabin.screenFoot), s.Z(s.cabin.backFoot), belt + 0.1f},
        {s.RoofHalfWidth(), s.Z(s.cabin.roofFront), s.Z(s.cabin.roofBack)}};
    return SkinnedMesh(key, fit, [&](MeshBuilder& b) {
        Coachwork work(b, detail == Detail::Player ? 0.22f : 0.42f);
        DrawLowerBody(work, s, detail);
        DrawCabin(work, s, detail);
        work.TintGlass(s.y.belt, s.y.roof);
        DrawCarTrim(work, s, detail);
        DrawCarExtras(work, s, detail);
    });
}

}  // namespace vandrell::art
