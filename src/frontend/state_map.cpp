/*
 * Draws the map of states and lets the player pick one, which decides the picker scene that
 * loadselect opens. The choice is kept as a name in a static, and OfferedState turns it into a
 * state the current mode can offer. Star sprites are set first on start, because the text panel
 * and the Continue button read from them whether a state is open.
 */
#include "frontend/state_map.h"

#include <deque>

#include "core/messages.h"
#include "frontend/mode_chooser.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr const char* kOpenStar = "StarHiRes";
constexpr const char* kLockedStar = "StarLockedHiRes";

// The map names a state as soon as it is created.
const State& ShownState() {
    return *SellectControlNGUI::OfferedState();
}

void Hide(const std::vector<Ref<Object>>& objects) {
    for (const auto& object : objects) object->SetActive(false);
}

}  // namespace

// The first level of the state is tested against the mode's level count: if that level were number
// 10 in a mode of 9, the catalogue's first state would be offered instead.
const State* SellectControlNGUI::OfferedState() {
    const State* state = FindState(CurrentState);
    if (!state) return nullptr;
    const Mode mode = SellectPolice::ChosenMode();
    return LevelOf(*state, 1, mode).number <= LevelCount(mode) ? state
                                                               : &vandrell::States().front();
}

std::string SellectControlNGUI::HandlerOf(const State& state) {
    return "Star" + std::string(state.name) + "Fun";
}

const Operations& SellectControlNGUI::Answers() const {
    static std::deque<std::string> names;  // The table only points at its names.
    static const Operations table = [] {
        Operations all{On("loadselect", &SellectControlNGUI::loadselect), BackToMenu()};
        for (const State& state : vandrell::States()) {
            // A deque keeps earlier strings in place as it grows, so names already handed to the
            // table stay valid.
            all.push_back(On(names.emplace_back(HandlerOf(state)),
                             [&state](SellectControlNGUI& map) { map.Select(state); }));
        }
        return all;
    }();
    return table;
}

void SellectControlNGUI::OnCreate() {
    if (SellectPolice::ChosenMode() == Mode::RunAway) {
        for (const auto& badge : Badges) badge->sprite = "RunAway";
    }
    if (!FindState(CurrentState)) CurrentState = vandrell::States().front().name;
}

void SellectControlNGUI::OnStart() {
    OpenScreenAudio(*this);
    const Mode mode = SellectPolice::ChosenMode();
    if (mode != Mode::Pursuit) Hide(NoneCarStates);
    if (mode == Mode::CrimeFighting) Hide(NoneCrimeFightingStates);
    for (const State& state : vandrell::States()) {
        MarkerOf(state).Star->sprite =
            IsStateOpen(Use<Prefs>(), state, mode) ? kOpenStar : kLockedStar;
    }
    // At once, so that a state left open in another mode cannot be entered before it is chosen.
    Describe(ShownState());
    Start(Reselect());
}

// The state is looked up after the wait, so a choice made in that half second is kept. Mark itself
// leaves CurrentState alone, so a fallback state is not written over the player's choice.
Sequence SellectControlNGUI::Reselect() {
    co_await Wait{0.5};
    Mark(ShownState());
    SendSilent(MarkerOf(ShownState()).entry->Parent(), msg::OnClick);
}

void SellectControlNGUI::Select(const State& state) {
    CurrentState = state.name;
    Mark(state);
}

void SellectControlNGUI::Mark(const State& state) {
    Marker& chosen = MarkerOf(state);
    SendSilent(chosen.entry->Parent(), msg::OnClick);
    Describe(state);
    for (Marker& marker : States) marker.Indi->SetActive(&marker == &chosen);
}

void SellectControlNGUI::Describe(const State& state) {
    const bool open = MarkerOf(state).Star->sprite == kOpenStar;
    StateGUI->text = state.name;
    DifficultyGUI->text = state.difficulty;
    LockedGUI->text = open ? "No" : "Yes";
    vehicle->text = VehicleLabel(state.vehicle);
    Continue->SetActive(open);
}

void SellectControlNGUI::OnFrame() {
    Marker& chosen = MarkerOf(ShownState());
    for (Marker& marker : States) {
        if (&marker != &chosen) marker.Star->color.a = 1;
    }
    Blink(*chosen.Star);
}

// Both halves count timeLeft down from fadeDuration. With 0.5 seconds and 0.1 gone, left is 0.4,
// so a fading star has alpha 0.4 and a rising one 0.1. A star newly chosen during a rise still has
// alpha 1 and so turns to fading at once.
void SellectControlNGUI::Blink(Sprite& star) {
    constexpr float kBrightest = 0.5f;
    if (fadein ? star.color.a >= kBrightest : star.color.a <= 0) {
        timeLeft = fadeDuration;
        fadein = !fadein;
        return;
    }
    timeLeft -= DeltaTime();
    const float left = kBrightest * static_cast<float>(std::max(timeLeft / fadeDuration, 0.0));
    star.color.a = fadein ? kBrightest - left : left;
}

void SellectControlNGUI::loadselect() {
    Continue->SetActive(false);
    TheWorld().LoadScene(PickerScene(ShownState().vehicle));
}

// The state must be an element of the catalogue itself, since its address gives the index; a copy
// would not do. A missing marker makes at() throw.
SellectControlNGUI::Marker& SellectControlNGUI::MarkerOf(const State& state) {
    return States.at(&state - vandrell::States().data());
}

}  // namespace vandrell
