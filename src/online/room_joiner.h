#pragma once

#include <string>
#include <string_view>

#include "platform/ui/widgets.h"

namespace vandrell {

class Prefs;

/// Of a room that states none, and of a car that the game does not know.
inline constexpr int kUnknownRating = 250;
/// The room and player property that tells of a car.
inline constexpr const char* kCarProperty = "car";

/// The strength of the player's civilian car, or `unchosen` when none is stored.
int StoredCarRating(const Prefs& prefs, int unchosen = kUnknownRating);
std::string Trimmed(std::string_view text);

/// One line of a lobby's list: a room, how much stronger its car is, and a tap to join it.
class RoomJoiner final : public Behaviour {
public:
    std::string RoomName;
    Ref<Label> PlayerName;
    Ref<Sprite> DifficultySprite;
    Ref<Label> DifficultyLabel;

    const Operations& Answers() const override;

private:
    void OnCreate() override;
    void SetCarRating(int rating);

    int CarRating = kUnknownRating;  ///< Of the player's own car.
    std::string OpponentName;        ///< Whose room this line offers.
};

}  // namespace vandrell
