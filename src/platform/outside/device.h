#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/scene/service.h"

namespace vandrell {

/// What the game may know of the machine it runs on. The window keeps it up to date.
class Device final : public Service {
public:
    IVec2 screenSize{1280, 720};  ///< Pixels.
    double dpi = 160;
    bool online = true;
    /// Where the game may keep files; empty when it may keep none.
    std::string dataFolder;
};

}  // namespace vandrell
