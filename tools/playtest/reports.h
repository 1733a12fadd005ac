#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "playtest/session.h"

// The game's state as JSON. Each function gives the members that it adds to an answer.
namespace vandrell::playtest {

using Json = nlohmann::ordered_json;

/// The scene and the clock.
Json ReportStatus(const World& world);
/// The active objects; with a tag, only those that have it.
Json ReportObjects(const World& world, std::string_view tag);
Json ReportUi(const World& world);
Json ReportPrefs(const World& world);
Json ReportMessages(Session& session);
Json ReportLog(Session& session);

}  // namespace vandrell::playtest
