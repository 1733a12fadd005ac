#include <algorithm>
#include <cstdint>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/outside/game_services.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "pursuit/run.h"

namespace vandrell {
namespace {

constexpr double kWinDelay = 2;     // s
constexpr double kTallyDelay = 1;   // s
constexpr double kTallyLine = 0.5;  // s
constexpr double kLoadDelay = 0.5;  // s
constexpr int kPoliceCarsToPass = 30;
constexpr int kTwoStarPercent = 94;

std::string_view AchievementStem(Mode mode) {
    switch (mode) {
        case Mode::RunAway: return "VRLLevelRunAway";
        case Mode::CrimeFighting: return "VRLLevelCrimeFighting";
        default: return "VRLLevel";
    }
}

}  // namespace

bool Run::ReachGoal() {
    if (trip_ <= row_.tripdistance || finishlineshowed || !winPanel_) return false;
    return finishlineshowed = true;
}

Sequence Run::CallWinGame() {
    co_await Wait{kWinDelay};
    WinGame();
}

void Run::WinGame() {
    ReportRace();
    // A win that falls due after a crash still counts, but must not hold up the tally.
    if (const auto panel = std::exchange(winPanel_, std::nullopt); panel && !smashed) {
        Send(rig_.CarNGUI, *panel);
        vehicle_.TheWorld().SetTimeScale(kHeldTimeScale);
        heldAtWinPanel_ = true;
    }
    stars_ = Stars();
    log::Debug("Stars: {}", stars_);
    SendSilent(rig_.CarNGUI, msg::SetFinishedLevel, stars_);
    SaveCash();
}

void Run::ReportRace() {
    if (IsPhotonCopy) return;
    auto& services = vehicle_.Use<GameServices>();
    services.ReportScore("VRLScore", ledger_.Cash);
    if (!level_) return;
    services.ReportAchievement(fmt::format("{}{}", AchievementStem(level_->mode), level_->number),
                               100);
}

// Only the exact count earns three stars: one more than that is back to two.
int Run::Stars() const {
    const int done = IsPatrol() ? PassedPoliceCars : ledger_.carsleft;
    const int wanted = IsPatrol() ? kPoliceCarsToPass : cars_;
    const int percent = wanted > 0 ? done * 100 / wanted : 0;
    return percent == 100 ? 3 : percent < kTwoStarPercent ? 1 : 2;
}

int Run::Bonus() const {
    const int factor = IsPatrol() ? PassedPoliceCars / kPoliceCarsToPass : ledger_.carsleft;
    return RoundToInt(factor * trip_);
}

void Run::SaveCash() {
    if (IsPhotonCopy) return;  // The other player's money is not ours to keep.
    // Only what the run has made since it last saved is added: whatever the HUD paid in, or a
    // second game on the same save banked or spent meanwhile, stays.
    AddToStored(Stored(), key::MyCash, SafeSum(ledger_.Cash, -std::int64_t{banked_}));
    banked_ = ledger_.Cash;
}

void Run::ContinuePlaying() {
    heldAtWinPanel_ = false;
    vehicle_.TheWorld().SetTimeScale(1);
}

bool Run::BankWin() {
    if (smashed) return false;
    ContinuePlaying();
    SaveCash();
    SendSilent(rig_.CarNGUI, msg::GameWon, stars_);
    return true;
}

void Run::Halt() {
    smashed = true;
    rig_.bluelight->SetActive(false);
    rig_.redlight->SetActive(false);
    SetSiren(false);
    ShowFlames(false);
    EngineSound().Stop();
}

void Run::End() {
    // The road creeps on behind a win panel. A crash there takes the panel away, and with it the
    // only button that would bring time back to speed.
    if (heldAtWinPanel_) ContinuePlaying();
    Halt();
    Send(rig_.CarNGUI, msg::HideInvisible);
    SetInvisibleLook(false);
    SetMusic(false);
    SteadyEngineSound();
}

void Run::Burn(Object& mount, double height) {
    AudioSource& sounds = Sounds();
    sounds.loop = true;
    sounds.clip = rig_.carburning;
    if (!sounds.IsPlaying()) sounds.Play();
    const Vec3 place = mount.Position() + kAxisY * height;
    vehicle_.TheWorld().Spawn(rig_.carfire, place, Owner().Rotation()).SetParent(&mount);
}

Sequence Run::GameOver() {
    Sounds().PlayOnce(rig_.FinishFireWorksSND);
    Send(rig_.CarNGUI, msg::GameOver);
    co_await Tally();
}

Sequence Run::Tally() {
    const auto show = [this](auto line, auto... amount) {
        Sounds().PlayOnce(rig_.scorecount);
        Send(rig_.CarNGUI, line, amount...);
    };
    co_await Wait{kTallyDelay};
    show(msg::ShowGameOverBack);
    co_await Wait{kTallyLine};
    show(msg::ShowCarsDestroyed, IsPatrol() ? PassedPoliceCars : ledger_.carsleft);
    co_await Wait{kTallyLine};
    show(msg::ShowCashEarned, CashEarned);
    co_await Wait{kTallyLine};
    show(msg::ShowTotalTime);
    co_await Wait{kTallyLine};
    const int bonus = Bonus();
    show(msg::ShowBonus, bonus);

    // Online only the run's own takings count: on this peer the other player's car shares the
    // class's balance.
    if (online_) ledger_.Cash = SafeSum(startCash_, CashEarned);
    ledger_.Cash = SafeSum(ledger_.Cash, bonus);
    SaveCash();
    SetMusic(true);
    SendSilent(rig_.camera1, msg::rotate);
    Send(rig_.CarNGUI, msg::ShowAds);
}

void Run::LeaveWithClick() {
    EngineSound().Stop();
    Sounds().PlayOnce(rig_.click);
}

Sequence Run::Restart() {
    return LoadSoon(vehicle_.SceneName());
}

Sequence Run::LoadSoon(std::string scene) {
    co_await Wait{kLoadDelay};
    vehicle_.TheWorld().SetTimeScale(1);
    vehicle_.TheWorld().LoadScene(scene);
}

}  // namespace vandrell
