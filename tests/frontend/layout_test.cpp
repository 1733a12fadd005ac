/*
 * Opens the screens other than the introduction and checks them as a whole: first that the buttons
 * keep to the layout rules at several screen sizes, then that each screen opens and returns to the
 * menu with extreme numbers in the save. The list of screens comes from AddScreens, so a new
 * screen is covered without a change here.
 */
#include <climits>

#include "frontend/front_end.h"

namespace vandrell {
namespace {

std::vector<std::string> ScreensAfterStartUp() {
    SceneCatalog screens;
    AddScreens(screens);
    std::vector<std::string> names;
    for (const Scene& screen : screens) {
        if (screen.name != "Introduction") names.push_back(screen.name);
    }
    return names;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Edges may share up to half a pixel, which allows for rounding: a button ending at 100 and
    // one starting at 99.6 do not overlap. Both axes must exceed it.
    constexpr float kSlack = 0.5f;
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
}

void ExpectSoundLayout(FrontEnd& game, Vec2 size) {
    const Ui& ui = game.Use<Ui>();
    // The margin is in layout units and has to be scaled to pixels. The height is counted from the
    // bottom edge, so a button's y must be at least this.
    const float banner = ui.bannerMargins.bottom * UnitScale(size);
    ASSERT_GT(banner, 0);
    std::vector<PlacedWidget> buttons;
    for (const PlacedWidget& placed : ui.Shown()) {
        const Object& object = placed.widget->Owner();
        SCOPED_TRACE(object.name);
        if (const auto* sprite = object.Get<Sprite>(); sprite && !sprite->sprite.empty()) {
            EXPECT_TRUE(ReadFile(AssetPath("sprites/" + sprite->sprite + ".svg")));
        }
        // Sprites are checked on every widget, but the size and place rules apply only to buttons
        // under Screen.
        if (!object.Get<Button>() || !object.IsBelow(game.Named("Screen"))) continue;
        const Rect& rect = placed.rect;
        // At a height of 480 this asks for 33.6 pixels.
        EXPECT_GE(rect.height, 0.07f * size.y);
        EXPECT_TRUE(rect.x >= 0 && rect.x + rect.width <= size.x);
        EXPECT_TRUE(rect.y >= banner && rect.y + rect.height <= size.y);
        EXPECT_TRUE(ui.PointToClick(*object.Get<Button>()));
        // Comparing with the buttons already seen covers each pair once.
        for (const PlacedWidget& other : buttons) {
            EXPECT_FALSE(Overlap(rect, other.rect)) << other.widget->Owner().name;
        }
        buttons.push_back(placed);
    }
}

TEST(Screens, ButtonsAreLargeApartAndClearOfTheBannerAtEverySize) {
    for (const IVec2 size : {IVec2{800, 480}, {1024, 768}, {1280, 720}, {2560, 1080}}) {
        FrontEnd game("Introduction", {}, {.screenSize = size});
        // Must follow the construction of the game, which sets the run-away mode.
        SellectPolice::ChooseMode(Mode::Pursuit);
        for (const std::string& screen : ScreensAfterStartUp()) {
            SCOPED_TRACE(screen + " at height " + std::to_string(size.y));
            game.Open(screen);
            game.Step();
            ExpectSoundLayout(game, size);
        }
    }
}

TEST(Screens, EachOpensAndLeadsBackWhateverTheSaveHolds) {
    for (const int value : {INT_MIN, -1, 15, INT_MAX}) {
        Saved saved;
        for (const char* key : {"MyCash", "MyTruck", "MyPatrol", "MyBike", "MyBoat", "MyHeli",
                                "Tips", "TipsBike", "TipsHeli", "TipsBoat", "HaveMusic",
                                "CashHow03", "FloridaLevel1Stars", "FloridaLevel2Stars"}) {
            saved.emplace_back(key, value);
        }
        FrontEnd game("Menu", saved);
        for (const std::string& screen : ScreensAfterStartUp()) {
            if (screen == "Menu") continue;
            for (const State& state : States()) {
                // A picker needs a state that uses its vehicle. With several such states the last
                // one in the list is kept.
                if (PickerScene(state.vehicle) == screen) {
                    SellectControlNGUI::CurrentState = state.name;
                }
            }
            game.Open(screen);
            game.Click("loadmenu");
            EXPECT_EQ(game.Scene(), "Menu") << screen;
        }
        // Visiting screens must neither spend the cash nor correct an odd amount.
        EXPECT_EQ(game.Cash(), value);
        EXPECT_THAT(game.Errors(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace vandrell
