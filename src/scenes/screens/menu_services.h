#pragma once

#include "platform/ui/widgets.h"

// What the outside services add to the screens.
namespace vandrell {

/// The main menu's "Sign up" and "Share" buttons, and their dialogs. Call it with the menu's
/// topmost panel, after the menu's own buttons and before its own dialogs. A button that is less
/// than twice as wide as high shows only its icon.
void AddMenuServices(Object& screen, const Layout& signUp, const Layout& share);
/// The banner for the whole run. It belongs in the start-up screen.
void AddAdManager(World& world);

}  // namespace vandrell
