#pragma once

#include <string_view>

namespace vandrell {

class Window;
class World;

/// Opens a scene and plays in real time until the window is closed or the game asks to quit.
void PlayInWindow(World& world, Window& window, std::string_view firstScene);

}  // namespace vandrell
