/*
 * Runs the main menu: it loads other screens, keeps the music, shadow and style settings in Prefs,
 * and pays free coins. Button presses and reports from the device's services both arrive through
 * the table in Answers(). OnCreate finds out whether the player is online before OnStart uses it
 * for the offline notice. Messages share one notice panel, which OnFrame hides when its time is
 * up. Coins go straight to the stored balance, which BalanceReadout reads again each frame.
 */
#include "frontend/main_menu.h"

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/outside/device.h"
#include "platform/outside/game_services.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

// The music button names what the next press does.
constexpr const char* kOfferMusicOn = "Music\nOn";
constexpr const char* kOfferMusicOff = "Music\nOff";

/// A setting that is on until the player switches it off.
bool LoadSetting(Prefs& prefs, std::string_view setting) {
    // Stores the default on the first run, so that code which reads the key directly also finds
    // the setting on.
    if (!prefs.Has(setting)) prefs.SetBool(setting, true);
    return prefs.GetBool(setting);
}

void MarkFollowed(const NGUIControl::Follow& follow) {
    follow.button->SetActive(false);
    follow.check->SetActive(true);
}

void SetAllActive(std::initializer_list<Ref<Object>> objects, bool active) {
    for (const auto& object : objects) object->SetActive(active);
}

// The handler keeps only a view of the scene name, so the name must outlive the table. The screen
// constants do.
Operation Loads(std::string_view name, std::string_view scene) {
    return On(name, [scene](NGUIControl& menu) { menu.TheWorld().LoadScene(scene); });
}

Operation Asks(std::string_view name, void (GameServices::*show)()) {
    return On(name, [show](NGUIControl& menu) { (menu.Use<GameServices>().*show)(); });
}

}  // namespace

const Operations& NGUIControl::Answers() const {
    using Self = NGUIControl;
    // Built once and shared by all menus, so the handlers take the menu as an argument and capture
    // none.
    static const Operations table{
        Loads("loadselect", screen::SellectPolice),
        Loads("loadstore", screen::Store),
        Loads("loadcustomise", screen::Customise),
        Loads("loadcustomiseheli", screen::CustomiseHeli),
        Loads("loadcustomisebike", screen::CustomiseBike),
        Loads("loadcustomiseboat", screen::CustomiseBoat),
        BackToMenu(),
        On("showcustomiesbuttons", &Self::showcustomiesbuttons),
        On("Tracks", &Self::Tracks),
        On("OpenShadowsPanel", [](Self& m) { m.UseShadowsPanel->SetActive(true); }),
        On("SetShadowsYes", [](Self& m) { m.SetShadows(true); }),
        On("SetShadowsNo", [](Self& m) { m.SetShadows(false); }),
        On("SetToArcadeStyle", [](Self& m) { m.SetStyle(true); }),
        On("SetToNormalStyle", [](Self& m) { m.SetStyle(false); }),
        On("FreeCoins", &Self::FreeCoins),
        On("RemoveTwitterButton",
           [](Self& m) { m.PayForFollowing(m.Twitter, key::RemoveTwitterButton); }),
        On("RemoveFaceBookButton",
           [](Self& m) { m.PayForFollowing(m.FaceBook, key::RemoveFaceBookButton); }),
        On("RemoveYouTubeButton",
           [](Self& m) { m.PayForFollowing(m.Youtube, key::RemoveYouTubeButton); }),
        Asks("Achievement", &GameServices::ShowAchievements),
        Asks("FriendRequest", &GameServices::ShowFriendRequests),
        Asks("LeaderBoard", &GameServices::ShowLeaderboard),
        // What the device's own services report.
        On("GotMoney", [](Self& m) { m.Say("Got Money!"); }),
        On("MailProblem", [](Self& m) { m.Say("Mail did not go through!"); }),
        On("InterstitialStarted", &Self::InterstitialStarted),
        {"playerAuthenticated",
         [](Behaviour& m, const Argument& result) {
             // This entry is written out in full because the handler needs the argument that came
             // with the message.
             static_cast<Self&>(m).playerAuthenticated(result);
             return true;
         }},
    };
    return table;
}

void NGUIControl::OnCreate() {
    MarkShadows(LoadSetting(Use<Prefs>(), key::UseShadows));
    internetmessage->SetActive(false);
    online_ = Use<Device>().online;
    if (!online_) SetAllActive({leaderboard, achievement, friendrequest, WatchMovieButton}, false);
}

// The callback holds a plain pointer to this menu, so the subscription is kept only while the menu
// is enabled, and OnDisable drops it.
void NGUIControl::OnEnable() {
    connection_ = Use<GameServices>().ConnectionResult.Subscribe([this](bool succeeded) {
        if (succeeded) Say("Logged in to Google Play Services");
    });
}

void NGUIControl::OnDisable() {
    connection_.reset();
}

void NGUIControl::OnStart() {
    Prefs& prefs = Use<Prefs>();
    CoinsEffect->SetActive(false);
    // Shows the panel without setting a text, so the label still has the one meant for offline
    // players.
    if (!online_) notice_.Show(*internetmessage);
    // Must come before OpenScreenAudio, which reads the same key and stops the music unless it is
    // on. On a first run this line is what stores it as on.
    HaveMusic = LoadSetting(prefs, key::HaveMusic);
    MyAudio = OpenScreenAudio(*this);
    if (!HaveMusic) MusicText->text = kOfferMusicOn;
    // The key's presence alone marks the reward as paid; its value is not looked at.
    if (prefs.Has(key::RemoveTwitterButton)) MarkFollowed(Twitter);
    if (prefs.Has(key::RemoveFaceBookButton)) MarkFollowed(FaceBook);
    if (prefs.Has(key::RemoveYouTubeButton)) MarkFollowed(Youtube);
}

void NGUIControl::OnFrame() {
    notice_.HideWhenDue(*internetmessage);
}

void NGUIControl::showcustomiesbuttons() {
    SetAllActive({CustomiseCar, CustomiseHeli, CustomiseBike, CustomiseBoat, CustomiseBack}, true);
    SetAllActive({play, customise, store}, false);
}

// If music is on, a press stores false, changes the label to offer "On" and stops the source. The
// next press does the reverse. The click is played in both cases.
void NGUIControl::Tracks() {
    log::Debug("Pressed on Music button");
    HaveMusic = !HaveMusic;
    Use<Prefs>().SetBool(key::HaveMusic, HaveMusic);
    MusicText->text = HaveMusic ? kOfferMusicOff : kOfferMusicOn;
    if (HaveMusic) {
        MyAudio->Play();
        log::Debug("Have music sat to true and music started");
    } else {
        MyAudio->Stop();
        log::Debug("Have music sat to false and music stopped");
    }
    MyAudio->PlayOnce(click);
}

void NGUIControl::SetShadows(bool use) {
    Use<Prefs>().SetBool(key::UseShadows, use);
    MarkShadows(use);
    UseShadowsPanel->SetActive(false);
}

void NGUIControl::MarkShadows(bool use) {
    YesFrame->SetActive(use);
    NoFrame->SetActive(!use);
}

// The control is turned half round for arcade and back to no rotation for normal, so its position
// shows the style.
void NGUIControl::SetStyle(bool arcade) {
    ArcadeOrNot->SetRotation(arcade ? Euler(0, 0, 180) : kNoRotation);
    Use<Prefs>().SetBool(key::Arcade, arcade);
}

// The video may end after the menu has gone. The Ref is tested for that, and the result is then
// dropped without a payment.
void NGUIControl::FreeCoins() {
    Use<Ads>().ShowRewardedVideo([menu = Ref(*this)](VideoResult result) {
        if (menu) menu->HandleShowResult(result);
    });
}

// Only a video watched to the end pays. The other results just tell the player why there are no
// coins.
void NGUIControl::HandleShowResult(VideoResult result) {
    switch (result) {
        case VideoResult::Finished:
            log::Debug("The ad was successfully shown.");
            PayCoins(10, 30);
            if (HaveMusic) MyAudio->Play();
            break;
        case VideoResult::Skipped:
            log::Debug("The ad was skipped before reaching the end.");
            Say("Please watch full add to get free coins!");
            break;
        case VideoResult::Failed:
            log::Error("The ad failed to be shown.");
            Say("Error eccured!");
            break;
    }
}

// Hiding the button keeps it from being pressed for a second payment on this visit, and the stored
// key makes OnStart hide it on later ones.
void NGUIControl::PayForFollowing(const Follow& follow, std::string_view paidKey) {
    MarkFollowed(follow);
    Use<Prefs>().SetBool(paidKey, true);
    PayCoins(50, 100);
}

void NGUIControl::PayCoins(int least, int beyond) {
    const int amount = Chance().Int(least, beyond);
    // Adds to the stored balance and keeps no copy here, so there is no second figure to update.
    AddToStored(Use<Prefs>(), key::MyCash, amount);
    Say(fmt::format("Got ${} Free Coins!", amount));
}

// The result, when there is one, is 1 for a sign-in that succeeded.
void NGUIControl::playerAuthenticated(const Argument& result) {
    // A result that holds no int gives a null code. That counts as a success but leaves the
    // player's name alone. Code 1 reports the login and sets the name to the alias; code 0 reports
    // nothing and sets the name to "Player".
    const int* code = std::get_if<int>(&result);
    const bool failed = code && *code != 1;
    if (!failed) Say("Logged in to GameCenter");
    if (code) Use<Network>().SetPlayerName(failed ? "Player" : Use<GameServices>().playerAlias);
}

// Leaves HaveMusic as it is, so the player's setting survives the interruption and
// HandleShowResult can start the music again.
void NGUIControl::InterstitialStarted() {
    if (HaveMusic) MyAudio->Stop();
}

// A new message replaces the one on show and starts its time afresh.
void NGUIControl::Say(std::string text) {
    notice_.Show(*internetmessage, *messagelabel, std::move(text));
}

const Operations& NGUIOnClickOpenPopScorePanel::Answers() const {
    static const Operations table{On(msg::OnClick, [](NGUIOnClickOpenPopScorePanel& self) {
        self.PopScorePanel->SetActive(true);
    })};
    return table;
}

const Operations& NGUIOnClickCloseMe::Answers() const {
    static const Operations table{
        On(msg::OnClick, [](NGUIOnClickCloseMe& self) { self.PopScorePanel->SetActive(false); })};
    return table;
}

// Reads the store each frame, so payments need not notify the label.
void BalanceReadout::OnFrame() {
    Ref(Owner().Get<Label>())->text = BalanceText(Use<Prefs>().GetInt(key::MyCash));
}

}  // namespace vandrell
