// The HUD in the online chase: the prize, the gauge, and settling the end with the other peer.
#include <algorithm>

#include "core/keys.h"
#include "core/messages.h"
#include "core/progress.h"
#include "core/tags.h"
#include "hud/car_ngui.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/net/network.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Hud = CarNGUI;

constexpr double kFindPeriod = 2;  // s
constexpr double kGaugeReach = 130;
constexpr double kGaugeStep = 5;
constexpr int kWinsPerLevel = 5;

/// An end as this peer's own car reports it, and as the other peer is told of it.
struct Ending {
    // The two names differ so that Judge can tell an end on this peer from one it heard of.
    Message<std::string> report, call;
};
constexpr Ending kGoal{msg::GameOverPhoton50km, msg::EndPhotonGame50km};
constexpr Ending kCrash{msg::GameOverPhoton, msg::EndPhotonGame};
constexpr Ending kTouch{msg::GameOverPhotonPlayerCollision, msg::EndPhotonGamePlayerCollision};

// Which car a peer drives, a message is about, or an order goes to.
constexpr std::string_view kSuspect = tag::Player, kPolice = tag::PlayerPolice, kEither;

struct Order {
    Message<> end;
    std::string_view car;
};
constexpr Order kSuspectBurns{msg::DetonatePhotonAll, kSuspect};
constexpr Order kSuspectLoses{msg::DetonatePhotonPlayerLost, kSuspect};
constexpr Order kSuspectStops{msg::DetonatePhotonOther, kSuspect};
constexpr Order kPoliceBurns{msg::DetonatePhotonAll, kPolice};
constexpr Order kPoliceArrests{msg::DetonatePhotonPolice, kPolice};
constexpr Order kPoliceStops{msg::DetonatePhotonOther, kPolice};

// One row for Judge: the first three fields select it, and the rest say what to show, order and
// pay. An array slot left out of a row is a null banner or an order with an empty car, and Judge
// skips both.
struct Verdict {
    Message<std::string> news;
    std::string_view driving, about;
    std::array<Ref<Object> Hud::*, 2> banners;
    std::array<Order, 2> orders;
    bool won = false;
};
constexpr bool kWon = true;

// The first row that fits holds. A car that has crashed by itself needs no order.
// clang-format off
constexpr Verdict kVerdicts[]{
    {kGoal.report,  kSuspect, kSuspect, {&Hud::Runaway, &Hud::Crossed50k},               {kPoliceBurns, kSuspectStops}, kWon},
    {kGoal.call,    kPolice,  kEither,  {&Hud::SuspectRunaway, &Hud::SuspectCrossed50k}, {kSuspectStops, kPoliceBurns}},
    {kCrash.report, kPolice,  kPolice,  {&Hud::SuspectRunaway, &Hud::Crashed},           {kSuspectLoses}},
    {kCrash.report, kSuspect, kSuspect, {&Hud::GotCought, &Hud::Crashed},                {kPoliceStops}},
    {kCrash.call,   kPolice,  kPolice,  {&Hud::SuspectRunaway, &Hud::PoliceCrashed},     {kSuspectStops, kPoliceBurns}},
    {kCrash.call,   kPolice,  kEither,  {&Hud::SuspectGotCought, &Hud::SuspectCrashed},  {kPoliceStops, kSuspectBurns}, kWon},
    {kCrash.call,   kSuspect, kPolice,  {&Hud::Runaway, &Hud::PoliceCrashed},            {kSuspectStops, kPoliceBurns}, kWon},
    {kCrash.call,   kSuspect, kEither,  {&Hud::GotCought, &Hud::Crashed},                {kPoliceStops, kSuspectBurns}},
    {kTouch.report, kPolice,  kEither,  {&Hud::SuspectGotCought},                        {kSuspectLoses}, kWon},
    {kTouch.report, kSuspect, kEither,  {&Hud::GotCought},                               {kPoliceArrests}},
    {kTouch.call,   kPolice,  kEither,  {&Hud::SuspectGotCought},                        {kPoliceArrests, kSuspectLoses}, kWon},
    {kTouch.call,   kSuspect, kEither,  {&Hud::GotCought},                               {kPoliceArrests, kSuspectLoses}},
};
// clang-format on

/// Empty when no slot has been chosen.
std::string_view ChosenPrizeKey(const Prefs& prefs) {
    // Slots count from 1 and the array from 0: slot 1 reads SlotPrizes[0].
    const int slot = prefs.GetInt(key::CurrentSlot);
    return slot >= 1 && slot <= std::ssize(key::SlotPrizes) ? key::SlotPrizes[slot - 1] : "";
}

}  // namespace

Operations Hud::WithOnlineReports(Operations table) {
    for (const Ending& ending : {kGoal, kCrash, kTouch}) {
        // The handler copies `ending`, because the loop's list is gone by the time a message
        // comes.
        table.push_back(On(ending.report, [ending](Hud& hud, const std::string& car) {
            // The freeze comes before the remote call, so that a second report on this peer is
            // neither passed on nor judged.
            if (!hud.FreezeForOnlineEnd()) return;
            hud.CallRemote(CallTarget::Others, ending.call, car);
            hud.Judge(ending.report, car);
        }));
    }
    return table;
}

// The receiving side of the calls that WithOnlineReports sends. It freezes and judges alike but
// sends nothing on, so the news does not bounce between the peers.
const Operations& Hud::RemoteCalls() const {
    const auto hears = [](Message<std::string> call) {
        return On(call, [call](Hud& hud, const std::string& car) {
            if (hud.FreezeForOnlineEnd()) hud.Judge(call, car);
        });
    };
    static const Operations table{hears(kGoal.call), hears(kCrash.call), hears(kTouch.call)};
    return table;
}

void Hud::GetSlotPrize() {
    const Prefs& prefs = Use<Prefs>();
    log::Debug("WhichSlot: {}", prefs.GetInt(key::CurrentSlot));
    curPrize_ = prefs.GetInt(ChosenPrizeKey(prefs));
    log::Debug("CurPrize: {}", curPrize_);
    PrizeLabel->text = fmt::format("${}", curPrize_);
}

Sequence Hud::FindPlayers() {
    do {
        co_await Wait{kFindPeriod};
        racers_ = {TheWorld().FindTagged(kSuspect), TheWorld().FindTagged(kPolice)};
    } while (!FoundBothPlayers());
}

void Hud::MoveGauge() {
    if (!FoundBothPlayers()) return;
    // This compares how far each car is from z = 0, whatever the sign: cars at 300 and 260 give
    // 40. The markers show the size of the gap, not who leads.
    const double gap = std::abs(racers_[0]->Position().z) - std::abs(racers_[1]->Position().z);
    const double distance = std::min(std::abs(gap), kGaugeReach);
    if (std::abs(prevCurDist_ - distance) <= kGaugeStep) return;
    prevCurDist_ = distance;
    // The markers mirror each other: a gap of 200 is capped to 130, which puts the police at -130
    // and the suspect at 130.
    PoliceScreenPos->local.position = {0, -distance, 0};
    SuspectScreenPos->local.position = {0, distance, 0};
}

/// False when an end has been handled already: the first one that a peer learns of holds.
bool Hud::FreezeForOnlineEnd() {
    if (runOver_) return false;
    // Sets runOver_, which makes later calls return false.
    EndPlay();
    // The other player does not wait for a tutorial, so the end can come in the middle of one.
    for (const auto& panel : {Tutorial01, Tutorial02, Tutorial03}) panel->SetActive(false);
    // The news can come while time is slowed or the sound paused, and the end must run with
    // neither.
    TheWorld().SetTimeScale(1);
    Use<Mixer>().SetPaused(false);
    return true;
}

// The master of the room drives the police. Rows are tried in table order, so a row for one car
// must stand above the kEither row for the same news: on the police peer a kCrash.call about the
// police stops at its own row, and one about the suspect goes on to the next, which wins.
void Hud::Judge(Message<std::string> news, std::string_view about) {
    const std::string_view driving = Net().IsMaster() ? kPolice : kSuspect;
    const auto verdict = std::ranges::find_if(kVerdicts, [&](const Verdict& row) {
        return row.news.name == news.name && row.driving == driving &&
               (row.about == kEither || row.about == about);
    });
    // News can have no row, such as a kGoal.report on the police peer; play then stays ended
    // without banners, orders or prize.
    if (verdict == std::end(kVerdicts)) return;

    for (const auto banner : verdict->banners) {
        if (banner) (this->*banner)->SetActive(true);
    }
    for (const Order& order : verdict->orders) {
        Object* car = order.car.empty() ? nullptr : TheWorld().FindTagged(order.car);
        if (car) Send(car, order.end);
    }
    if (verdict->won) PayPrize();
}

// The prize must reach the cash and the label before RemoveSlotPrize sets it to 0. With 300 earned
// and a prize of 500, the label reads 800.
void Hud::PayPrize() {
    Prefs& prefs = Use<Prefs>();
    PrizeGO->SetActive(true);
    AddToStored(prefs, key::MyCash, curPrize_);
    CashEarned = SafeSum(CashEarned, curPrize_);
    GameOverCashEarned->text = std::to_string(CashEarned);
    RemoveSlotPrize();
    SetPlayerLevel();
}

void Hud::RemoveSlotPrize() {
    curPrize_ = 0;
    // Without the stored key, GetSlotPrize cannot bring the same prize back for another payment.
    Use<Prefs>().Delete(ChosenPrizeKey(Use<Prefs>()));
}

void Hud::SetPlayerLevel() {
    if (!isPhoton_) return;
    Prefs& prefs = Use<Prefs>();
    // A returned count of 5, 10 or 15 adds a level, while LevelProgress grows with those wins and
    // the ones between.
    if (AddToStored(prefs, key::WonCount, 1) % kWinsPerLevel == 0) {
        AddToStored(prefs, key::PlayerLevel, 1);
    }
    AddToStored(prefs, key::LevelProgress, 1);
}

}  // namespace vandrell
