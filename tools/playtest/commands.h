#pragma once

#include <string>
#include <string_view>

#include "playtest/session.h"

namespace vandrell::playtest {

/// Carries out one line of input and gives the answer, one line of JSON.
std::string RunCommand(Session& session, std::string_view line);
/// How each command is written, one a line.
std::string CommandHelp();

}  // namespace vandrell::playtest
