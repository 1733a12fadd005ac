#pragma once

#include <string>

#include "playtest/reports.h"

// Pictures and sound of a session. Each function gives the members that it adds to an answer.
namespace vandrell::playtest {

/// Draws the present frame to a PNG file.
Json Shoot(Session& session, const std::string& path);
/// Runs and draws frames as fast as it can, and times them.
Json DrawFrames(Session& session, int frames);
/// Runs frames and writes their sound to a WAV file.
Json RecordSound(Session& session, const std::string& path, int frames);

}  // namespace vandrell::playtest
