#include <gmock/gmock.h>

#include "car/car_game.h"
#include "core/messages.h"
#include "frontend/mode_chooser.h"
#include "hud/touch_zones.h"
#include "platform/input/input.h"
#include "platform/outside/ads.h"
#include "platform/render/camera.h"
#include "platform/render/text3d.h"
#include "platform/ui/ui.h"
#include "scenes/levels/hud.h"
#include "support/test_game.h"

namespace vandrell {
namespace {

using testing::ElementsAre;

class CountingAds final : public Ads {
public:
    int shown = 0;

    Banner ShowBanner(const std::string&, BannerPosition) override { return {}; }
    bool IsVideoReady(std::string_view) const override { return true; }
    void ShowVideo(std::string_view, std::function<void(VideoResult)>) override { ++shown; }
};

/// The real HUD of a level at 1280 x 720, over a vehicle that stands still and answers nothing.
class HudGame : public TestGame {
public:
    explicit HudGame(const Level& level = {}, const Saved& saved = {})
        : TestGame(
              [level](World& world) {
                  SellectPolice::ChooseMode(level.mode);
                  Object& player = world.Create("Player", {-kRoadLane, 0, 0});
                  player.Add<Body>().useGravity = false;
                  AddHud(world, level, player, world.Create("Camera"));
              },
              saved, level.SceneName()),
          hud(The<CarNGUI>()) {
        Step();
    }

    template <class... Args>
    void Tell(Args... args) {
        Send(hud.Owner(), args...);
    }
    /// False when there is no such button, or something covers it.
    bool Click(std::string_view handler) {
        const Button* button = Use<Ui>().FindButton(handler);
        const auto point = button ? Use<Ui>().PointToClick(*button) : std::nullopt;
        if (point) Tap(*point);
        return point.has_value();
    }

    CarNGUI& hud;
};

constexpr Vec2 kLeftHalf{400, 300}, kRightHalf{900, 300};

TEST(TouchZones, LeaveRoomForTricksAndGuns) {
    Device phone;
    phone.screenSize = {1401, 800};
    phone.dpi = 320;
    const auto plain = TouchZones::Plain(phone, 600), tricks = TouchZones::WithTricks(phone),
               guns = TouchZones::WithGuns(phone);
    const struct {
        const TouchZones& zones;
        Vec2 at;
        std::optional<Lane> lane;
        bool fires = false;
    } cases[] = {{plain, {700, 0}, Lane::Left},   {plain, {701, 599}, Lane::Right},
                 {plain, {701, 600}, {}},         {tricks, {10, 200}, {}},
                 {tricks, {10, 201}, Lane::Left}, {tricks, {10, 600}, {}},
                 {guns, {200, 100}, {}},          {guns, {201, 100}, Lane::Left},
                 {guns, {1200, 0}, Lane::Right},  {guns, {1201, 0}, {}, true},
                 {guns, {1300, 600}, {}}};
    for (const auto& each : cases) {
        EXPECT_EQ(each.zones.LaneAt(each.at), each.lane) << each.at.x << ", " << each.at.y;
        EXPECT_EQ(each.zones.Fires(each.at), each.fires) << each.at.x << ", " << each.at.y;
    }
    phone.dpi = 160;
    EXPECT_EQ(ScreenDevider(phone), 6);
}

TEST(Steering, ATapGlidesTheVehicleOverAtItsModelsRate) {
    const struct {
        Level level;
        Saved saved;
        double share, lane;
    } cases[] = {{{Mode::Pursuit, 1}, {}, 0.2, 2.1},
                 {{Mode::Pursuit, 1}, {{"MyTruck", 7}}, 0.27, 2.1},
                 {{Mode::Pursuit, 1}, {{"MyTruck", 20}}, 0.2, 2.1},
                 {{Mode::RunAway, 1}, {{"MyPatrol", 14}}, 0.3, 2.1},
                 {{Mode::Pursuit, 37}, {}, 0.2, 3.1}};
    for (const auto& each : cases) {
        HudGame game(each.level, each.saved);
        game.Tap(kRightHalf);
        game.Named("Player").SetX(0);
        game.Use<Input>().PressFinger(0, kLeftHalf);
        game.Step();
        EXPECT_NEAR(game.Named("Player").Position().x, each.share * each.lane, 1e-9);
        EXPECT_EQ(game.Count(msg::GoLeft), 1);
        EXPECT_EQ(game.Count(msg::GoRight), 0);
    }
}

TEST(Steering, OnlyAQuickDragSteersAndAButtonNeverDoes) {
    HudGame game;
    game.Tap(kLeftHalf);
    ASSERT_TRUE(game.Click("AdjustZoom"));
    EXPECT_EQ(game.hud.LeftOrRight(), Lane::Left);

    Input& input = game.Use<Input>();
    input.PressFinger(0, kLeftHalf);
    for (const float x : {0.f, 9.f, 18.f, 27.f, 37.f}) {
        EXPECT_EQ(game.hud.LeftOrRight(), Lane::Left);
        input.MoveFinger(0, kLeftHalf + Vec2(x, 0));
        game.Step();
    }
    EXPECT_EQ(game.hud.LeftOrRight(), Lane::Right);
}

TEST(Steering, WaitsForTheRiderAndForHalfASecondAfterATutorial) {
    HudGame game({Mode::Pursuit, 22});
    game.Tap(kLeftHalf);
    game.Tell(msg::BikeChaseStarted);
    game.Tell(msg::ShowTutorial03);
    ASSERT_TRUE(game.Click("HideTutorial03"));
    EXPECT_EQ(game.Count(msg::TutorialClicked), 1);
    game.Tap(kLeftHalf);
    EXPECT_EQ(game.Count(msg::GoLeft), 0);
    game.Run(0.5);
    game.Tap(kLeftHalf);
    EXPECT_EQ(game.Count(msg::GoLeft), 1);
}

TEST(Weapons, OneFingerFiresWhileAnotherSteersAndOnlyOwnedWeaponsCanBeChosen) {
    HudGame game({Mode::CrimeFighting, 1}, {{"Weapon03", 50}});
    game.Use<Input>().PressFinger(1, game.hud.ShootButton->Get<Widget>()->ScreenRect().Center());
    game.Tap(kLeftHalf);
    EXPECT_EQ(game.Count(msg::StartShooting), 1);
    EXPECT_EQ(game.Count(msg::GoLeft), 1);
    EXPECT_EQ(game.Count(msg::StopShooting), 0);

    EXPECT_FALSE(game.Click("SetWeapon02"));
    EXPECT_TRUE(game.Click("SetWeapon03"));
    EXPECT_THAT(game.Arguments(msg::SetWeapon), ElementsAre(3));
    EXPECT_EQ(game.hud.Weapon01Indicator->color, CarNGUI::kIdleLamp);
    EXPECT_EQ(game.hud.Weapon02Indicator->color.a, 0);
    EXPECT_EQ(game.hud.Weapon03Indicator->color, CarNGUI::kChosenLamp);

    game.Tell(msg::GameOver);
    game.Use<Input>().LiftFinger(1);
    game.Step();
    EXPECT_EQ(game.Count(msg::StopShooting), 1);
}

TEST(Readouts, ShowSpeedDistanceCashAndAClockThatNeverReadsSixty) {
    HudGame game({}, {{"MyCash", 250}});
    EXPECT_EQ(game.hud.Cash->text, "$250");
    game.Tell(msg::GotCash, 25);
    EXPECT_EQ(game.hud.Cash->text, "275");

    game.Named("Player").Get<Body>()->velocity.z = -39;
    game.Run(59.7);
    EXPECT_EQ(game.hud.CurTime->text, "1:0");
    EXPECT_EQ(game.hud.Speed->text, "87/kmh");
    EXPECT_EQ(game.hud.Distance->text, "23km");

    game.Tell(msg::GameOver);
    game.Run(3);
    game.Tell(msg::ShowTotalTime);
    EXPECT_EQ(game.hud.GameOverTotalTime->text, "1:0");
}

TEST(Results, AWinRecordsAndShowsItsStarsButNeverCoversTheTally) {
    HudGame game({Mode::CrimeFighting, 5}, {{"CaliforniaLevel2StarsCrimeFighting", 3}});
    game.Tell(msg::ShowNewStars);
    game.Tell(msg::SetFinishedLevel, 2);
    EXPECT_EQ(game.Stored().GetInt("CaliforniaLevel2StarsCrimeFighting"), 2);
    EXPECT_EQ(game.hud.StarsSprite->sprite, "2Stars");
    EXPECT_FALSE(game.hud.TakesTouches());
    ASSERT_TRUE(game.Click("ContinuePlaying"));
    EXPECT_TRUE(game.hud.TakesTouches());

    game.Tell(msg::GameOver);
    game.Tell(msg::SetFinishedLevel, 1);
    EXPECT_EQ(game.Stored().GetInt("CaliforniaLevel2StarsCrimeFighting"), 1);
    EXPECT_FALSE(game.hud.Stars->IsActive());
}

TEST(Results, TheLevelCannotBeLeftBeforeTheTallyHasSavedTheCash) {
    HudGame game;
    game.Tell(msg::GameOver);
    game.Run(2.9);
    EXPECT_FALSE(game.Click("RestartClicked"));
    game.Tell(msg::ShowBonus, 10);
    const Ref<CarNGUI> first = game.hud;
    EXPECT_TRUE(game.Click("RestartClicked"));
    EXPECT_FALSE(first);
}

/// The floating amounts, and how many of them the main view shows.
std::pair<int, int> FloatingTexts(TestGame& game) {
    const Camera& camera = *Ref(MainCamera(game.TheWorld()));
    std::pair<int, int> count{0, 0};
    game.TheWorld().ForEachLive<Text3D>([&](const Text3D& text) {
        ++count.first;
        if (camera.sees.Has(text.Owner().layer)) ++count.second;
    });
    return count;
}

TEST(Results, NoAmountFloatsOverABannerOrAWinPanel) {
    CarGame game("Scene01");
    Object& suspect = game.AwaitSuspect();
    Object& bus = game.Tagged(tag::Buses);
    ASSERT_TRUE(game.Ram(suspect));
    EXPECT_EQ(FloatingTexts(game), std::pair(1, 1));
    // The crash comes while "Smashed $..." still rises.
    bus.SetActive(true);
    ASSERT_TRUE(game.Ram(bus));
    ASSERT_TRUE(game.RunUntilSent(msg::GameOver, 2));
    game.Step();
    EXPECT_EQ(FloatingTexts(game), std::pair(1, 0));

    // Under a win panel the game stands nearly still, and so would the amount.
    CarGame won("Scene01");
    Object& last = won.AwaitSuspect();
    won.PassTheGoal();
    won.Run(1.5);
    ASSERT_TRUE(won.Ram(last));
    ASSERT_TRUE(won.RunUntilSent(msg::ShowUnlockedLevel, 1));
    won.Step();
    EXPECT_EQ(FloatingTexts(won), std::pair(1, 0));
    won.Click("ContinuePlaying");
    EXPECT_EQ(FloatingTexts(won), std::pair(1, 1));
}

/// Where the buttons and the texts below a panel show.
std::vector<Rect> TouchAndTextAreas(HudGame& game, const Object& panel) {
    std::vector<Rect> areas;
    for (const PlacedWidget& placed : game.Use<Ui>().Shown()) {
        const Object& object = placed.widget->Owner();
        const bool ownText = object.Get<Label>() && !object.Parent()->Get<Button>();
        if (object.IsBelow(panel) && (ownText || object.Get<Button>()))
            areas.push_back(placed.rect);
    }
    return areas;
}

void ExpectApartAndClearOfTheBanner(HudGame& game, const Object& panel) {
    const Vec2 screen = game.Use<Device>().screenSize;
    const float banner = game.Use<Ui>().bannerMargins.top * UnitScale(screen);
    const auto areas = TouchAndTextAreas(game, panel);
    ASSERT_FALSE(areas.empty());
    for (const Rect& a : areas) {
        EXPECT_TRUE(a.x >= 0 && a.x + a.width <= screen.x && a.y >= banner &&
                    a.y + a.height <= screen.y - banner)
            << panel.name;
        const auto overlapping = std::ranges::count_if(areas, [&](const Rect& b) {
            constexpr float kSlack = 4;
            return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > kSlack &&
                   std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > kSlack;
        });
        EXPECT_EQ(overlapping, 1) << panel.name << " at " << a.x << ", " << a.y;
    }
}

TEST(Layout, NothingOverlapsOrLeavesTheScreenOnAnyShapeOfIt) {
    for (const Level level : {Level{Mode::CrimeFighting, 3}, Level{Mode::Pursuit, 22}}) {
        for (const IVec2 size : {IVec2(800, 480), {1024, 768}, {2560, 1600}, {2520, 1080}}) {
            SCOPED_TRACE(fmt::format("{} at {} x {}", level.SceneName(), size.x, size.y));
            HudGame game(level);
            CarNGUI& hud = game.hud;
            game.Use<Device>().screenSize = size;
            game.Use<Ui>().bannerMargins = {40, 40};
            game.Tell(msg::ShowYield);
            game.Tell(msg::ShowInvisible);
            ExpectApartAndClearOfTheBanner(game, hud.Owner());
            for (const auto& panel : {hud.Tutorial01, hud.Tutorial03, hud.UnlockedState}) {
                panel->SetActive(true);
                ExpectApartAndClearOfTheBanner(game, *panel);
                panel->SetActive(false);
            }
            game.Tell(msg::GameOver);
            for (const auto& part : {hud.GameOverBack, hud.GameOverButtons, hud.OfferPanel}) {
                part->SetActive(true);
            }
            ExpectApartAndClearOfTheBanner(game, hud.Owner());
        }
    }
}

TEST(VideoOffer, AddsTheTakingsToTheStoredBalanceAndEveryFourthVideoIsForced) {
    HudGame game({}, {{"MyCash", 1000}});
    auto& ads =
        static_cast<CountingAds&>(game.TheWorld().AddService<Ads>(std::make_unique<CountingAds>()));
    game.Tell(msg::GotCash, 300);
    game.Stored().SetInt("MyCash", 1000 + 300 + 450);  // with the vehicle's bonus
    game.Tell(msg::ShowAds);
    ASSERT_TRUE(game.Click("ShowAdsNow"));
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 2050);

    for (const bool offered : {true, true, false}) {
        game.Tell(msg::ShowAds);
        EXPECT_EQ(game.Click("RemovePanel"), offered);
    }
    EXPECT_EQ(ads.shown, 2);
    EXPECT_EQ(game.Stored().GetInt("AdRunTime"), 0);
    EXPECT_EQ(game.Stored().GetInt("MyCash"), 2050);
}

}  // namespace
}  // namespace vandrell
