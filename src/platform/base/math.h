#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Axes are left-handed with y up, and an object's own forward is its +z. Angles are in degrees.
// The world is in doubles because a long run ends 100,000 units from the origin; meshes and
// screen positions are in floats.
namespace vandrell {

using Vec3 = glm::dvec3;
using Quat = glm::dquat;
using Vec3f = glm::vec3;
using Vec2 = glm::vec2;
using IVec2 = glm::ivec2;

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr Vec3 kAxisX{1, 0, 0};
inline constexpr Vec3 kAxisY{0, 1, 0};
inline constexpr Vec3 kAxisZ{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// A sum that stops at int's limits, so that no balance or counter wraps around. It takes wider
/// numbers so that a difference of two ints can be formed without wrapping too.
inline int SafeSum(std::int64_t a, std::int64_t b) {
    return static_cast<int>(std::clamp<std::int64_t>(a + b, INT_MIN, INT_MAX));
}

/// A rectangle in pixels from the bottom left of the screen.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

/// Where something is, how it is turned and how large it is.
struct Pose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};

    Vec3 ToWorld(const Vec3& local) const { return position + rotation * (scale * local); }
    Vec3 ToLocal(const Vec3& world) const {
        return glm::conjugate(rotation) * (world - position) / scale;
    }
};

/// Interpolation with `t` held to 0..1.
template <class T>
T Lerp(const T& from, const T& to, double t) {
    return glm::mix(from, to, glm::clamp(t, 0.0, 1.0));
}

/// The nearest whole number; an exact half goes to the even neighbour. Saturates at int's limits.
int RoundToInt(double value);
/// +1 or -1; zero counts as positive.
inline double Sign(double value) {
    return value < 0 ? -1 : 1;
}
/// Unit length, or zero for a vector too short to have a direction.
Vec3 Normalized(const Vec3& v);

/// Turns about z, then x, then y. Positive x tips the nose down, positive y turns it toward +x.
Quat Euler(double x, double y, double z);
/// The inverse of Euler(), each angle in 0..360.
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(double degrees, const Vec3& axis);
/// The rotation whose +z points along `forward`. No rotation for a zero vector.
Quat LookRotation(const Vec3& forward, const Vec3& up = kAxisY);
/// The shortest rotation that turns one direction onto another.
Quat RotationBetween(const Vec3& from, const Vec3& to);
double AngleBetween(const Vec3& a, const Vec3& b);

}  // namespace vandrell
