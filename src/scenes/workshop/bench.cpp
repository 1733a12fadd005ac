/*
 * Holds the tools that several workshop scenes build with. Sprites are read from SVG files and
 * turned into cached textures, from which the end screen's words and round buttons are painted.
 * FitEndScreen lays these out as overlays in pixels, while AddLevers uses the layout units of the
 * ordinary widgets. DrawProp is separate from both and puts a piece of scenery into a caller's
 * mesh.
 */
#include "scenes/workshop/bench.h"

#include <fmt/core.h>

#include "art/kit/store.h"
#include "art/sound/sounds.h"
#include "hud/overlays.h"
#include "platform/base/assets.h"
#include "platform/outside/device.h"

namespace vandrell {
namespace {

// Both sizes keep the proportions of their places in FitEndScreen, or the pictures would be
// stretched: 450:180 is 40:16, and 720:160 is 63:14.
constexpr IVec2 kStarsPixels{450, 180};
constexpr IVec2 kWordsPixels{720, 160};

/// Takes its button away once the thing that it works on is gone.
class GoesWithTarget final : public Behaviour {
public:
    // Needs a Button on the same object. A lever without a target is bound to its own button, so
    // it stays.
    void OnLateFrame() override { Owner().SetActive(bool(Owner().Get<Button>()->target)); }
};

TextureRef Words(const std::string& text) {
    return art::CachedTexture("end screen words " + text, [&] {
        Image banner(kWordsPixels.x, kWordsPixels.y, ui::kNight.WithAlpha(0.7f));
        const Image line = RasterizeText(text, Font::Heading, 104, ui::kWhite);
        // Centres the line: one of 600 by 100 pixels goes to (60, 30).
        banner.Paint(line, (kWordsPixels - IVec2(line.width, line.height)) / 2);
        return Texture{std::move(banner)};
    });
}

TextureRef RoundButton(const std::string& icon) {
    return art::CachedTexture("end screen button " + icon, [&] {
        // This is a copy, so painting the icon on it leaves the cached plain button as it was.
        Image button = SpriteTexture("ButtonBlue", {192, 192})->image;
        // An offset of 40 would centre 112 in 192; the 34 allows for the button's darker lip.
        button.Paint(SpriteTexture(icon, {112, 112})->image, {40, 34});
        return Texture{std::move(button)};
    });
}

}  // namespace

TextureRef SpriteTexture(const std::string& sprite, IVec2 size) {
    // The file is read on each call, even when the texture is cached already, so keep the result
    // and don't ask again every frame. An unreadable file counts as empty text.
    const std::string svg = ReadFile(AssetPath("sprites/" + sprite + ".svg")).value_or("");
    return art::SvgTexture(fmt::format("sprite {} {}", sprite, size.x), svg, size);
}

ScreenTexture& AddOverlay(World& world, std::string name, TextureRef texture, const Rect& inset) {
    auto& picture = world.Create(std::move(name)).Add<ScreenTexture>();
    picture.texture = std::move(texture);
    picture.inset = inset;
    return picture;
}

// Call it once per end screen, since the star frames are appended. The screen size is read here
// and a later change is not followed.
void FitEndScreen(World& world, EndScreen& screen) {
    const Vec2 pixels = world.Use<Device>().screenSize;
    // Places are in hundredths of the screen's height, from the middle of its bottom edge.
    const auto add = [&](const char* name, TextureRef texture, Vec2 centre, Vec2 size) {
        const float unit = pixels.y / 100;
        // On a screen of 1600 by 800 a unit is 8 pixels, so the menu button, centred at (-10, 18)
        // and 14 wide, gets its corner at (-17 * 8 + 800, 11 * 8) = (664, 88).
        const Vec2 corner = (centre - size / 2.f) * unit + Vec2(pixels.x / 2, 0);
        return Ref(AddOverlay(world, name, std::move(texture),
                              {corner.x, corner.y, size.x * unit, size.y * unit}));
    };
    screen.gameover = add("gameover", Words("GAME OVER"), {0, 76}, {63, 14});
    screen.totaldamage = add("totaldamage", Words("TOTAL DAMAGE"), {0, 76}, {63, 14});
    screen.menu = add("menu", RoundButton("IconHome"), {-10, 18}, {14, 14});
    screen.restart = add("restart", RoundButton("IconRestart"), {10, 18}, {14, 14});
    // These four start out clear and switched off. The two lines of words share one place, so show
    // one at a time.
    for (const auto& picture : {screen.gameover, screen.totaldamage, screen.menu, screen.restart}) {
        picture->color.a = 0;
        picture->SetEnabled(false);
        picture->Owner().Add<GUIControl>();
    }

    for (const char* stars : {"1Star", "2Stars", "3Stars"}) {
        screen.frames.push_back(SpriteTexture(stars, kStarsPixels));
    }
    screen.stars = add("stars", screen.frames.front(), {0, 58}, {40, 16});
    // Half the screen's width in units, less 8, keeps the button 2.5 units from the right edge at
    // any aspect ratio.
    screen.CameraView =
        add("CameraView", RoundButton("IconCamera"), {50 * pixels.x / pixels.y - 8, 80}, {11, 11});
    screen.click = art::Sound(art::Sfx::Click);
    screen.camerasound = art::Sound(art::Sfx::CameraZoom);
    screen.starssnd = art::Sound(art::Sfx::Stars);
}

void AddLevers(World& world, std::string title, const std::vector<Lever>& levers) {
    Object& screen = ui::AddScreen(world, "Levers");
    ui::AddLabel(screen, "Title", std::move(title),
                 {anchor::TopLeft, {ui::kMargin, -12}, {460, 52}}, ui::kHeading.Left().Outlined());
    // The title ends at -64. Buttons follow at -72, -138, -204 and so on.
    float y = -72;
    for (const Lever& lever : levers) {
        ui::AddButton(screen, lever.caption, {lever.caption, {}, ui::Look::Dark},
                      {anchor::TopLeft, {ui::kMargin, y}, {170, ui::kButtonHeight}}, lever.action)
            .Add<GoesWithTarget>();
        y -= ui::kButtonHeight + 6;
    }
}

void DrawProp(art::MeshBuilder& builder, const art::Prop& prop, Vec3f at, Random& chance,
              bool distant) {
    art::MeshBuilder unused;
    // Must stay a named variable: the shift lasts as long as it lives, and the prop has to be
    // drawn within that time.
    const auto placed = builder.Push(at);
    // A prop can draw into several meshes. What it sends to the other three is thrown away.
    prop({builder, unused, unused, unused, chance, art::Hour::Day, false, distant, {}});
}

}  // namespace vandrell
