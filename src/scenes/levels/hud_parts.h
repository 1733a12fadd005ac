#pragma once

#include "scenes/levels/hud.h"
#include "scenes/ui/builders.h"

// The pieces of AddHud. Each adds widgets to the HUD's object and fills in its fields.
namespace vandrell {

/// The kinds of play that the HUD has different words and pictures for.
enum class Play { Car, RunAway, CrimeFighting, Heli, Bike, Boat, Online };

// As the pickups look on the road.
inline constexpr Color kYieldColor = Rgb(0xff5560);
inline constexpr Color kGhostColor = Rgb(0xc9a0ff);

void AddTutorials(CarNGUI& hud, Play play);
void AddWinPanels(CarNGUI& hud, const std::optional<Level>& level);
void AddOnlineWidgets(CarNGUI& hud);
void AddGameOver(CarNGUI& hud, Play play);

/// Returns the object, switched off.
inline Object& Hidden(Object& object) {
    object.SetActive(false);
    return object;
}

}  // namespace vandrell
