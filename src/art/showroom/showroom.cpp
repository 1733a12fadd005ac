/*
 * Builds the stage for a vehicle on show: a round deck, the square around it, a skyline at dusk
 * and pools of coloured light. The deck is a lit mesh; the rest goes through AddUnlit, where light
 * is painted into vertex colours and neither lamps nor fog change it. ShadedDisc draws what lies
 * level and Fade what stands upright, and both blend between the colours of their edges. Surfaces
 * that share a plane are set slightly apart, so the small height offsets matter.
 */
#include "art/showroom/showroom.h"

#include <cmath>

#include "art/kit/store.h"
#include "platform/base/random.h"

namespace vandrell::art {
namespace {

constexpr Color kBlue = Rgb(0x2b86ff);
constexpr Color kRed = Rgb(0xff3b47);
// The square's ground, below the top of the deck at 0. The deck's skirt starts here, and what lies
// on the square is stacked from it in steps of 0.01 or more.
constexpr float kFloor = -0.32f;
constexpr float kParapetZ = 15;
constexpr int kSides = 64;

struct Band {
    float radius;
    Color color;
};

/// A level disc whose colour runs smoothly from band to band.
void ShadedDisc(MeshBuilder& b, Vec3f center, const std::vector<Band>& bands, int sides = kSides) {
    const auto first = static_cast<std::uint32_t>(b.Vertices().size());
    for (const Band& band : bands) {
        // Sets just the colour, so the other paint values stay as the caller's last Use left them.
        b.paint.color = band.color;
        // One vertex more than there are sides: the last repeats the first, to close the circle.
        for (int i = 0; i <= sides; ++i) {
            const float angle = static_cast<float>(2 * kPi * i / sides);
            b.AddVertex(center + band.radius * Vec3f(std::sin(angle), 0, std::cos(angle)), kAxisY);
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t at = 0; at < row * (bands.size() - 1); ++at) {
        // The last vertex of a row has no neighbour after it. With 64 sides a row has 65 vertices,
        // so 64 is skipped and 63 joins to it.
        if (at % row == row - 1) continue;
        b.AddTriangle(first + at, first + at + row, first + at + row + 1);
        b.AddTriangle(first + at, first + at + row + 1, first + at + 1);
    }
}

void FlatRing(MeshBuilder& b, float inner, float outer, float y, Color color) {
    ShadedDisc(b, {0, y, 0}, {{inner, color}, {outer, color}});
}

/// An upright face toward the camera that fades from its foot to its top.
void Fade(MeshBuilder& b, Vec3f foot, float footWidth, Vec3f top, float topWidth, Color low,
          Color high) {
    const Vec3f normal{0, 0, -1}, half{0.5f, 0, 0};
    b.paint.color = low;
    const auto left = b.AddVertex(foot - half * footWidth, normal);
    const auto right = b.AddVertex(foot + half * footWidth, normal);
    b.paint.color = high;
    const auto topLeft = b.AddVertex(top - half * topWidth, normal);
    const auto topRight = b.AddVertex(top + half * topWidth, normal);
    b.AddTriangle(left, topLeft, topRight);
    b.AddTriangle(left, topRight, right);
}

void DeckBody(MeshBuilder& b, Deck deck) {
    b.Use(Rgb(0x1b2547), 0, 0.3f)
        .Lathe({{kDeckRadius + 0.3f, kFloor},
                {kDeckRadius + 0.3f, -0.14f},
                {kDeckRadius + 0.12f, 0.02f},
                {kDeckRadius, 0.02f}},
               kSides);
    if (deck == Deck::Water) {
        // ShadedDisc replaces the colour given here; this call is for the other two values.
        b.Use(Color{}, 0.25f, 0.3f);
        ShadedDisc(b, Vec3f(0),
                   {{0, Rgb(0x35c4ee)}, {2.2f, Rgb(0x1a92d8)}, {kDeckRadius, Rgb(0x0c4fa8)}});
        for (const float radius : {2.3f, 2.75f, 3.1f}) {
            FlatRing(b, radius, radius + 0.035f, 0.01f, Rgb(0x7fd8ff));
        }
    } else {
        b.Use(Color{});
        ShadedDisc(b, Vec3f(0),
                   {{0, Rgb(0x8f9dc4)}, {2.2f, Rgb(0x64739f)}, {kDeckRadius, Rgb(0x323e69)}});
        FlatRing(b, 3.08f, 3.11f, 0.01f, Rgb(0x8797c8));
    }
    b.Use(Color{}, 1);
    // Lies over the lip of the lathe, which ends at 0.02, and covers the seam between it and the
    // disc.
    FlatRing(b, kDeckRadius - 0.06f, kDeckRadius + 0.02f, 0.03f, Rgb(0xd6ecff));

    constexpr int kLamps = 28;
    for (int i = 0; i < kLamps; ++i) {
        // The half step keeps lamps off 0 and 180 degrees, where the colours meet: the 14th is at
        // 173.6 and the 15th at 186.4, so each colour gets 14.
        const float yaw = 360.f * (static_cast<float>(i) + 0.5f) / kLamps;
        auto turned = b.Push(Vec3f(0), yaw);
        b.Use(yaw < 180 ? kRed : kBlue, 1)
            .Box({0, -0.22f, kDeckRadius + 0.3f}, {0.58f, 0.08f, 0.04f});
    }
}

void Square(MeshBuilder& b) {
    b.Use(Rgb(0x0a112b))
        .Face({{-60, kFloor, -20},
               {60, kFloor, -20},
               {60, kFloor, kParapetZ},
               {-60, kFloor, kParapetZ}},
              kAxisY);
    // Starts inside the deck's skirt, so no gap shows at its foot, and ends in the very colour of
    // the ground, so its outer edge cannot be seen.
    ShadedDisc(b, {0, kFloor + 0.01f, 0},
               {{kDeckRadius, Rgb(0x24397d)}, {6, Rgb(0x152353)}, {13, Rgb(0x0a112b)}}, 40);
    FlatRing(b, 5.2f, 5.24f, kFloor + 0.02f, Rgb(0x33529f));
    FlatRing(b, 7.6f, 7.65f, kFloor + 0.02f, Rgb(0x1f3470));
    b.Use(Rgb(0x0d1738)).Box({0, kFloor + 0.3f, kParapetZ}, {120, 0.6f, 0.4f});
    // Lamps stand at odd x from -31 to 31, so none falls on the middle, where blue gives way to
    // red. Their fronts are just proud of the parapet's face at kParapetZ - 0.2.
    for (int i = -16; i < 16; ++i) {
        b.Use(i < 0 ? kBlue : kRed)
            .Box({static_cast<float>(i) * 2 + 1, kFloor + 0.45f, kParapetZ - 0.22f},
                 {1.6f, 0.06f, 0.02f});
    }
}

// Draws from `chance` as it goes, so one draw more or less here changes the rest of this tower and
// the towers after it.
void Tower(MeshBuilder& b, Random& chance, Vec3f top, float width, Color color, float lit) {
    constexpr float kStreet = -30, kStorey = 0.62f, kBay = 0.48f, kLowestSeen = -11;
    const Color haze = Mix(color, Rgb(0x5a3f9a), 0.55f);
    // Plain haze below kLowestSeen, where no windows are made; above it the haze clears toward the
    // roof.
    Fade(b, {top.x, kStreet, top.z}, width, {top.x, kLowestSeen, top.z}, width, haze, haze);
    Fade(b, {top.x, kLowestSeen, top.z}, width, top, width, haze, color);
    if (chance.Int(0, 3) == 0) {
        Fade(b, top, width * 0.55f, top + Vec3f(0, 1, 0), width * 0.55f, color, color);
        Fade(b, top, 0.25f, top + Vec3f(0, 3.2f, 0), 0.05f, color, color);
    }
    const Color lamp = chance.Int(0, 3) == 0 ? Rgb(0x9fd6ff) : Rgb(0xffd98a);
    for (float y = top.y - 0.9f; y > kLowestSeen; y -= kStorey) {
        // A tower 2.4 wide gets four bays, at -0.72, -0.24, 0.24 and 0.72. The panes stand 0.3 in
        // front of the wall.
        for (float x = -width / 2 + kBay; x < width / 2 - kBay / 2; x += kBay) {
            if (chance.Float(0, 1) > lit) continue;
            const Color pane = Mix(color, lamp, chance.Float(0.2f, 0.85f));
            const Vec3f sill{top.x + x, y, top.z - 0.3f};
            Fade(b, sill, 0.24f, sill + Vec3f(0, 0.3f, 0), 0.24f, pane, pane);
        }
    }
}

void Skyline(MeshBuilder& b) {
    struct Street {
        float z, lowest, highest;
        Color color;
        float lit;  // Share of the windows.
    };
    // Four strips of sky behind the towers. Each starts with the colour and height at which the
    // one below ends, so change them in pairs.
    Fade(b, {0, -30, 130}, 400, {0, -4, 130}, 400, Rgb(0xff9a6a), Rgb(0xc9578c));
    Fade(b, {0, -4, 130}, 400, {0, 8, 130}, 400, Rgb(0xc9578c), Rgb(0x3b3391));
    Fade(b, {0, 8, 130}, 400, {0, 26, 130}, 400, Rgb(0x3b3391), Rgb(0x0a1442));
    Fade(b, {0, 26, 130}, 400, {0, 90, 130}, 400, Rgb(0x0a1442), Rgb(0x060b1c));
    // A fixed seed, so the city is the same each time it is built.
    Random chance(7);
    for (const Street& street :
         {Street{112, -4, 7, Rgb(0x3a3488), 0}, Street{96, -5, 6, Rgb(0x1f2468), 0.1f},
          Street{80, -6, 3, Rgb(0x101846), 0.26f}}) {
        // Each street reaches as far to either side as it is away, which fills 45 degrees each way
        // from the origin. The nearer streets are lower, darker and have more lit windows.
        for (float x = -street.z; x < street.z;) {
            const float width = chance.Float(2.4f, 4.8f);
            const Vec3f top{x + width / 2, chance.Float(street.lowest, street.highest), street.z};
            Tower(b, chance, top, width, street.color, street.lit);
            x += width + chance.Float(0, 2.2f);
        }
    }
}

void Glows(MeshBuilder& b) {
    for (const float side : {-1.f, 1.f}) {
        const Color color = side < 0 ? kBlue : kRed;
        // The alpha falls to 0 at the rim, so the pool has no edge. It lies above the rings
        // painted on the square.
        ShadedDisc(
            b, {side * 4.2f, kFloor + 0.04f, 0.5f},
            {{0, color.WithAlpha(0.42f)}, {2.5f, color.WithAlpha(0.16f)}, {6, color.WithAlpha(0)}},
            24);
        // At z = 120 the beams pass in front of the sky and behind the towers, the farthest of
        // which are at 112.
        Fade(b, {side * 16, -12, 120}, 0.6f, {side * 44, 40, 120}, 11, Rgb(0xbcd8ff, 0.3f),
             Rgb(0xbcd8ff, 0));
    }
}

// Takes a plain function, so the mesh cannot depend on the deck; its name alone makes the cache
// key.
void AddUnlit(Object& room, const char* name, void (*build)(MeshBuilder&), Blend blend) {
    MeshRenderer& part = AddMesh(room, name, CachedMesh(std::string("showroom ") + name, build),
                                 Vec3(0), {.blend = blend, .lit = false, .fogged = false});
    part.castsShadow = part.receivesShadow = false;
}

}  // namespace

void BuildShowroom(Object& room, Deck deck) {
    // Two keys, because the deck's mesh differs with its kind. The other parts are the same for
    // both.
    const char* key = deck == Deck::Water ? "showroom pool" : "showroom deck";
    AddMesh(room, "Deck", CachedMesh(key, [deck](MeshBuilder& b) { DeckBody(b, deck); }))
        .castsShadow = false;
    AddUnlit(room, "Square", Square, Blend::Opaque);
    AddUnlit(room, "Skyline", Skyline, Blend::Opaque);
    AddUnlit(room, "Glows", Glows, Blend::Additive);
}

}  // namespace vandrell::art
