/*
 * Builds the store: a grid of shelves, one for each line of upgrades and one for each weapon,
 * under a header with the balance. kLines and kWeapons hold the looks, while keys and handlers
 * come from kStoreLines and kStoreWeapons at the same index. AddLine and AddWeapon both start from
 * AddShelf, add their own marks and buttons, and record these in the controller's entry for that
 * index. Presses go to the controller, so it is made before the shelves.
 */
#include "frontend/store.h"

#include <fmt/core.h>

#include "frontend/decorations.h"
#include "scenes/screens/screens.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

struct Goods {
    const char* title;
    const char* icon;
    Color tint;
    const char* costLabel;
    const char* valueFormat;  ///< How a tier's value reads on its mark.
};
constexpr Color kViolet = Rgb(0xc9a2ff);
// Pairs up with kStoreLines by position. An entry too many does not compile, but a missing one
// does, and leaves null texts at the end.
constexpr std::array<Goods, kStoreLines.size()> kLines{{
    {"Coins more often", "Coin", kWhite, "CostCoinsHow", "{}s"},
    {"Coins worth more", "Coin", kWhite, "CostCoinsVal", "${}"},
    {"Invisible more often", "IconGhost", kViolet, "CostInvisibleHow", "{}s"},
    {"Invisible for longer", "IconGhost", kViolet, "CostInvisibleDur", "{}s"},
    {"Yield more often", "IconYield", kIce, "CostYieldHow", "{}s"},
    {"Yield for longer", "IconYield", kIce, "CostYieldDur", "{}s"},
}};
constexpr std::array<Goods, kStoreWeapons.size()> kWeapons{{
    {"Machine guns", "IconBullets", Rgb(0xff8a5c), "CostWeapon02", ""},
    {"Rockets", "IconRocket", Rgb(0xff8a5c), "CostWeapon03", ""},
}};

constexpr Vec2 kShelf{456, 120};
constexpr float kGap = 8;
constexpr Vec2 kMark{64, 60};
constexpr const char* kOpenMark = "StoreUpgradeNoHiRes";

struct Shelf {
    Object& card;
    Label& cost;
};

/// Shelves fill two columns, row by row.
Shelf AddShelf(Object& grid, std::size_t place, const Goods& goods) {
    // The row is cast to int before it is negated, as an unsigned value would wrap round. Place 5
    // gives the cell (1, -2), and with a step of 464 by 128 the shelf's corner lies at (464,
    // -256).
    const Vec2 cell(place % 2, -static_cast<int>(place / 2));
    Object& card =
        AddCard(grid, goods.title, {anchor::TopLeft, cell * (kShelf + kGap), kShelf}).Owner();
    Object& well = AddCard(card, "Well", {anchor::Left, {12, 0}, {80, 96}}, Card::Well).Owner();
    AddSprite(well, "Icon", goods.icon, {.size = {58, 58}}, goods.tint);
    AddLabel(card, "Title", goods.title, {anchor::TopLeft, {104, -8}, {214, 36}},
             kHeading.Sized(25).Left());
    return {card, AddLabel(card, goods.costLabel, "", {anchor::TopRight, {-14, -8}, {126, 36}},
                           kBody.Sized(22).In(kGold).Right())};
}

void AddLine(Object& grid, StoreControlNGUI& store, std::size_t index) {
    const StoreLine& line = kStoreLines[index];
    const Shelf shelf = AddShelf(grid, index, kLines[index]);
    store.lines[index].cost = shelf.cost;
    for (int tier = 1; tier <= kUpgradeTiers; ++tier) {
        // Marks are 64 wide and 69 apart. The first starts at 104, clear of the icon's well, and a
        // fifth would end at 444 of the shelf's 456.
        const Vec2 corner{104 + 69 * (tier - 1), 11};
        Sprite& mark = AddSprite(shelf.card, line.upgrade.Key(tier), kOpenMark,
                                 {anchor::BottomLeft, corner, kMark});
        const int value = line.upgrade.tiers[tier - 1];
        // The pattern comes from a table, so fmt can check it only at run time; a value of 5 reads
        // as "5s" or "$5".
        AddLabel(mark.Owner(), "Value", fmt::format(fmt::runtime(kLines[index].valueFormat), value),
                 {anchor::Top, {0, -8}, {56, 32}}, kBody.Sized(24));
        Bind(mark.Owner(), {store.Owner(), line.Handler(tier)});
        store.lines[index].marks[tier - 1] = mark;
    }
}

void AddWeapon(Object& grid, StoreControlNGUI& store, std::size_t index) {
    const StoreWeapon& weapon = kStoreWeapons[index];
    const std::string name(weapon.key);
    // Weapons carry on counting after the lines: with six of those, they take places 6 and 7, the
    // fourth row.
    const Shelf shelf = AddShelf(grid, kLines.size() + index, kWeapons[index]);
    Sprite& mark = AddSprite(shelf.card, name, kOpenMark, {anchor::BottomLeft, {104, 11}, kMark});
    AddSprite(mark.Owner(), "Icon", "IconTarget", {anchor::Top, {0, -8}, {30, 30}});
    AddLabel(shelf.card, "Use", "For Crime Fighting", {anchor::BottomLeft, {178, 16}, {96, 52}},
             kNote.Sized(19).Left().Wrapped());
    Object& button = AddButton(shelf.card, name + "Button", {"Buy", "", Look::Gold},
                               {anchor::BottomRight, {-12, 11}, {150, kButtonHeight}},
                               {store.Owner(), std::string(weapon.handler)});
    store.weapons[index] = {mark, shelf.cost, CaptionOf(button, "Buy" + name)};
}

}  // namespace

void BuildStore(World& world) {
    stage::AddShowroom(world, stage::kCityAlone);
    auto& store = stage::AddController(world).Add<StoreControlNGUI>();

    Object& screen = AddScreen(world, "Screen");
    AddSprite(screen, "Shade", "", Inset(0, -100), kNight.WithAlpha(0.4f));
    store.mycash = AddBalance(AddHeader(screen, "Store", {store.Owner(), "loadmenu"}), "mycash");

    // The strip under the shelves is kept for the message panel.
    Object& room = AddGroup(screen, "Room", {anchor::Bottom, {0, 56}, {-32, -154}, {1, 1}});
    // Two columns and four rows, less the gap after the last of each: 920 by 504. A ninth shelf
    // would need another row here.
    Object& grid = AddGroup(room, "Shelves", {.size = Vec2(2, 4) * (kShelf + kGap) - kGap});
    grid.Add<FitToParent>();
    for (std::size_t i = 0; i < kLines.size(); ++i) AddLine(grid, store, i);
    for (std::size_t i = 0; i < kWeapons.size(); ++i) AddWeapon(grid, store, i);

    const Notice notice = AddNotice(screen, "internetmessage", "messagelabel");
    // Replaces the layout that AddNotice gave the panel. It spans 5 to 51 above the lower edge and
    // so stays under the shelves, whose room starts at 56.
    notice.panel.Get<Widget>()->layout = {anchor::Bottom, {0, 5}, {560, 46}};
    store.internetmessage = notice.panel;
    store.messagelabel = notice.label;
}

}  // namespace vandrell
