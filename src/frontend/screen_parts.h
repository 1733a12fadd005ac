#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"

// What most front-end screens have in common.
namespace vandrell {

/// Keeps a screen's message panel up for a few seconds after its latest message.
class NoticeTimer {
public:
    /// Shows the panel with whatever it says now.
    void Show(Object& panel);
    void Show(Object& panel, Label& label, std::string text);
    /// Call once a frame.
    void HideWhenDue(Object& panel) const;

private:
    double hideAt_ = 0;  ///< Game clock, seconds.
};

/// The audio source on the screen's own object, stopped if the player has switched music off.
AudioSource& OpenScreenAudio(const Behaviour& screen);

/// "My Cash: $1200".
std::string BalanceText(int cash);
inline constexpr const char* kNotEnoughCash = "Not enough cash!";
/// Said when another game on the same save keeps it too long for a purchase; nothing is bought.
inline constexpr const char* kSaveBusy = "The save is busy. Nothing was bought; try again.";

/// The back button of every screen.
Operation BackToMenu();

}  // namespace vandrell
