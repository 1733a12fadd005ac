// The win panels, the star record, the game-over screen and the video offer.
#include "core/keys.h"
#include "core/layers.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/screens.h"
#include "frontend/mode_chooser.h"
#include "hud/car_ngui.h"
#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/outside/ads.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

constexpr std::array<const char*, 3> kStarPictures{"1Star", "2Stars", "3Stars"};
/// Every so many ends of a run, the video plays without being offered.
constexpr int kForcedVideoEvery = 4;
constexpr double kLongestTally = 5;  // seconds

}  // namespace

void CarNGUI::ShowWinPanel(Object& panel) {
    if (runOver_) return;
    canGetTouchRecognition_ = false;
    ShowFloatingTexts(false);
    panel.SetActive(true);
}

// An amount that floats up over a panel or a banner is drawn through its words; and under a win
// panel the game stands nearly still, so it would stay there.
void CarNGUI::ShowFloatingTexts(bool shown) {
    TheWorld().ForEachLive<Camera>([shown](Camera& camera) {
        const LayerMask popups = LayerMask::Of(layer::Popup);
        camera.sees.bits = shown ? camera.sees.bits | popups.bits : camera.sees.bits & ~popups.bits;
    });
}

void CarNGUI::HideWinPanels() {
    for (const auto& panel : {Stars, UnlockedLevel, UnlockedState, NewStars})
        panel->SetActive(false);
}

void CarNGUI::ContinuePlaying() {
    if (IsFrozen()) return;
    canGetTouchRecognition_ = true;
    if (haveMusic_) music_->Play();
    ShowPlayWidgets(true);
    HideWinPanels();
    Send(Player, msg::ContinuePlaying);
}

void CarNGUI::SetFinishedLevel(int stars) {
    Prefs& prefs = Use<Prefs>();
    if (const auto level = ChosenLevel()) prefs.SetInt(level->StarKey(), stars);
    if (SellectPolice::ChosenMode() == Mode::CrimeFighting) {
        const int first = prefs.GetInt(Level{Mode::CrimeFighting, 1}.StarKey());
        log::Debug("{} won with {} stars; the first level has {}", SceneName(), stars, first);
    }
    // A win that falls due during the tally is recorded, but does not cover it.
    if (!runOver_) ShowStars(stars);
}

void CarNGUI::GameWon(int stars) {
    if (isPhoton_) Use<Prefs>().SetBool(key::WonGame1, true);
    GameOverHeadline->text = "WELL DONE!";
    ShowPlayWidgets(false);
    ShowStars(stars);
    SetPlayerLevel();
}

void CarNGUI::ShowStars(int stars) {
    if (stars >= 1 && stars <= std::ssize(kStarPictures)) {
        StarsSprite->sprite = kStarPictures[stars - 1];
    }
    chimes_->PlayOnce(starssnd);
    Stars->SetActive(true);
}

void CarNGUI::GameOver() {
    GameOverSprite->SetActive(true);
    EndPlay();
}

void CarNGUI::EndPlay() {
    runOver_ = true;
    music_->Stop();
    ShowPlayWidgets(false);
    HideWinPanels();
    // The suspect's view would lie under the tally.
    TheWorld().ForEachLive<Camera>([](Camera& camera) { camera.SetEnabled(!camera.inset); });
    Start(ShowButtonsAnyway());
}

// Not every end of a run has a tally, and the player must never be stuck.
Sequence CarNGUI::ShowButtonsAnyway() {
    co_await Wait{kLongestTally};
    GameOverButtons->SetActive(true);
}

void CarNGUI::ShowBonus(int amount) {
    GameOverBonus->text = std::to_string(amount);
    // Menu and restart wait for this line, which comes with the save: leaving sooner lost the
    // run's cash.
    GameOverButtons->SetActive(true);
}

void CarNGUI::ShowCashEarned(int amount) {
    if (isPhoton_) {
        CashEarned = amount;
    } else {
        GameOverCashEarned->text = std::to_string(amount);
    }
}

void CarNGUI::MenuClicked() {
    if (isPhoton_) Net().HangUp();
    TheWorld().LoadScene(screen::Menu);
}

void CarNGUI::RestartClicked() {
    if (isPhoton_) Net().HangUp();
    TheWorld().LoadScene(isPhoton_ ? screen::Sellect2Photon : SceneName());
}

void CarNGUI::ShowAds() {
    const Ads& ads = Use<Ads>();
    if (!canPurchase_) return;
    if (!ads.IsAnyVideoReady()) return;

    const bool forced = AddToStored(Use<Prefs>(), key::AdRunTime, 1) >= kForcedVideoEvery;
    if (forced) {
        Use<Prefs>().SetInt(key::AdRunTime, 0);
        ShowVideo();
    }
    OfferPanel->SetActive(!forced);
}

// The video pays the takings again, on top of the stored balance. That balance holds the bonus and
// the glass, which the HUD's own count lacks: writing that count instead would take them away.
void CarNGUI::ShowAdsNow() {
    ShowVideo();
    AddToStored(Use<Prefs>(), key::MyCash, earnedCash_);
    OfferPanel->SetActive(false);
}

void CarNGUI::ShowVideo() {
    Use<Ads>().ShowRewardedVideo([hud = Ref(this)](VideoResult result) {
        if (hud) hud->HandleShowResult(result);
    });
}

void CarNGUI::HandleShowResult(VideoResult result) {
    switch (result) {
        case VideoResult::Failed: log::Error("The ad failed to be shown."); break;
        case VideoResult::Skipped: log::Info("The ad was skipped before reaching the end."); break;
        case VideoResult::Finished:
            log::Info("The ad was successfully shown.");
            if (CoinsEffect) CoinsEffect->SetActive(true);
    }
    OfferPanel->SetActive(false);
    if (haveMusic_) music_->Play();
}

}  // namespace vandrell
