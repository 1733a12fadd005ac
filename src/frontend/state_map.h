#pragma once

#include <string>
#include <vector>

#include "core/levels.h"
#include "platform/ui/widgets.h"

namespace vandrell {

/// The map on which the player picks a state. The choice outlives it.
class SellectControlNGUI final : public Behaviour {
public:
    /// The name of the chosen state; empty until the map has been opened.
    static inline std::string CurrentState;
    /// The chosen state where the mode has levels in it, else Florida; null before the map has
    /// been opened. The map shows it and the level picker serves it, but only the player's own
    /// choice changes `CurrentState`, so that a mode without that state does not forget it.
    static const State* OfferedState();

    /// What stands on the map for one state.
    struct Marker {
        Ref<Object> entry;  ///< Its parent is told "OnClick" when the state is chosen.
        Ref<Sprite> Star;
        Ref<Object> Indi;  ///< Shown while the state is the chosen one.
    };

    Ref<Object> Continue;
    Ref<Label> StateGUI, DifficultyGUI, LockedGUI, vehicle;
    std::vector<Marker> States;  ///< In the order of the level catalogue.
    /// Hidden unless the mode is the pursuit.
    std::vector<Ref<Object>> NoneCarStates;
    /// Hidden as well in crime fighting.
    std::vector<Ref<Object>> NoneCrimeFightingStates;
    std::vector<Ref<Sprite>> Badges;
    double fadeDuration = 0.5;  ///< Seconds of each half of the chosen star's blink.

    /// The operation that chooses a state: "StarTexasFun".
    static std::string HandlerOf(const State& state);

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnCreate() override;
    Sequence Reselect();
    void Select(const State& state);
    void Mark(const State& state);
    void Describe(const State& state);
    void Blink(Sprite& star);
    void loadselect();
    Marker& MarkerOf(const State& state);

    double timeLeft = 0.5;
    bool fadein = false;
};

}  // namespace vandrell
