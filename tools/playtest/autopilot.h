#pragma once

#include <optional>
#include <string_view>

#include "playtest/lookout.h"
#include "playtest/session.h"

namespace vandrell {
class CarNGUI;
class Run;
}  // namespace vandrell

namespace vandrell::playtest {

enum class Outcome { Playing, Won, Lost };
std::string_view Name(Outcome outcome);

struct DrivingStyle;

/// Plays the level that is open. It looks at the scene, but acts only by touches.
class Autopilot {
public:
    /// Refuses a scene that is not a level.
    explicit Autopilot(Session& session);

    /// For at most that many frames. Stops at a win panel and at game over.
    Outcome Play(int frames);
    /// False once its level has been left or restarted.
    bool IsAboard() const { return static_cast<bool>(vehicle_); }

private:
    Outcome Judge() const;
    /// Each of these five is true when it has put a finger down for a tap.
    bool Press(std::string_view handler);
    bool CloseTutorial();
    bool Steer();
    bool ChangeWeapon();
    bool ShowOff();
    void Shoot();
    void HoldFire(bool held);

    std::optional<Sighting> Suspect() const;
    std::vector<Sighting> Hazards() const;
    /// Seconds until the first hazard in that lane.
    double Clearance(Lane lane) const;
    std::optional<Lane> TemptingLane() const;
    Lane BestLane() const;
    bool HasClearShot() const;

    Session& session_;
    World& world_;
    Ref<Behaviour> vehicle_;
    const Run* run_ = nullptr;  ///< Good while vehicle_ is.
    const DrivingStyle* style_ = nullptr;
    Ref<CarNGUI> hud_;
    Lookout lookout_;
    Ref<Object> armedFor_;  ///< The suspect for whom the weapon was last chosen.
    int weapon_ = 0;
    int trick_ = 0;  ///< The last one raised, 1 to 3.
    bool trickIsUp_ = false;
    bool tapping_ = false;  ///< The next frame lifts the finger.
    bool firing_ = false;
};

}  // namespace vandrell::playtest
