/*
 * Builds two scenes and enters both in the catalogue by name. The menu scene fills one world with
 * loading pictures, three moving exhibits, and a header and buttons that act by sending named
 * operations to an object. A swipe travels from the relay to the pickup that AddExhibits hands
 * back, where SwipedAbout turns it into a move. Targets must exist before the controls that name
 * them, so the controller and the exhibits are made ahead of the buttons. The introduction scene
 * is just a showroom, a logo and its control.
 */
#include "scenes/workshop/menu_workshop.h"

#include "art/kit/store.h"
#include "art/props/pickups.h"
#include "core/messages.h"
#include "frontend/decorations.h"
#include "frontend/start_up.h"
#include "frontend/turntables.h"
#include "platform/base/assets.h"
#include "scenes/screens/stage.h"

namespace vandrell {
namespace {

using namespace ui;

/// What the swipe relay steers: it nudges its object a step each way.
class SwipedAbout final : public Behaviour {
public:
    // The table is static and so shared by every instance, which is why a handler is given its
    // object as self instead of capturing one. The step is captured by value, because nudge has
    // returned long before a message arrives.
    const Operations& Answers() const override {
        const auto nudge = [](Message<> message, Vec3 step) {
            return On(message, [step](SwipedAbout& self) { self.Owner().Move(step * 0.5); });
        };
        static const Operations table{nudge(msg::GoLeft, -kAxisX), nudge(msg::GoRight, kAxisX),
                                      nudge(msg::GoUp, kAxisY), nudge(msg::GoDown, -kAxisY)};
        return table;
    }
};

void AddLoadingPictures(World& world) {
    constexpr std::array kIcons{"IconCar", "IconHeli", "IconBike", "IconBoat"};
    Object& object = world.Create("LoadingPictures");
    auto& animation = object.Add<MenuLoadingJeep>();
    animation.mytexture = object.Add<ScreenTexture>();
    animation.mytexture->inset = {24, 110, 96, 96};
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        const std::string file = std::string("sprites/") + kIcons[i] + ".svg";
        // A picture that can't be read becomes an empty text here, so the scene is still built.
        animation.frames[i] =
            art::SvgTexture(file, ReadFile(AssetPath(file)).value_or(""), {96, 96});
    }
}

/// Returns the object that swipes move.
Object& AddExhibits(World& world) {
    // It comes to rest about 1.1 below where it is put.
    Object& car = world.Create("SinkingCar", {0, 1.2, 0});
    // The control acts on the parent and the car is shown on a child, so each has a transform of
    // its own. The coin below is split in the same way.
    car.Add<MenuCarControl>();
    stage::ShowPoliceCar(car.AddChild("Turntable"), 0);

    Object& pickup = world.Create("Pickup", {4.8, 2, 0});
    art::BuildYieldPickup(pickup);
    pickup.Add<PickupMenuControl>();

    Object& riser = world.Create("RisingCoin", {-4.8, -1, 0});
    riser.Add<ButtonsMoveInShake>();
    Object& coin = riser.AddChild("Coin");
    art::BuildCoin(coin);
    coin.Add<CoinMenuControl>();

    Object& backdrop = world.Create("Backdrop", {0, 1.5, 9});
    // The whole transform is replaced, so the position has to be passed back in. Scaled, the board
    // measures 10 by 0.1 by 3, and the quarter turn stands it upright.
    backdrop.local = {backdrop.local.position, Euler(-90, 0, 0), {4, 1, 2.5}};
    backdrop.Add<MenuBackControl>();
    art::AddMesh(backdrop, "Board", art::CachedMesh("workshop board", [](art::MeshBuilder& b) {
                     b.Use(kNavy, 0.5f).Box(Vec3f(0), {2.5f, 0.1f, 1.2f});
                 }));
    pickup.Add<SwipedAbout>();
    return pickup;
}

void BuildMenuWorkshop(World& world) {
    stage::AddShowroom(world, {{0, -20}, 19});
    AddLoadingPictures(world);
    Object& controller = world.Create("Controller");
    controller.Add<IsArcadeControl>();
    controller.Add<MenuEcatrenaPause>();

    Object& screen = AddScreen(world, "Screen");
    AddHeader(screen, "Menu workshop", {controller, "AlertClicked", std::string("OK")});
    auto& relay = world.Create("SwipeRelay").Add<OneFingerGestureSampleMenu>();
    relay.Menu = AddExhibits(world);
    relay.Status = AddLabel(screen, "Status", "Swipe to move the pickup",
                            Row(anchor::Top, -100, 40), kBody.Outlined());

    // Four buttons, 220 wide and 230 apart, centre on -345, -115, 115 and 345, which balances the
    // row about the middle. A fifth would need a new start.
    float x = -345;
    const auto add = [&](const char* caption, const Action& action) {
        AddButton(screen, caption, {caption}, {anchor::Bottom, {x, 20}, {220, 64}}, action);
        x += 230;
    };
    add("Arcade on", {controller, "SetArcadeTrue"});
    add("Arcade off", {controller, "SetArcadeFalse"});
    add("Restart the bob", {world.FindNamed("SinkingCar"), "NewPosition"});
    add("Cancel alert", {controller, "PromptCancelled"});
}

void BuildOldIntroduction(World& world) {
    stage::AddShowroom(world, {{0, -90}, 18});
    AddSprite(AddScreen(world, "Screen"), "Logo", "Logo", {anchor::Center, {0, 120}, {768, 252}});
    world.Create("StartUp").Add<IntroductionControl>();
}

}  // namespace

void AddMenuWorkshops(SceneCatalog& scenes) {
    scenes.push_back({"WorkshopMenu", BuildMenuWorkshop});
    scenes.push_back({"WorkshopIntroduction", BuildOldIntroduction});
}

}  // namespace vandrell
