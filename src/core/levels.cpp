/*
 * Holds the tables of states, levels, modes and vehicles, and answers questions about them. A
 * level is a mode and a number from 1; its state, row, scene name and star key are all worked out
 * from those two. The modes share the states and rows, and differ in names and in how many levels
 * they use. Progress is read from the stored star keys, where the presence of a key means that a
 * level was won.
 */
#include "core/levels.h"

#include <fmt/core.h>

#include <array>
#include <cctype>

#include "core/screens.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

// The order decides which level numbers belong to a state, three to each. The names are part of
// the star keys, so changing one loses the stars saved under it.
constexpr std::array<State, kLevelCount / kLevelsPerState> kStates{{
    {"Florida", Vehicle::Car, "Easy"},
    {"California", Vehicle::Car, "Medium"},
    {"Texas", Vehicle::Car, "Hard"},
    {"Colorado", Vehicle::Car, "Extreme"},
    {"Nevada", Vehicle::Heli, "Easy"},
    {"Ohio", Vehicle::Heli, "Medium"},
    {"Missouri", Vehicle::Heli, "Hard"},
    {"Virginia", Vehicle::Bike, "Easy"},
    {"Oregon", Vehicle::Bike, "Medium"},
    {"Montana", Vehicle::Bike, "Hard"},
    {"NewYork", Vehicle::Car, "Easy"},
    {"Arkansas", Vehicle::Car, "Midium"},
    {"Louisiana", Vehicle::Boat, "Easy"},
    {"SouthCarolina", Vehicle::Boat, "Medium"},
    {"Hawaii", Vehicle::Boat, "Hard"},
}};

// clang-format off
constexpr std::array<LevelRow, kLevelCount> kRows{{
    {1, 1, 100},     {1, 2, 150},     {1, 3, 200},      // Florida
    {2, 2, 150},     {2, 3, 200},     {2, 4, 250},      // California
    {3, 3, 150},     {3, 4, 200},     {3, 5, 250},      // Texas
    {4, 4, 150},     {4, 5, 200},     {4, 6, 250},      // Colorado
    {5, 1, 300, 4},  {5, 2, 350, 3},  {5, 3, 400, 2},   // Nevada
    {4, 2, 300, 2},  {4, 3, 350, 2},  {4, 4, 400, 2},   // Ohio
    {19, 3, 300, 1}, {19, 4, 350, 1}, {19, 5, 400, 1},  // Missouri
    {5, 1, 300},     {5, 2, 350},     {5, 3, 400},      // Virginia
    {4, 2, 300},     {4, 3, 350},     {4, 4, 400},      // Oregon
    {19, 3, 300},    {19, 4, 350},    {19, 5, 400},     // Montana
    {1, 1, 300},     {1, 2, 350},     {1, 3, 400},      // NewYork
    {2, 2, 300},     {2, 3, 350},     {2, 4, 400},      // Arkansas
    {1, 1, 300},     {1, 2, 350},     {1, 3, 400},      // Louisiana
    {2, 2, 300},     {2, 3, 350},     {2, 4, 400},      // SouthCarolina
    {3, 3, 300},     {3, 4, 350},     {3, 5, 400},      // Hawaii
}};
// clang-format on

struct ModeRow {
    std::string_view scenePrefix;
    std::string_view starSuffix;
    int levels;
};
// RowOf uses the mode's value as the index, so the rows must follow the order of Mode. With 9
// levels a mode ends after Texas, with 12 after Colorado.
constexpr std::array<ModeRow, 3> kModes{{
    {"Scene", "", kLevelCount},
    {"CrimeFightingScene", "CrimeFighting", 9},
    {"PatrolScene", "PatrolScene", 12},
}};

struct VehicleRow {
    std::string_view label;
    std::string_view picker;
};
constexpr std::array<VehicleRow, 4> kVehicles{{
    {"Car", screen::SellectCar},
    {"Heli", screen::SellectHeli},
    {"MotorBike", screen::SellectBike},
    {"Boat", screen::SellectBoat},
}};

const ModeRow& RowOf(Mode mode) {
    return kModes[static_cast<int>(mode)];
}

// Needs a number of 2 or more. Both callers deal with the first level before they ask.
bool WonTheOneBefore(const Prefs& prefs, const Level& level) {
    return prefs.Has(Level{level.mode, level.number - 1}.StarKey());
}

}  // namespace

std::string State::SpacedName() const {
    std::string words;
    for (const char letter : name) {
        // "NewYork" becomes "New York". The cast is needed because std::isupper is undefined for
        // negative char values.
        if (!words.empty() && std::isupper(static_cast<unsigned char>(letter))) words += ' ';
        words += letter;
    }
    return words;
}

const State& Level::TheState() const {
    // Level 5 gives (5 - 1) / 3 = 1, which is California.
    return kStates.at((number - 1) / kLevelsPerState);
}

const LevelRow& Level::Row() const {
    // A number outside the table makes at() throw std::out_of_range.
    return kRows.at(number - 1);
}

std::string Level::SceneName() const {
    return fmt::format("{}{:02}", RowOf(mode).scenePrefix, number);
}

std::string Level::StarKey() const {
    // Level 5 of the CrimeFighting mode is stored as "CaliforniaLevel2StarsCrimeFighting".
    return fmt::format("{}Level{}Stars{}", TheState().name, PlaceInState(), RowOf(mode).starSuffix);
}

std::span<const State> States() {
    return kStates;
}

const State* FindState(std::string_view name) {
    for (const State& state : kStates) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

Level LevelOf(const State& state, int place, Mode mode) {
    // The state must be an element of kStates itself, as States and FindState give it, because its
    // address yields the index; a copy would not do. California and place 2 make 1 * 3 + 2 = 5.
    return {mode, static_cast<int>(&state - kStates.data()) * kLevelsPerState + place};
}

int LevelCount(Mode mode) {
    return RowOf(mode).levels;
}

std::optional<Level> FindLevel(std::string_view scene) {
    for (const Mode mode : {Mode::Pursuit, Mode::CrimeFighting, Mode::RunAway}) {
        if (!scene.starts_with(RowOf(mode).scenePrefix)) continue;
        for (Level level{mode, 1}; level.number <= LevelCount(mode); ++level.number) {
            // Whole names are compared, so "Scene5" finds nothing where "Scene05" does, and
            // neither does a number beyond the mode's last level.
            if (level.SceneName() == scene) return level;
        }
    }
    return std::nullopt;
}

std::string_view VehicleLabel(Vehicle vehicle) {
    return kVehicles[static_cast<int>(vehicle)].label;
}

std::string_view PickerScene(Vehicle vehicle) {
    return kVehicles[static_cast<int>(vehicle)].picker;
}

bool IsStateOpen(const Prefs& prefs, const State& state, Mode mode) {
    const Level first = LevelOf(state, 1, mode);
    // California opens once level 3, the last in Florida, has a star record.
    return first.number == 1 || WonTheOneBefore(prefs, first);
}

bool IsLevelSelectable(const Prefs& prefs, const Level& level) {
    // The first level of a state passes even when the state is closed, so IsStateOpen has to be
    // asked as well.
    return level.PlaceInState() == 1 || WonTheOneBefore(prefs, level);
}

int DrawSuspectWait(int NextCarRate, Random& chance) {
    switch (NextCarRate) {
        case 1: return chance.Int(15, 20);
        case 2: return chance.Int(12, 17);
        case 3: return chance.Int(10, 15);
        default: return chance.Int(8, 12);
    }
}

double DrawGap(int MakeCarRate, Random& chance) {
    constexpr std::array kLeast{80, 75, 70, 66, 64, 62, 60, 58, 56, 54, 52};
    // Checked before the table is read. Rate 4 draws from 66 to 71; a rate outside 1 to 11, zero
    // included, draws from 50 to 55.
    const bool listed = MakeCarRate >= 1 && MakeCarRate <= std::ssize(kLeast);
    const double least = listed ? kLeast[MakeCarRate - 1] : 50;
    return chance.Real(least, least + 5);
}

}  // namespace vandrell
