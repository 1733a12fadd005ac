#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/levels.h"
#include "frontend/state_map.h"

// The ways from the main menu to the other screens.
namespace vandrell::playtest {

/// The handlers of the buttons to click, in order.
using Route = std::vector<std::string>;

inline Route RouteToMap(Mode mode) {
    constexpr std::array kChoices{"Chasing", "WeCrimeFighting", "NotChasing"};
    return {"loadselect", kChoices[static_cast<int>(mode)]};
}

inline Route RouteToPicker(Mode mode, const State& state) {
    Route route = RouteToMap(mode);
    route.insert(route.end(), {SellectControlNGUI::HandlerOf(state), "loadselect"});
    return route;
}

}  // namespace vandrell::playtest
