#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/random.h"

// The level catalogue: fifteen states of three levels each, numbered 1 to 45.
namespace vandrell {

class Prefs;

enum class Mode { Pursuit, CrimeFighting, RunAway };
enum class Vehicle { Car, Heli, Bike, Boat };

inline constexpr int kLevelsPerState = 3;
inline constexpr int kLevelCount = 45;
/// World units in one trip unit, which the HUD calls a km.
inline constexpr double kTripUnit = 100;

struct State {
    std::string_view name;  ///< As it stands in stored keys.
    Vehicle vehicle;
    std::string_view difficulty;

    /// "South Carolina" for "SouthCarolina".
    std::string SpacedName() const;
};

struct LevelRow {
    int NextCarRate = 0;        ///< See DrawSuspectWait.
    int MakeCarRate = 0;        ///< See DrawGap.
    int tripdistance = 0;       ///< The goal, in trip units.
    double CranesHowOften = 0;  ///< Helicopter levels, seconds.
};

inline constexpr LevelRow kOnlineRow{1, 1, 50};

/// One level in one mode.
struct Level {
    Mode mode = Mode::Pursuit;
    int number = 1;

    const State& TheState() const;
    /// 1 to 3.
    int PlaceInState() const { return (number - 1) % kLevelsPerState + 1; }
    const LevelRow& Row() const;
    /// "Scene07", "PatrolScene12".
    std::string SceneName() const;
    /// Holds the stars of the latest win, and is absent until there is one.
    std::string StarKey() const;

    bool operator==(const Level&) const = default;
};

std::span<const State> States();
/// Null for an unknown name.
const State* FindState(std::string_view name);
/// The level at `place` (1 to 3) of one of States().
Level LevelOf(const State& state, int place, Mode mode);
/// A mode has the levels from 1 up to this.
int LevelCount(Mode mode);
/// The level that a scene plays; nothing for screens and for the online chase.
std::optional<Level> FindLevel(std::string_view scene);

std::string_view VehicleLabel(Vehicle vehicle);
std::string_view PickerScene(Vehicle vehicle);

/// Florida always is; any other state once the last level of the one before it has been won.
bool IsStateOpen(const Prefs& prefs, const State& state, Mode mode);
/// A state's first level always is; the others once the level before has been won.
bool IsLevelSelectable(const Prefs& prefs, const Level& level);

/// Whole seconds of quiet before the radio announces the next suspect.
int DrawSuspectWait(int NextCarRate, Random& chance);
/// World units between one placed vehicle and the next.
double DrawGap(int MakeCarRate, Random& chance);

}  // namespace vandrell
