#pragma once

#include "core/levels.h"
#include "frontend/screen_parts.h"

namespace vandrell {

/// The screen on which the player picks a way to play. The choice outlives it.
class SellectPolice final : public Behaviour {
public:
    static inline bool WeAreChasing = false;
    static inline bool CrimeFighting = false;

    /// What the two flags mean. Before any choice that is the run-away mode.
    static Mode ChosenMode() {
        if (WeAreChasing) return Mode::Pursuit;
        return CrimeFighting ? Mode::CrimeFighting : Mode::RunAway;
    }
    static void ChooseMode(Mode mode) {
        WeAreChasing = mode == Mode::Pursuit;
        CrimeFighting = mode == Mode::CrimeFighting;
    }

    Ref<Label> Message;
    /// Both choices also open once the player owns a civilian car.
    bool CanPlayPatrol = false;
    bool CanPlayOnline = false;

    const Operations& Answers() const override;
    void OnFrame() override;

private:
    void OnCreate() override;
    void Play(Mode mode);
    void NotChasing();
    void OnlineChasing();
    void Refuse();

    NoticeTimer notice_;
};

}  // namespace vandrell
