#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/animation/animator.h"

// The jointed bike and rider. A pose is given by where the hands and feet are, and the elbows and
// knees are worked out from that, so a rider's hands stay on the grips while he moves.
namespace vandrell::art {

inline constexpr double kBikeWheelRadius = 0.46;
inline constexpr Vec3 kFrontHub{0, kBikeWheelRadius, -1.1};
inline constexpr Vec3 kRearHub{0, kBikeWheelRadius, 1.0};
inline constexpr Vec3 kLeftGrip{0.44, 1.56, -0.55};
inline constexpr Vec3 kLeftPeg{0.4, 0.58, 0.08};
inline constexpr double kArmBone = 0.42;  ///< The upper arm and the forearm alike.
inline constexpr double kLegBone = 0.57;
inline constexpr Vec3 kLeftShoulder{0.29, 0.62, 0};  ///< From the hips, along the upright trunk.
inline constexpr Vec3 kLeftHip{0.15, 0, 0};

/// The trunk hangs on the frame and the limbs on the trunk. A limb lies along its own +z, and its
/// elbow or knee points to its +y.
enum Joint {
    kFrame,
    kTrunk,
    kArmL,
    kForearmL,
    kArmR,
    kForearmR,
    kThighL,
    kShinL,
    kThighR,
    kShinR,
    kJoints
};

inline constexpr const char* kJointNames[kJoints] = {
    "Frame", "Rider", "ArmL", "ForearmL", "ArmR", "ForearmR", "ThighL", "ShinL", "ThighR", "ShinR"};
inline constexpr const char* kBikeWheelNames[] = {"FrontWheel", "RearWheel"};
/// Goes before the name of each joint of the see-through twin.
inline constexpr const char* kGhostPrefix = "Ghost";

/// As it stands, the riding position. Places are in the upright bike's frame, angles are Euler
/// degrees.
struct Stance {
    Vec3 tilt{0};  ///< The bike's: +x rears it on its back wheel, +z leans it to its right.
    Vec3 shift{0};
    Vec3 hips{0, 1.3, 0.28};
    Vec3 trunk{-22, 0, 0};
    Vec3 leftHand = kLeftGrip, rightHand = kLeftGrip * Vec3(-1, 1, 1);
    Vec3 leftFoot = kLeftPeg, rightFoot = kLeftPeg * Vec3(-1, 1, 1);
    /// 1 when the rider no longer moves with the bike.
    double loose = 0;
    /// These move the whole rider, and turn him about his hips.
    Vec3 fling{0}, tumble{0};
};

/// Each joint's pose relative to its parent.
std::array<Pose, kJoints> Solve(const Stance& stance);

struct Moment {
    double time;
    Stance stance;
};

/// A clip that passes through the moments, for a rig that rests in the riding position. The wheels
/// make `wheelTurns` in it. With `ghost` it moves the see-through twin too.
AnimationRef MakeClip(std::string name, const std::vector<Moment>& moments, int wheelTurns,
                      bool ghost);

std::vector<AnimationRef> PoliceRiderClips();
std::vector<AnimationRef> SuspectRiderClips();

}  // namespace vandrell::art
