/*
 * Turns stances into joint poses and strings of stances into animation clips. Solve places the
 * frame and trunk and bends the limbs to reach the hands and feet. MakeClip blends neighbouring
 * stances, solves every blend and stores the result as offsets from the riding pose. Blending
 * places before solving, rather than joint angles after it, is what keeps hands on the grips
 * between moments.
 */
#include "art/vehicles/bikes/rig.h"

#include <cmath>

#include "art/vehicles/parts/fittings.h"

namespace vandrell::art {
namespace {

// Mounting has six moments, so each of its joints gets 1 + 5 * 6 = 31 keys.
constexpr int kKeysPerMoment = 6;

Quat Turned(const Vec3& angles) {
    return Euler(angles.x, angles.y, angles.z);
}

/// Two bones of one length from `root` toward `target`, bent out toward `bend`.
void SolveLimb(Pose* limb, const Vec3& root, const Vec3& target, double bone, const Vec3& bend) {
    const Vec3 along = Normalized(target - root);
    const Vec3 outward = Normalized(bend - along * glm::dot(bend, along));
    const double half = std::min(glm::distance(root, target) / 2, bone * 0.995);
    const double angle = glm::degrees(std::acos(half / bone));
    limb[0] = {root, LookRotation(along, outward) * Euler(-angle, 0, 0)};
    limb[1] = {{0, 0, bone}, Euler(2 * angle, 0, 0)};
}

Stance Between(const Stance& from, const Stance& to, double t) {
    Stance mixed;
    // A vector field added to Stance must be listed here too, or blends will hold its default.
    for (Vec3 Stance::*field : {&Stance::tilt, &Stance::shift, &Stance::hips, &Stance::trunk,
                                &Stance::leftHand, &Stance::rightHand, &Stance::leftFoot,
                                &Stance::rightFoot, &Stance::fling, &Stance::tumble}) {
        mixed.*field = Lerp(from.*field, to.*field, t);
    }
    mixed.loose = Lerp(from.loose, to.loose, t);
    return mixed;
}

/// Of all the Euler angles that give a rotation, those nearest to the last key's.
Vec3 AnglesNear(const Quat& rotation, const Vec3& last) {
    // Adds whole turns: 170 with a last key of -185 becomes -190, so a somersault runs on instead
    // of jumping back.
    const auto unwound = [&](const Vec3& a) { return a + 360.0 * glm::round((last - a) / 360.0); };
    const Vec3 angles = EulerAngles(rotation);
    const Vec3 one = unwound(angles),
               other = unwound({180 - angles.x, angles.y + 180, angles.z + 180});
    return glm::distance(one, last) <= glm::distance(other, last) ? one : other;
}

// Tracks must begin with the joints in enum order, and calls must come in order of time, since the
// angles follow on from the previous key.
void AddKeys(AnimationClip& clip, double time, const Stance& stance) {
    static const std::array<Pose, kJoints> rest = Solve({});
    const std::array<Pose, kJoints> poses = Solve(stance);
    for (int j = 0; j < kJoints; ++j) {
        std::vector<AnimationClip::Key>& keys = clip.tracks[j].keys;
        const Quat turn = glm::conjugate(rest[j].rotation) * poses[j].rotation;
        keys.push_back({time, AnglesNear(turn, keys.empty() ? Vec3(0) : keys.back().angles),
                        poses[j].position - rest[j].position});
    }
}

}  // namespace

std::array<Pose, kJoints> Solve(const Stance& s) {
    std::array<Pose, kJoints> poses;
    const Quat lean = Euler(0, s.tilt.y, 0) * Euler(0, 0, s.tilt.z), rear = Euler(s.tilt.x, 0, 0);
    // Rearing pivots on the rear hub, which stays put: at 36 degrees the front hub, 2.1 ahead,
    // rises by about 1.23.
    const Pose frame{s.shift + lean * (kRearHub - rear * kRearHub), lean * rear};
    poses[kFrame] = frame;

    // At 1 this cancels the bike's rotation, and the hips below are converted out of its frame; at
    // 0 he is carried along with it.
    const Quat unseat = glm::slerp(kNoRotation, glm::conjugate(frame.rotation), s.loose);
    const Vec3 hips = s.hips + s.fling;
    poses[kTrunk] = {Lerp(hips, frame.ToLocal(hips), s.loose),
                     unseat * Turned(s.tumble) * Turned(s.trunk)};

    // Fling and tumble are left out, so they carry the limbs along with the trunk without changing
    // their bend.
    const Pose trunk{s.hips, Turned(s.trunk)};
    for (const bool left : {true, false}) {
        const Vec3 side(left ? 1 : -1, 1, 1);
        SolveLimb(&poses[left ? kArmL : kArmR], kLeftShoulder * side,
                  trunk.ToLocal(left ? s.leftHand : s.rightHand), kArmBone,
                  Vec3(0.6, -0.6, 0.5) * side);
        SolveLimb(&poses[left ? kThighL : kThighR], kLeftHip * side,
                  trunk.ToLocal(left ? s.leftFoot : s.rightFoot), kLegBone,
                  Vec3(0.3, 0.15, -1) * side);
    }
    return poses;
}

AnimationRef MakeClip(std::string name, const std::vector<Moment>& moments, int wheelTurns,
                      bool ghost) {
    AnimationClip clip{std::move(name), moments.back().time, {}};
    for (const char* joint : kJointNames) clip.tracks.push_back({joint, {}});
    AddKeys(clip, 0, moments.front().stance);
    for (std::size_t m = 1; m < moments.size(); ++m) {
        const Moment &from = moments[m - 1], &to = moments[m];
        for (int i = 1; i <= kKeysPerMoment; ++i) {
            const double t = static_cast<double>(i) / kKeysPerMoment;
            // Part smoothstep, part linear: at t = 1/6 it gives 0.11. The linear share keeps the
            // motion from stopping dead at each moment.
            const double eased = Lerp(t, glm::smoothstep(0.0, 1.0, t), 0.6);
            AddKeys(clip, Lerp(from.time, to.time, t), Between(from.stance, to.stance, eased));
        }
    }
    for (const char* wheel : kBikeWheelNames) {
        clip.tracks.push_back(Spinning(wheel, {-360 * wheelTurns, 0, 0}, clip.length));
    }
    // The twin stands on the same frame.
    for (std::size_t j = kTrunk, solid = clip.tracks.size(); ghost && j < solid; ++j) {
        clip.tracks.push_back({kGhostPrefix + clip.tracks[j].joint, clip.tracks[j].keys});
    }
    return std::make_shared<const AnimationClip>(std::move(clip));
}

}  // namespace vandrell::art
