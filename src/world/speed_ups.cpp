#include "world/speed_ups.h"

#include <array>

namespace vandrell {
namespace {

constexpr double kAlarmDistance = 50;
constexpr double kSafeDistance = 100;
constexpr double kLongestDash = 20;  // seconds
constexpr double kCalmPace = 2;
/// Less the level's speedrate, the pace of the first, second and third dash.
constexpr std::array<double, 3> kDashes{10, 9, 8};

}  // namespace

double SpeedUps::Pace(double now, double distance, double speedrate) {
    if (lapses_ < now) sawPolice_ = false;
    if (!sawPolice_ && distance < kAlarmDistance && (endless_ || count_ < allowed_)) {
        ++count_;
        sawPolice_ = true;
        lapses_ = now + kLongestDash;
    }
    return sawPolice_ ? kDashes[(count_ - 1) % kDashes.size()] - speedrate : kCalmPace;
}

void SpeedUps::Moved(double distance) {
    if (distance > kSafeDistance) sawPolice_ = false;
}

}  // namespace vandrell
