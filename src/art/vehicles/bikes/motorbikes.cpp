/*
 * Assembles the police and suspect motorbikes and paints their skins. BuildBike makes the frame,
 * hangs the body, wheels and jointed rider on it and adds the animator with its clips; the police
 * version then gains a see-through twin with its own moving parts, and siren lights. Objects must
 * carry the names from rig.h, since the clips' tracks use the same ones. The skin functions list
 * the textures a bike can wear, each fetched through a cache by name.
 */
#include "art/vehicles/motorbikes.h"

#include <fmt/format.h>

#include "art/vehicles/bikes/bike_meshes.h"
#include "art/vehicles/bikes/rig.h"
#include "art/vehicles/parts/livery.h"

namespace vandrell::art {
namespace {

constexpr std::uint32_t kSnow = 0xf4f6f8, kNight = 0x17181d;

constexpr Livery kLiveries[kPoliceBikes] = {
    {kSnow, kSnow, 0x1659d8, Pattern::Band, 0, "POLICE", "", 0x123c96},
    {0x17693d, 0x17693d, 0xf0bd3a, Pattern::Band, 0, "SHERIFF", "", kSnow},
    {0xe9f224, 0xe9f224, 0x1448c9, Pattern::Chequers, 0, "PATROL", "", 0x1238a0},
    {0xd0222a, 0xd0222a, kSnow, Pattern::Racing, 0, "PURSUIT", "", kSnow},
    {0xe9b530, kNight, kNight, Pattern::Racing, 0, "CHIEF", "", 0xf7cd55},
};

constexpr Livery kSuspectBikes[] = {
    {0xe0251f, 0xe0251f, kSnow, Pattern::Racing},
    {0x7fdc1c, 0x7fdc1c, kNight, Pattern::Racing},
    {0x8a35d8, 0x8a35d8, 0xff6a13, Pattern::Flames},
    {0xff8514, 0xff8514, kNight, Pattern::Band},
};
constexpr std::uint32_t kJackets[] = {0xd8262a, 0xf5c21b, 0x2fae52, 0xf07818, 0x9340d0,
                                      0x18b4c4, 0xf06aa8, 0xe9ecef, 0x8a5a33};

TextureRef PoliceBikeSkin(int model) {
    // The cache name uses the row and not the model, so models that RowIn maps to one row share a
    // texture.
    const int row = RowIn(kLiveries, model);
    return CachedTexture(fmt::format("police bike {}", row), [&] {
        const Livery& livery = kLiveries[row];
        SkinSheet sheet = PaintLivery(livery);
        sheet.Block(Panel::Rear, 0.25f, 0, 0.75f, 0.46f, Rgb(livery.panels));
        // The word goes on after its block so that it lies on top, centred at {0.5, 0.23}: halfway
        // between 0.25 and 0.75, and half of 0.46.
        sheet.Text(Panel::Rear, livery.word, {0.5f, 0.23f}, {0.42f, 0.3f}, Rgb(livery.ink));
        sheet.Block(Panel::Sides, 0.77f, 0, 1, 0.42f, Rgb(livery.panels));
        sheet.Text(Panel::Sides, livery.word, {0.888f, 0.23f}, {0.16f, 0.3f}, Rgb(livery.ink));
        sheet.Badge(Panel::Sides, {0.235f, 0.34f}, 0.17f);
        return sheet.Finish(512);
    });
}

// The index is used as it comes, with no wrapping, so it must be a valid place in kSuspectBikes.
TextureRef SuspectBikeSkin(int index) {
    return CachedTexture(fmt::format("suspect bike {}", index),
                         [&] { return PaintLivery(kSuspectBikes[index]).Finish(128); });
}

TextureRef JacketSkin(std::uint32_t colour) {
    return CachedTexture(fmt::format("jacket {}", colour), [&] {
        SkinSheet sheet(Rgb(colour));
        // A chevron across the back, 0.27 deep, whose middle is offset by 0.3 from its ends.
        sheet.Shape(Panel::Rear,
                    {{0, 0.15f}, {0.5f, 0.45f}, {1, 0.15f}, {1, 0.42f}, {0.5f, 0.72f}, {0, 0.42f}},
                    Rgb(kNight));
        return sheet.Finish(128);
    });
}

/// Hangs the wheels and the rider on a body, solid or as ghosts. Returns the rider's trunk.
MeshRenderer& FitMovingParts(Object& body, bool police, bool ghost) {
    const auto add = [&](Object& parent, const std::string& name, const MeshRef& mesh,
                         const Pose& pose) -> MeshRenderer& {
        // Ghost parts take the prefix that MakeClip puts before the twin's tracks; the two must
        // agree for the twin to move with the solid bike.
        MeshRenderer& part = ghost ? AddGhost(parent, kGhostPrefix + name, "bike " + name, *mesh)
                                   : AddMesh(parent, name, mesh);
        part.Owner().local = pose;
        return part;
    };
    add(body, kBikeWheelNames[0], BikeWheelMesh(), {kFrontHub});
    add(body, kBikeWheelNames[1], BikeWheelMesh(), {kRearHub});

    // The clips' keys are offsets from this same riding pose, so the parts have to rest in it. The
    // frame is not added here, because solid parts and ghosts share the one from BuildBike.
    const std::array<Pose, kJoints> rest = Solve({});
    const auto addJoint = [&](Object& parent, int joint) -> MeshRenderer& {
        return add(parent, kJointNames[joint], RiderMesh(joint, police), rest[joint]);
    };
    MeshRenderer& trunk = addJoint(body, kTrunk);
    // The lower joint follows its upper one in the Joint enum, so `upper + 1` is the forearm or
    // shin, and it hangs on the upper part.
    for (int upper : {kArmL, kArmR, kThighL, kThighR})
        addJoint(addJoint(trunk.Owner(), upper).Owner(), upper + 1);
    return trunk;
}

BikeModel BuildBike(Object& bike, bool police, TextureRef skin) {
    BikeModel model;
    model.frame = bike.AddChild(kJointNames[kFrame]);
    // The body comes first because the wheels and rider are hung on `model.normal`.
    FitBody(*model.frame, model, BikeBodyMesh(police), std::move(skin));
    model.guy = FitMovingParts(*model.normal, police, false);
    model.rider = model.guy->Owner();
    model.animator = bike.Add<Animator>();
    model.animator->clips = police ? PoliceRiderClips() : SuspectRiderClips();
    model.exhausts = MirroredPair(kBikeExhaust);
    // Centre and size: the box reaches from the ground to 2.2 and 1.55 to the front and back. It
    // is set once and does not follow the tricks.
    model.box = {{0, 1.1, 0}, {1.2, 2.2, 3.1}};
    return model;
}

}  // namespace

BikeModel BuildPoliceBike(Object& bike, int model) {
    BikeModel built = BuildBike(bike, true, PoliceBikeSkin(model));
    FitSeeThroughTwin(*built.frame, built, "police bike");
    // Needs the twin from the line before, as the ghost parts hang on `seeThrough`.
    FitMovingParts(*built.seeThrough, true, true);
    FitSirenLights(*built.frame, built, kBikeLights);
    return built;
}

std::vector<TextureRef> PoliceBikeSkins() {
    std::vector<TextureRef> skins = FirstSkins(kPoliceBikes, PoliceBikeSkin);
    skins.push_back(InvisibleSkin());
    return skins;
}

BikeModel BuildSuspectBike(Object& bike) {
    BikeModel model = BuildBike(bike, false, SuspectBikeSkin(0));
    // Replaces the texture of the trunk alone; the limbs are separate parts and keep theirs.
    model.guy->material.texture = JacketSkin(kJackets[0]);
    return model;
}

std::vector<TextureRef> SuspectBikeSkins() {
    std::vector<TextureRef> skins = FirstSkins(std::ssize(kSuspectBikes), SuspectBikeSkin);
    // The first bike skin is repeated between the bikes and the jackets. A jacket's index
    // therefore depends on how many skins precede it, this extra one included.
    skins.push_back(skins.front());
    for (std::uint32_t colour : kJackets) skins.push_back(JacketSkin(colour));
    return skins;
}

}  // namespace vandrell::art
