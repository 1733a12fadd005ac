#pragma once

#include <array>

#include "frontend/screen_parts.h"
#include "frontend/tips.h"

namespace vandrell {

/// The screen that offers the three levels of the chosen state.
class SelectControl2NGUI final : public Behaviour {
public:
    /// The level buttons. One is open while it is fully opaque.
    std::array<Ref<Sprite>, kLevelsPerState> Levels;
    std::array<Ref<Label>, kLevelsPerState> LevelKM;
    Ref<Label> tips;
    double fireRate = 6;  ///< Seconds between two tips.
    Ref<Object> TutorialCar, TutorialHeli, TutorialBike;
    Ref<Object> CarModel;
    Ref<Object> loadingCar;
    SoundRef wrongclick;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ShowRecords();
    void ShowTip(int number);
    void StoreNextTip(int number);
    void Choose(int place);
    Sequence loadselect(std::string scene);

    Ref<AudioSource> MyAudio;
    const State* state_ = nullptr;  ///< Null when the map has been skipped.
    Vehicle vehicle_ = Vehicle::Car;
    int tipsmsg = 0;
    double nextFire = 0;
};

}  // namespace vandrell
