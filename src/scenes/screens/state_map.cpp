/*
 * Builds the screen for choosing a state, with a map of fifteen states on the left and a panel of
 * details on the right. AddMap lays the states down in three layers through AddState, which also
 * records in the controller the objects that stand for each state; AddDetails records the panel's
 * labels and button. The colours and the lists of states without levels depend on the mode that
 * SellectPolice reports, so the mode has to be chosen before this screen is built.
 */
#include "frontend/state_map.h"

#include <algorithm>
#include <numeric>

#include "frontend/decorations.h"
#include "frontend/mode_chooser.h"
#include "platform/prefs/prefs.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

/// Where a state lies, in the units of the map's picture from its top left. The outlines are the US
/// Census Bureau's, from the package us-atlas, simplified; Hawaii is enlarged.
struct Place {
    Vec2 corner, size;  ///< Of the state's own picture.
    Vec2 pin;           ///< The middle of its button.
    Vec2 reach;         ///< The size of its button. No two overlap.
};
constexpr Vec2 kMapSize{975, 620};
// The order has to be that of States(), because AddState pairs the two by index; the names at the
// line ends are only a guide.
constexpr std::array<Place, 15> kPlaces{{
    {{657, 454}, {170, 139}, {792, 520}, {120, 140}},  // Florida
    {{15, 149}, {151, 261}, {72, 336}, {124, 110}},    // California
    {{292, 340}, {257, 260}, {436, 470}, {170, 190}},  // Texas
    {{262, 226}, {136, 118}, {332, 282}, {130, 110}},  // Colorado
    {{80, 168}, {121, 191}, {142, 230}, {100, 100}},   // Nevada
    {{683, 198}, {81, 100}, {722, 242}, {84, 90}},     // Ohio
    {{499, 249}, {125, 118}, {558, 300}, {110, 84}},   // Missouri
    {{717, 248}, {149, 94}, {812, 296}, {94, 84}},     // Virginia
    {{28, 59}, {151, 135}, {103, 124}, {136, 108}},    // Oregon
    {{190, 28}, {190, 131}, {290, 90}, {176, 110}},    // Montana
    {{765, 107}, {138, 115}, {840, 160}, {116, 104}},  // NewYork
    {{520, 341}, {96, 97}, {564, 384}, {84, 82}},      // Arkansas
    {{532, 422}, {106, 104}, {568, 470}, {92, 88}},    // Louisiana
    {{729, 354}, {97, 84}, {782, 386}, {100, 88}},     // SouthCarolina
    {{244, 498}, {149, 115}, {300, 570}, {100, 96}},   // Hawaii
}};
constexpr float kPanelWidth = 236;

constexpr Layout OnMap(Vec2 corner, Vec2 size) {
    // The picture's y runs down while a layout's runs up, hence the sign: Florida's corner (657,
    // 454) becomes the offset (657, -454).
    return {anchor::TopLeft, {corner.x, -corner.y}, size};
}

/// The map's layers, from the back: the raised states, the chosen one, and the buttons.
struct Layers {
    // Separate parents keep a land that is added later from covering its neighbour's highlight or
    // button.
    Object &lands, &chosen, &pins;
};

void AddState(const Layers& layers, SellectControlNGUI& map, int index) {
    const State& state = States()[index];
    const Place& place = kPlaces[index];
    const std::string name(state.name), picture = "Map" + name;
    const Mode mode = SellectPolice::ChosenMode();
    const Color color = stage::ColorOf(state.vehicle);
    const bool open = IsStateOpen(map.Use<Prefs>(), state, mode);
    SellectControlNGUI::Marker& marker = map.States[index];

    Object& land = AddSprite(layers.lands, picture, picture, OnMap(place.corner, place.size),
                             open ? color : Mix(color, Rgb(0x8496cc), 0.55f).Scaled(0.88f))
                       .Owner();
    // The same picture in yellow, 3 units higher than the land: Florida's lies at 451 instead of
    // 454. It starts hidden, and the marker keeps it for the controller.
    marker.Indi = AddSprite(layers.chosen, "Indi" + name, picture,
                            OnMap(place.corner - Vec2(0, 3), place.size), Rgb(0xffdc4a))
                      .Owner();
    marker.Indi->SetActive(false);

    // A place gives the button's middle, but a layout needs its top left corner. Florida's pin
    // (792, 520) less half of (120, 140) gives (732, 450).
    Object& button = AddGroup(layers.pins, name, OnMap(place.pin - place.reach / 2.f, place.reach));
    Bind(button, {map.Owner(), SellectControlNGUI::HandlerOf(state)});
    Object& pin = AddGroup(button, "Pin", {.size = {64, 72}});
    pin.Add<PopOnClick>();
    AddSprite(pin, "Disc", "Disc", {anchor::Top, {0, 0}, {46, 46}}, kNight.WithAlpha(0.8f));
    marker.Star = AddSprite(pin, "Star" + name, "StarHiRes", {anchor::Top, {0, -2}, {42, 42}});
    Object& tag =
        AddCard(pin, "Tag", {anchor::Bottom, {0, 2}, {64, 26}}, Card::Plain, kNight).Owner();
    AddLabel(tag, "Number", std::to_string(index + 1), {anchor::Left, {3, 0}, {28, 26}},
             kBody.Sized(21));
    AddSprite(tag, "Vehicle", stage::IconOf(state.vehicle), {anchor::Right, {-5, 0}, {28, 28}},
              color);
    marker.entry = tag;

    const int firstLevel = LevelOf(state, 1, mode).number;
    // A state whose first level lies past RunAway's last one goes only into the first list. The
    // second takes those that RunAway reaches and CrimeFighting does not, so it fills only when
    // CrimeFighting has fewer levels. Land and button are listed together.
    if (firstLevel > LevelCount(Mode::RunAway)) {
        map.NoneCarStates.insert(map.NoneCarStates.end(), {land, button});
    } else if (firstLevel > LevelCount(Mode::CrimeFighting)) {
        map.NoneCrimeFightingStates.insert(map.NoneCrimeFightingStates.end(), {land, button});
    }
}

void AddMap(Object& screen, SellectControlNGUI& map) {
    // The room starts 14 from the left and is 236 + 30 narrower than the screen, so it ends 252
    // from the right edge, 2 short of the panel, whose left side is at 14 + 236 = 250.
    Object& room =
        AddGroup(screen, "Room", {anchor::BottomLeft, {14, 10}, {-kPanelWidth - 30, -108}, {1, 1}});
    Object& country = AddSprite(room, "Map", "MapUnitedStates", {.size = kMapSize}).Owner();
    country.Add<FitToParent>();
    const Layers layers{AddGroup(country, "Lands"), AddGroup(country, "Chosen"),
                        AddGroup(country, "Pins")};

    // From the north, so that each state covers the raised edge of the one behind it.
    std::array<int, kPlaces.size()> order{};
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, {}, [](int index) { return kPlaces[index].pin.y; });
    // This must come before the loop: AddState writes to States[index], and the indices arrive by
    // pin height, not in rising order. Montana (index 9, pin at 90) is first, then Oregon and New
    // York; Hawaii is last.
    map.States.resize(order.size());
    for (const int index : order) AddState(layers, map, index);
}

void AddDetails(Object& screen, SellectControlNGUI& map) {
    Object& card =
        AddCard(screen, "Details", {anchor::Right, {-14, -kHeaderHeight / 2}, {kPanelWidth, 460}})
            .Owner();
    map.Badges.emplace_back(
        AddSprite(card, "Badge", "PoliceBadgeiPhone", {anchor::Top, {0, -18}, {76, 76}}));
    map.StateGUI =
        AddLabel(card, "StateGUI", "", Row(anchor::Top, -98, 52, 14), kHeading.Sized(40).In(kGold));
    AddSprite(card, "Rule", "SirenRule", Row(anchor::Top, -156, 3));

    float y = -174;
    // Each call takes the next row, 54 high, and moves y down by 62, so the rows start at -174,
    // -236 and -298 with gaps of 8. The order of the calls is the order on the card.
    const auto addFact = [&](const char* name, const char* title) {
        Object& row = AddCard(card, title, Row(anchor::Top, y, 54, 12), Card::Well).Owner();
        y -= 62;
        AddLabel(row, "Title", title, {anchor::Left, {12, 0}, {84, 36}}, kNote.Sized(21).Left());
        return &AddLabel(row, name, "", {anchor::Right, {-12, 0}, {104, 40}},
                         kBody.Sized(24).Right());
    };
    map.vehicle = addFact("vehicle", "Vehicle");
    map.DifficultyGUI = addFact("DifficultyGUI", "Difficulty");
    map.LockedGUI = addFact("LockedGUI", "Locked");

    // The hint lies under the button, and shows when that is hidden.
    AddLabel(card, "Hint", "Win level 3 of the state before it", Row(anchor::Bottom, 24, 60, 24),
             kNote.Sized(21).Wrapped());
    map.Continue = AddButton(card, "Continue", {"Continue", "", Look::Gold},
                             Row(anchor::Bottom, 14, 80, 12), {map.Owner(), "loadselect"});
}

}  // namespace

void BuildStateMap(World& world) {
    stage::AddShowroom(world, stage::kCityAlone);
    auto& map = stage::AddController(world).Add<SellectControlNGUI>();

    Object& screen = AddScreen(world, "Screen");
    AddSprite(screen, "Shade", "", Inset(0, -100), kNight.WithAlpha(0.72f));
    AddHeader(screen, "Choose a state", {map.Owner(), "loadmenu"});
    AddMap(screen, map);
    AddDetails(screen, map);
}

}  // namespace vandrell
