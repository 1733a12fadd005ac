/*
 * Rounds numbers and builds, splits and compares rotations. Normalized() returns zero for a vector
 * without a direction, and the functions that build a rotation from vectors test for that.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vandrell {

int RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamped while still a double, because casting a value outside int's range is undefined. 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::clamp<double>(std::nearbyint(value), INT_MIN, INT_MAX));
}

Vec3 Normalized(const Vec3& v) {
    const double length = glm::length(v);
    return length > 1e-9 ? v / length : Vec3(0);
}

Quat AngleAxis(double degrees, const Vec3& axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0) ? kNoRotation : glm::angleAxis(glm::radians(degrees), unit);
}

Quat Euler(double x, double y, double z) {
    return AngleAxis(y, kAxisY) * AngleAxis(x, kAxisX) * AngleAxis(z, kAxisZ);
}

Vec3 EulerAngles(const Quat& rotation) {
    const glm::dmat3 m = glm::mat3_cast(rotation);
    // Column 2 is where +z ends up, and its y is -sin(x). Rounding can push it just past 1, where
    // asin gives NaN.
    const double sinX = std::clamp(-m[2].y, -1.0, 1.0);
    // Looking straight up or down, yaw and roll are the same turn: it all counts as yaw.
    const bool upright = std::abs(sinX) > 1 - 1e-12;
    const Vec3 radians{std::asin(sinX),
                       upright ? std::atan2(-m[0].z, m[0].x) : std::atan2(m[2].x, m[2].z),
                       upright ? 0 : std::atan2(m[0].y, m[1].y)};
    // asin and atan2 give negative angles too: -30 becomes 330.
    return glm::mod(glm::degrees(radians) + 360.0, 360.0);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return kNoRotation;
    const Vec3 x = Normalized(glm::cross(up, z));
    // Forward is parallel to up, so no sideways axis follows from them.
    if (x == Vec3(0)) return RotationBetween(kAxisZ, z);
    return glm::quat_cast(glm::dmat3(x, glm::cross(z, x), z));
}

Quat RotationBetween(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from), b = Normalized(to);
    return a == Vec3(0) || b == Vec3(0) ? kNoRotation : Quat(a, b);
}

double AngleBetween(const Vec3& a, const Vec3& b) {
    // Needs no unit vectors, and stays accurate near 0 and 180 degrees, where acos does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

}  // namespace vandrell
