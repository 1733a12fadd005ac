/*
 * Builds the keyframed clips for the police and suspect riders from a handful of stances. Small
 * helpers turn a stance into a list of timed moments, MakeClip solves those into joint tracks, and
 * the two functions at the end collect the clips. Driving, swerving and trick clips start and end
 * on shared stances (kRiding, kTucked or a trick's held stance), so they join without a jump. Both
 * lists are built on the first call and kept.
 */
#include "art/vehicles/bikes/rig.h"

// Lengths are at speed 1. The game plays riding at 5, a lane change at 4 and a trick's way down
// at 2.
namespace vandrell::art {
namespace {

using Moments = std::vector<Moment>;

// The rider's left is +x, so negating x mirrors a place: a left foot at {0.16, 1.3, 0.3} gives a
// right one at {-0.16, 1.3, 0.3}.
constexpr Vec3 kOtherSide{-1, 1, 1};

Stance WithHands(Stance stance, const Vec3& left) {
    stance.leftHand = left;
    stance.rightHand = left * kOtherSide;
    return stance;
}

Stance WithFeet(Stance stance, const Vec3& left) {
    stance.leftFoot = left;
    stance.rightFoot = left * kOtherSide;
    return stance;
}

constexpr Stance kRiding;
constexpr Stance kTucked{.hips{0, 1.32, 0.42}, .trunk{-52, 0, 0}};
constexpr Stance kWheelie{.tilt{36, 0, 0}, .hips{0, 1.38, 0.3}, .trunk{-36, 0, 0}};
// The feet leave the pegs for about where the hips rest when riding, {0, 1.3, 0.28}. The hands are
// not set, so they keep the grips, as in kFlying and kHandstand.
const Stance kCrouched = WithFeet({.hips{0, 1.85, 0.4}, .trunk{-72, 0, 0}}, {0.16, 1.3, 0.3});
const Stance kSurfing = WithHands(
    WithFeet({.hips{0, 2.36, 0.32}, .trunk{-4, 0, 0}}, {0.16, 1.3, 0.3}), {1.1, 3.15, 0.2});
const Stance kFlying = WithFeet({.hips{0, 2.25, 0.25}, .trunk{-95, 0, 0}}, {0.25, 2.2, 1.25});
const Stance kHandstand = WithFeet({.hips{0, 2.93, -0.3}, .trunk{-165, 0, 0}}, {0.8, 3.82, -0.05});

/// A loop that rocks a stance from side to side.
Moments Swaying(const Stance& stance, double seconds, double degrees) {
    Moments moments;
    // Times come from the number of moments already in the list: 8 seconds gives 0, 2, 4, 6 and 8.
    // The first and last way are 0, which leaves the stance unchanged and closes the loop.
    for (double way : {0, 1, 0, -1, 0}) {
        Stance swayed = stance;
        swayed.tilt.z += way * degrees;
        // The trunk turns back by as much as the bike leans, so the rider stays roughly upright
        // while it rocks under him.
        swayed.trunk.z -= way * degrees;
        swayed.hips.y += 0.012 * std::abs(way);
        moments.push_back({seconds * moments.size() / 4, swayed});
    }
    return moments;
}

/// `side` is +1 for the left.
Moments Swerving(const Stance& from, double side) {
    Stance leaning = from;
    // This replaces the tilt instead of adding to it, which fits kRiding and kTucked because
    // neither has any. With `side` at 1, the bike leans 30 degrees to the left and the hips move
    // 0.14 the same way.
    leaning.tilt = {0, -7 * side, -30 * side};
    leaning.hips += Vec3(0.14 * side, -0.03, 0.04);
    leaning.trunk += Vec3(-10, 0, -10 * side);
    Stance recovering = from;
    recovering.tilt.z = 6 * side;
    return {{0, from}, {0.45, leaning}, {0.8, leaning}, {1.5, recovering}, {1.9, from}};
}

// He stands on the bike's left while it leans towards him. Being loose keeps him upright despite
// that lean, and the value falls from 1 through 0.5 to 0 as he swings over, so the seat takes him
// up gradually.
Moments Mounting() {
    const Stance beside{.tilt{0, 0, -7},
                        .hips{0.95, 1.24, 0.2},
                        .trunk{0, 15, 0},
                        .leftHand{1.3, 1.08, 0.1},
                        .rightHand{0.6, 1.1, 0.2},
                        .leftFoot{1.13, 0.12, 0.15},
                        .rightFoot{0.78, 0.12, 0.25},
                        .loose = 1};
    const Stance gripping{.tilt{0, 0, -5},
                          .hips{0.68, 1.22, 0.15},
                          .trunk{-26, 20, 10},
                          .leftFoot{0.78, 0.12, 0},
                          .rightFoot{0.62, 0.3, 0.6},
                          .loose = 1};
    const Stance swinging{.tilt{0, 0, -3},
                          .hips{0.4, 1.5, 0.25},
                          .trunk{-58, 12, 0},
                          .leftFoot{0.55, 0.45, 0.05},
                          .rightFoot{0.1, 1.95, 1.2},
                          .loose = 0.5};
    const Stance over{.hips{0.1, 1.48, 0.28}, .trunk{-42, 0, 0}, .rightFoot{-0.8, 1.15, 0.6}};
    return {{0, beside},     {0.35, beside}, {0.75, gripping},
            {1.1, swinging}, {1.4, over},    {1.7, kRiding}};
}

/// The bike goes down on its side and the rider over the handlebars, to land on his back.
Moments Crashing(const Stance& from) {
    const Stance spread =
        WithHands(WithFeet({.trunk{0, 0, 0}, .loose = 1}, {0.5, 0.3, 0.2}), {0.95, 2.3, 0.25});
    const auto thrown = [&](Vec3 tilt, Vec3 shift, Vec3 fling, Vec3 tumble) {
        Stance stance = spread;
        stance.tilt = tilt;
        stance.shift = shift;
        stance.fling = fling;
        stance.tumble = tumble;
        return stance;
    };
    // Hips start at height 1.3, so the fling brings them to 0.25 at 0.9 s, up to 0.6 in a bounce
    // and down to 0.22. The tumble runs on to -270 rather than 90 because angles are blended as
    // plain numbers, and 90 would turn him the other way. The bike's shift lifts it as it falls:
    // at 80 degrees the lower peg would be 0.29 below the ground, and 0.42 brings it to 0.13
    // above.
    return {{0, from},
            {0.25, thrown({-24, 8, 12}, {0, 0.85, 0}, {0.2, 1.5, -0.9}, {-75, 0, 0})},
            {0.55, thrown({-8, 35, 55}, {0, 0.8, 0}, {0.7, 1.6, -2.2}, {-185, 10, 0})},
            {0.9, thrown({0, 55, 80}, {0.2, 0.42, 0}, {1.1, -1.05, -3.3}, {-270, 20, 0})},
            {1.1, thrown({0, 66, 70}, {0.3, 0.5, 0}, {1.2, -0.7, -3.7}, {-280, 26, 0})},
            {1.5, thrown({0, 74, 80}, {0.35, 0.42, 0}, {1.3, -1.08, -4}, {-270, 32, 0})}};
}

/// The way up, the hold and the way down of a trick that passes through `halfway`.
void AddTrick(std::vector<AnimationRef>& clips, const std::string& name, const Stance& halfway,
              const Stance& held) {
    // The first clip ends on `held`, the swaying loop starts and ends on it, and the last clip
    // leaves from it, so the hold can repeat for any length of time.
    clips.push_back(MakeClip(name, {{0, kRiding}, {0.35, halfway}, {0.75, held}}, 5, true));
    clips.push_back(MakeClip(name + "Up", Swaying(held, 1.6, 3.5), 11, true));
    clips.push_back(MakeClip(name + "2", {{0, held}, {0.6, halfway}, {1.2, kRiding}}, 4, true));
}

}  // namespace

std::vector<AnimationRef> PoliceRiderClips() {
    static const std::vector<AnimationRef> all = [] {
        std::vector clips{MakeClip("BikeMount", Mounting(), 0, true),
                          MakeClip("BikeDrive", Swaying(kRiding, 8, 1.2), 11, true),
                          MakeClip("BikeNitro", Swaying(kTucked, 5, 1), 8, true),
                          MakeClip("BikeLeft", Swerving(kRiding, 1), 3, true),
                          MakeClip("BikeRight", Swerving(kRiding, -1), 3, true),
                          MakeClip("BikeCrash", Crashing(kRiding), 3, true)};
        AddTrick(clips, "BikeWhellie", {.tilt{24, 0, 0}, .hips{0, 1.32, 0.36}}, kWheelie);
        AddTrick(clips, "BikeTrick1", kCrouched, kSurfing);
        AddTrick(clips, "BikeTrick2", kFlying, kHandstand);
        return clips;
    }();
    return all;
}

std::vector<AnimationRef> SuspectRiderClips() {
    // No ghost tracks here, because the suspect's bike is built without a see-through twin.
    static const std::vector all{MakeClip("Bike2Drive", Swaying(kTucked, 6, 2.5), 9, false),
                                 MakeClip("Bike2Left", Swerving(kTucked, 1), 3, false),
                                 MakeClip("Bike2Right", Swerving(kTucked, -1), 3, false),
                                 MakeClip("Bike2Crash", Crashing(kTucked), 3, false)};
    return all;
}

}  // namespace vandrell::art
