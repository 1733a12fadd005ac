/*
 * Turns a screen's size and density into the bounds for lane taps and for the trigger. Each layout
 * starts from Plain, which is bounded only at the top, and narrows it. LaneAt then tests a finger
 * against the result.
 */
#include "hud/touch_zones.h"

#include <limits>

namespace vandrell {
namespace {

constexpr double kTabletInches = 6.5;
constexpr float kEndless = std::numeric_limits<float>::infinity();

float QuarterHeight(const Device& device) {
    const int wholePixels = device.screenSize.y / 4;
    return static_cast<float>(wholePixels);
}

}  // namespace

int ScreenDevider(const Device& device) {
    return glm::length(Vec2(device.screenSize)) / device.dpi > kTabletInches ? 6 : 7;
}

TouchZones TouchZones::Plain(const Device& device, float top) {
    const int middle = device.screenSize.x / 2;
    return {static_cast<float>(middle), Vec2(-kEndless), {kEndless, top}, {}};
}

TouchZones TouchZones::WithTricks(const Device& device) {
    TouchZones zones = Plain(device, 3 * QuarterHeight(device));
    zones.low.y = QuarterHeight(device);
    return zones;
}

TouchZones TouchZones::WithGuns(const Device& device) {
    const auto columns = static_cast<float>(ScreenDevider(device));
    const float column = static_cast<float>(device.screenSize.x) / columns;
    TouchZones zones = Plain(device, 3 * QuarterHeight(device));
    zones.low.x = column;
    // On a screen 700 pixels wide with 7 columns, lane taps lie between 100 and 600, and the
    // trigger beyond 600.
    zones.fire = zones.high.x = column * (columns - 1);
    return zones;
}

std::optional<Lane> TouchZones::LaneAt(Vec2 point) const {
    if (point.x <= low.x || point.x >= high.x || point.y <= low.y || point.y >= high.y) return {};
    // A point exactly on the middle counts as left.
    return point.x <= middle ? Lane::Left : Lane::Right;
}

}  // namespace vandrell
