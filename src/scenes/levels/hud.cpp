// What is on the screen during play.
#include <fmt/core.h>

#include "art/sound/sounds.h"
#include "core/keys.h"
#include "platform/outside/device.h"
#include "platform/prefs/prefs.h"
#include "scenes/levels/hud_parts.h"

namespace vandrell {
namespace {

using namespace ui;

constexpr float kEdge = 14;
constexpr float kBarHeight = 64;
// Offsets from a top anchor are negative downward: -14 - 64 - 10 = -88, which leaves a gap of 10
// below the top bar. The suspect view and the first indicator both hang from here.
constexpr float kUnderBar = -kEdge - kBarHeight - 10;
constexpr Layout kSuspectView{anchor::TopRight, {-kEdge, kUnderBar}, {216, 136}};
/// A third of the height up to which taps steer: more than any screen, so that all of it counts.
constexpr float kWholeScreen = 10000;

// The order of the tests matters: no level means the online chase, then the mode decides, and the
// vehicle of the level's state counts only in neither of those two modes. An unlisted vehicle
// falls back to Car.
Play PlayOf(const std::optional<Level>& level) {
    if (!level) return Play::Online;
    if (level->mode == Mode::RunAway) return Play::RunAway;
    if (level->mode == Mode::CrimeFighting) return Play::CrimeFighting;
    switch (level->TheState().vehicle) {
        case Vehicle::Heli: return Play::Heli;
        case Vehicle::Bike: return Play::Bike;
        case Vehicle::Boat: return Play::Boat;
        default: return Play::Car;
    }
}

Object& AddPlate(Object& parent, const std::string& name, const Layout& layout) {
    return AddCard(parent, name + "Plate", layout, Card::Glass).Owner();
}

// Sets hud.Dashboard, which the indicators and the online gauge dereference as their parent, so
// this has to run before either is added.
void AddReadouts(CarNGUI& hud, const std::optional<Level>& level) {
    Object& board = AddGroup(hud.Owner(), "Dashboard");
    hud.Dashboard = board;

    Object& purse = AddPlate(board, "Cash", {anchor::TopLeft, {kEdge, -kEdge}, {190, kBarHeight}});
    AddSprite(purse, "Coin", "Coin", {anchor::Left, {12, 0}, {40, 40}});
    hud.Cash = AddLabel(purse, "Cash", "", {anchor::Left, {60, 0}, {118, 48}}, kCash.Left());

    // The bar's 524 units are shared out by hand: flag and distance end at 172, the speed takes
    // 177 to 347, the time 366 to 466 and the clock 476 to 508. Widening one means moving its
    // neighbour.
    Object& bar = AddPlate(board, "Trip", {anchor::Top, {0, -kEdge}, {524, kBarHeight}});
    AddSprite(bar, "Rule", "SirenRule", {anchor::Bottom, {0, 5}, {150, 3}});
    hud.Speed =
        AddLabel(bar, "Speed", "0/kmh", {anchor::Center, {0, 3}, {170, 52}}, kHeading.Sized(42));

    const TextStyle side = kHeading.Sized(28);
    AddSprite(bar, "Flag", "IconFlag", {anchor::Left, {16, 0}, {32, 32}}, kIce);
    // In a level the distance moves up by 9 to make room for the goal beneath it; without a level
    // there is no goal line and it stays centred.
    hud.Distance = AddLabel(bar, "Distance", "0km", {anchor::Left, {56, level ? 9 : 0}, {116, 34}},
                            side.Left());
    if (level) {
        AddLabel(bar, "Goal", fmt::format("GOAL {}", level->Row().tripdistance),
                 {anchor::Left, {56, -17}, {116, 20}}, kBody.Sized(17).In(kMuted).Left());
    }
    AddSprite(bar, "Clock", "IconClock", {anchor::Right, {-16, 0}, {32, 32}}, kIce);
    hud.CurTime =
        AddLabel(bar, "CurTime", "0:0", {anchor::Right, {-58, 0}, {100, 40}}, side.Right());
}

// Rows step down by 54, so pills 48 high keep a gap of 6: row 0 starts at -88, row 1 at -142. The
// name serves as both object name and caption, and the pill is returned switched off.
Object& AddIndicator(CarNGUI& hud, const std::string& name, const char* icon, Color color,
                     int row) {
    const Layout layout{anchor::TopLeft, {kEdge, kUnderBar - 54.f * row}, {190, 48}};
    Object& pill = AddCard(*hud.Dashboard, name, layout, Card::Glass).Owner();
    AddCard(pill, "Edge", kFillParent, Card::Frame, color);
    AddSprite(pill, "Icon", icon, {anchor::Left, {16, 0}, {32, 32}}, color);
    AddLabel(pill, "Caption", name, {anchor::Left, {60, 0}, {118, 40}}, kHeading.Sized(26).Left());
    return Hidden(pill);
}

Object& AddTrickButton(CarNGUI& hud, int number, const char* caption, const char* icon) {
    constexpr Vec2 kSize{100, 112};
    // Counted from the right edge: button 3 sits at -14, button 2 at -122 and button 1 at -230, so
    // they read 1, 2, 3 from left to right with 8 between them.
    const Layout layout{anchor::BottomRight, {-kEdge - (kSize.x + 8) * (3 - number), kEdge}, kSize};
    Object& button = AddButton(hud.Owner(), fmt::format("TrickButton0{}", number), {}, layout,
                               {hud.Player, fmt::format("ClickedTrick0{}", number)});
    AddSprite(button, "Icon", icon, {anchor::Top, {0, -10}, {62, 62}});
    AddLabel(button, "Caption", caption, Row(anchor::Bottom, 12, 26, 6), kHeading.Sized(21));
    return button;
}

struct Weapon {
    const char* icon;
    std::string_view key;  ///< Present once it has been bought; empty for the free one.
    Ref<Object> CarNGUI::*picture;
    Ref<Object> CarNGUI::*button;
    Ref<Sprite> CarNGUI::*lamp;
};
// The position in this table matters: the first entry becomes the object Weapon01 and its button
// sends SetWeapon01, and so on, so reordering the rows changes which message an icon sends. The
// member pointers let one function fill in the fields of all three.
constexpr std::array<Weapon, 3> kWeapons{{
    {"IconGun", {}, &CarNGUI::Weapon01, &CarNGUI::Weapon01Sprite, &CarNGUI::Weapon01Indicator},
    {"IconBullets", key::Weapon02, &CarNGUI::Weapon02, &CarNGUI::Weapon02Sprite,
     &CarNGUI::Weapon02Indicator},
    {"IconRocket", key::Weapon03, &CarNGUI::Weapon03, &CarNGUI::Weapon03Sprite,
     &CarNGUI::Weapon03Indicator},
}};

// The HUD itself enables the buttons and lights the lamps of the weapons that have been bought.
void AddWeapon(CarNGUI& hud, int index) {
    const Weapon& weapon = kWeapons[index];
    const std::string name = fmt::format("Weapon0{}", index + 1);
    const bool free = weapon.key.empty();
    const bool locked = !free && !hud.Use<Prefs>().Has(weapon.key);

    Object& picture =
        AddSprite(*hud.ShootButton, name, weapon.icon, {anchor::Center, {0, 12}, {56, 56}}).Owner();
    picture.SetActive(free);
    hud.*weapon.picture = picture;

    // The first weapon stands on top: its offset is 14 + 92 * 2 = 198, then 106, then 14, with 8
    // between buttons 84 high.
    const Layout layout{anchor::BottomLeft, {kEdge, kEdge + 92.f * (2 - index)}, {112, 84}};
    Object& button = AddButton(hud.Owner(), name + "Sprite", {.look = Look::Dark}, layout,
                               {hud.Owner(), "Set" + name, {}, true});
    button.Get<Button>()->SetEnabled(free);
    button.Get<Sprite>()->blocksTouches = true;
    hud.*weapon.button = button;
    AddSprite(button, "Icon", weapon.icon, {anchor::Left, {14, 2}, {56, 56}},
              kWhite.WithAlpha(locked ? 0.3f : 1));

    const Layout socket{anchor::Right, {-13, 2}, {22, 22}};
    AddSprite(button, "Socket", locked ? "IconLock" : "Ring", socket, kMuted);
    hud.*weapon.lamp =
        AddSprite(button, name + "Indicator", "Disc", {anchor::Right, {-16, 2}, {16, 16}},
                  free ? CarNGUI::kChosenLamp : CarNGUI::kIdleLamp.WithAlpha(0));
}

// The fire button is only a picture: the whole column that it stands in fires.
void AddWeapons(CarNGUI& hud) {
    const Layout layout{anchor::BottomRight, {-10, kEdge + 20}, {124, 124}};
    hud.ShootButton = AddSprite(hud.Owner(), "ShootButton", "FireButton", layout).Owner();
    AddLabel(*hud.ShootButton, "Caption", "FIRE", {anchor::Center, {0, -26}, {70, 26}},
             kHeading.Sized(22));
    for (int i = 0; i < std::ssize(kWeapons); ++i) AddWeapon(hud, i);
    hud.WeaponChangeSound = art::Sound(art::Sfx::WeaponChange);
}

}  // namespace

CarNGUI& AddHud(World& world, const std::optional<Level>& level, const Ref<Object>& player,
                Object& camera) {
    Object& screen = AddScreen(world, "CarNGUI");
    auto& music = screen.Add<AudioSource>();
    music.clip = art::Sound(art::Sfx::ChaseTune);
    music.loop = music.autoplay = true;

    const Play play = PlayOf(level);
    auto& hud = screen.Add<CarNGUI>();
    // These fields come before the widgets: the trick buttons and the End run buttons take
    // hud.Player as the target of their messages, and HaveTricks and CrimeFighting choose which
    // widgets are added below.
    hud.Player = player;
    hud.HaveTricks = play == Play::Bike;
    hud.CrimeFighting = play == Play::CrimeFighting;
    hud.screenHeight = kWholeScreen;

    AddReadouts(hud, level);
    hud.CameraButton = AddButton(screen, "CameraButton", {"", "IconCamera", Look::Dark},
                                 {anchor::TopRight, {-kEdge, -kEdge}, {84, kBarHeight}},
                                 {camera, "AdjustZoom", {}, true});
    // The group only reserves a rectangle, which SuspectInset looks up by this name.
    AddGroup(screen, "SuspectView", kSuspectView);
    hud.Yield = AddIndicator(hud, "Yield", "IconYield", kYieldColor, 0);
    hud.Invisible = AddIndicator(hud, "Invisible", "IconGhost", kGhostColor, 1);
    if (hud.HaveTricks) {
        hud.TrickButton01 = AddTrickButton(hud, 1, "Wheelie", "IconWheelie");
        hud.TrickButton02 = AddTrickButton(hud, 2, "Surf", "IconSurf");
        hud.TrickButton03 = AddTrickButton(hud, 3, "Handstand", "IconHandstand");
    }
    if (hud.CrimeFighting) AddWeapons(hud);
    if (play == Play::Online) AddOnlineWidgets(hud);

    AddGameOver(hud, play);
    AddWinPanels(hud, level);
    AddTutorials(hud, play);
    return hud;
}

// Turns the reserved rectangle into fractions of the screen by dividing by its width and height:
// on a screen 1280 wide, a left edge at 960 gives 0.75. AddHud must have run in this world first,
// since the group is found by name.
Rect SuspectInset(const World& world) {
    const Rect place = Ref(Ref(world.FindNamed("SuspectView"))->Get<Widget>())->ScreenRect();
    const Vec2 screen = world.Use<Device>().screenSize;
    return {place.x / screen.x, place.y / screen.y, place.width / screen.x,
            place.height / screen.y};
}

}  // namespace vandrell
