/*
 * Exercises widgets through made-up touches and keys, and checks the rectangles, textures and
 * colours that the painter produces for them. The fixture offers one screen that fills the display
 * and also receives the buttons' messages, so the game's record of kPressed tells which buttons
 * acted. Paint steps the game before painting, so that pending input and changes take effect
 * first. The last two tests stand apart: one rasterises an SVG, the other follows the notice about
 * a damaged save.
 */
#include "platform/ui/ui.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/input/input.h"
#include "platform/outside/device.h"
#include "platform/ui/overlay.h"
#include "platform/ui/painter.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

constexpr Message<int> kPressed{"Pressed"};

// Accepts the message and does nothing, so that a press has a receiver; the tests read the presses
// from the game.
class Listener final : public Behaviour {
public:
    const Operations& Answers() const override {
        static const Operations table{On(kPressed, [](Listener&) {})};
        return table;
    }
};

class Widgets : public testing::Test {
protected:
    template <class W>
    static W& Add(Object& parent, const Layout& layout, std::string name = "Widget") {
        W& widget = parent.AddChild(std::move(name)).Add<W>();
        widget.layout = layout;
        return widget;
    }
    // Puts the sprite and the button on one object. The number comes back as the message's
    // argument and tells buttons apart.
    Button& AddButton(Object& parent, const Layout& layout, int number) {
        Button& button = Add<Sprite>(parent, layout).Owner().Add<Button>();
        button.target = screen;
        button.handler = kPressed.name;
        button.argument = number;
        return button;
    }
    const std::vector<ScreenQuad>& Paint() {
        game.Step();
        return painter.Paint(game.TheWorld());
    }

    TestGame game{[](World& world) {
        Object& made = world.Create("Screen");
        made.Add<Panel>().layout = kFillParent;
        made.Add<Listener>();
    }};
    Object& screen = game.Named("Screen");
    Input& input = game.Use<Input>();
    Painter painter;
    const Vec2 middle{640, 360};
};

TEST_F(Widgets, LayoutFollowsTheScreenTheBannerAndScale) {
    auto& card = Add<Sprite>(screen, {anchor::BottomRight, {-20, 10}, {200, 100}});
    // The last pair stretches the strip with its parent: its width is 200 - 20 = 180. On a 1280 by
    // 720 screen the card starts at x 1280 - 20 - 200 = 1060, and the strip is centred along its
    // top edge, at 1070 and 10 + 100 - 30 = 80.
    auto& strip = Add<Sprite>(card.Owner(), {anchor::Top, {0, 0}, {-20, 30}, {1, 0}});
    EXPECT_THAT(strip.ScreenRect(), FieldsAre(1070, 80, 180, 30));

    game.Use<Device>().screenSize = {1920, 1600};
    game.Use<Ui>().bannerMargins = {.bottom = 40};
    // At this size layout units count double. The right edge is 1920 - 40 = 1880, and the bottom
    // is 80 for the banner margin plus 20 for the card's own offset.
    EXPECT_THAT(card.ScreenRect(), FieldsAre(1480, 100, 400, 200));
    // Scaling works about the card's centre, (1680, 200), and carries the strip along: its bottom
    // moves from 240 to 220 and its width from 360 to 180.
    card.Owner().local.scale = Vec3(0.5);
    EXPECT_THAT(strip.ScreenRect(), FieldsAre(1590, 220, 180, 30));
}

TEST_F(Widgets, AButtonActsWhenTheFingerLiftsOnIt) {
    AddButton(screen, {.size = {200, 100}}, 1);
    const float restingWidth = Paint().at(0).rect.width;
    input.PressFinger(0, middle);
    EXPECT_LT(Paint().at(0).rect.width, restingWidth);
    input.MoveFinger(0, {0, 0});
    EXPECT_EQ(Paint().at(0).rect.width, restingWidth);
    input.LiftFinger(0);
    game.Step();

    // Nor does a finger that came down elsewhere click it.
    input.PressFinger(0, {0, 0});
    input.MoveFinger(0, middle);
    input.LiftFinger(0);
    game.Step(2);
    EXPECT_EQ(game.Count(kPressed), 0);

    game.Tap(middle);
    EXPECT_EQ(game.Count(kPressed), 1);
}

TEST_F(Widgets, OnlyTheFrontmostShownThingTakesATouch) {
    Object& front = game.TheWorld().Create("Front");
    front.Add<Panel>().depth = 1;
    Button& upper = AddButton(front, {.size = {50, 50}}, 3);
    AddButton(screen, kFillParent, 1);
    AddButton(screen, kFillParent, 2);
    auto& veil = Add<Sprite>(screen, kFillParent);
    game.Step();

    // The four taps go to the front button (3), to nothing because that button is disabled yet
    // still covers the middle, to the later of the two full-screen buttons (2), and to the veil
    // once it blocks touches. Until then the veil lets touches through.
    game.Tap(middle);
    upper.SetEnabled(false);
    game.Tap(middle);
    front.SetActive(false);
    game.Tap(middle);
    veil.blocksTouches = true;
    game.Tap(middle);
    EXPECT_THAT(game.Arguments(kPressed), ElementsAre(3, 2));
}

TEST_F(Widgets, AButtonThatGoesWhileHeldDoesNothing) {
    Button& button = AddButton(screen, kFillParent, 1);
    game.Step();
    input.PressFinger(0, middle);
    button.Owner().Destroy();
    game.Step();
    input.LiftFinger(0);
    Paint();
    EXPECT_EQ(game.Count(kPressed), 0);
}

TEST_F(Widgets, TypingEditsTheTappedInputAndRaisesNoGestures) {
    auto& first = Add<TextInput>(screen, {anchor::Top, {0, 0}, {300, 60}}, "First");
    auto& second = Add<TextInput>(screen, {anchor::Bottom, {0, 0}, {300, 60}});
    first.maxLength = 3;
    game.Step();
    game.TapOn("First");
    int swipes = 0;
    const auto listening = input.FingerSwipe.Subscribe([&](int, Direction) { ++swipes; });

    // Length and Backspace count characters, not bytes. The limit of 3 leaves "é€x", two
    // Backspaces leave "é", and the control character after "b" is dropped. Arrow keys raise
    // swipes only while no input is being typed into, hence none for Left here and one for Right
    // below.
    input.Type("é€xyz");
    input.PressKey(Key::Backspace);
    input.PressKey(Key::Backspace);
    input.Type("b\x01");
    input.PressKey(Key::Tab);
    input.Type("next");
    input.PressKey(Key::Left);
    game.Step();
    EXPECT_EQ(first.text, "éb");
    EXPECT_EQ(swipes, 0);

    second.Owner().SetActive(false);
    input.Type("lost");
    game.Step();
    input.PressKey(Key::Right);
    game.Step();
    EXPECT_EQ(second.text, "next");
    EXPECT_EQ(swipes, 1);
}

TEST_F(Widgets, AMaskedInputLooksTheSameWhateverItHolds) {
    auto& secret = Add<TextInput>(screen, {.size = {300, 60}});
    secret.masked = true;
    secret.text = "abc";
    const TextureRef before = Paint().at(0).texture;
    // Three characters like "abc", but with other widths and more bytes, so neither may show in
    // the masked picture.
    secret.text = "W€W";
    EXPECT_EQ(Paint().at(0).texture->image.pixels, before->image.pixels);
}

TEST_F(Widgets, LongTextShrinksOrWrapsIntoItsRectangle) {
    auto& label = Add<Label>(screen, {.size = {200, 90}});
    label.text = "A sentence that is far too long for one line of this label";
    const Rect shrunk = Paint().at(0).rect;
    label.wrap = true;
    const Rect wrapped = Paint().at(0).rect;
    EXPECT_LE(std::max(shrunk.width, wrapped.width), 200);
    EXPECT_GT(wrapped.height, 3 * shrunk.height);
    EXPECT_LE(wrapped.height, 96);
}

TEST_F(Widgets, AGrowingSpriteIsRasterisedSeldomAndEndsSharp) {
    auto& coin = Add<Sprite>(screen, {.size = {100, 100}});
    coin.sprite = "Coin";
    // Holding the references keeps each texture alive, so a new one cannot reuse an old address
    // and go uncounted.
    std::set<TextureRef> pictures;
    for (int frame = 0; frame <= 100; ++frame) {
        coin.Owner().local.scale = Vec3(1 + frame / 100.0);
        pictures.insert(Paint().at(0).texture);
    }
    EXPECT_LE(pictures.size(), 6u);
    EXPECT_EQ(Paint().at(0).texture->image.width, 200);
}

TEST_F(Widgets, OldTextsAreLetGoAndAMissingSpriteIsReportedOnce) {
    Add<Sprite>(screen, kFillParent).sprite = "NoSuchPicture";
    auto& counter = Add<Label>(screen, kFillParent);
    counter.text = "first";
    // A weak pointer watches the texture without keeping it alive.
    const std::weak_ptr<const Texture> first = Paint().at(0).texture;
    for (int i = 0; i < 600; ++i) {
        counter.text = std::to_string(i);
        Paint();
    }
    EXPECT_TRUE(first.expired());
    EXPECT_THAT(game.Errors(), ElementsAre(HasSubstr("NoSuchPicture")));
}

TEST_F(Widgets, TheOverlayHasItsOwnAlphaAndTheCanvasItsOwnOrigin) {
    const auto texture = std::make_shared<Texture>();
    auto& picture = screen.Add<ScreenTexture>();
    picture.texture = texture;
    picture.color.a = 0.25f;
    const auto drawing = game.Use<Canvas>().Pass.Subscribe([&](Canvas& canvas) {
        canvas.Draw(texture, {10, 20, 100, 50}, 30, {60, 45});
    });
    Paint();
    const std::vector<ScreenQuad> quads = Paint();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color.a, 0.5f);
    // The canvas counts y downwards from the top: 720 - 20 - 50 = 650. The same flip turns the
    // angle from 30 to -30, and the pivot (60, 45) is the centre of the rectangle. Painting twice
    // still gives two quads, so earlier draws do not pile up.
    EXPECT_THAT(quads[1].rect, FieldsAre(10, 650, 100, 50));
    EXPECT_EQ(quads[1].pivot, quads[1].rect.Center());
    EXPECT_EQ(quads[1].angle, -30);
}

TEST(Pictures, AnSvgStretchesToAnySize) {
    for (const std::string size : {R"(width="10" height="10")", R"(viewBox="0 0 10 10")"}) {
        const Image half =
            RasterizeSvg("<svg " + size + R"(><rect width="5" height="5"/></svg>)", {400, 6});
        ASSERT_EQ(IVec2(half.width, half.height), IVec2(400, 6));
        // The drawing is stretched without keeping its proportions: half of 10 by 10 becomes 200
        // columns by 3 rows, so column 199 and row 2 are the last ones filled.
        EXPECT_EQ(half.At(199, 2).a, 255);
        EXPECT_EQ(half.At(200, 2).a + half.At(199, 3).a, 0);
    }
}

TEST(Notices, ADamagedSaveIsToldOnScreenForAWhile) {
    const TempFolder data;
    Prefs(data.Path()).SetInt("Key", 1);
    for (const auto& file : std::filesystem::directory_iterator(data.Path())) {
        std::ofstream(file.path()) << std::string(4096, 'x');
    }
    TestGame game(MakeWorld({{"Empty", [](World&) {}}}, {.dataFolder = data.Path()}), "Empty");
    game.Step(2);
    game.TheWorld().LoadScene("Empty");
    // The notice has to survive the scene load, still show after 3 seconds and be gone 5 seconds
    // later.
    game.Run(3);
    EXPECT_THAT(game.The<Label>().text, HasSubstr("damaged"));
    game.Run(5);
    EXPECT_TRUE(game.Use<Ui>().Shown().empty());
}

}  // namespace
}  // namespace vandrell
