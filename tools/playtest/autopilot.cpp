/*
 * Plays an open level by watching the road and tapping the screen. Each pass of Play judges the
 * outcome, rescans, sets the fire finger and then gives the tap finger to the first of four jobs
 * that wants it: closing a tutorial, steering, changing weapon or doing a trick. A tap takes two
 * passes, one with the finger down and one after the lift. Lane choices rest on Clearance, which
 * reads sightings sorted by arrival, so a scan has to come before them. Judge goes first because
 * the other steps follow vehicle_ and hud_ without a check.
 */
#include "playtest/autopilot.h"

#include <algorithm>
#include <array>

#include "car/car.h"
#include "core/tags.h"
#include "hud/car_ngui.h"
#include "platform/outside/device.h"
#include "platform/ui/ui.h"
#include "vehicles/bike.h"
#include "vehicles/boat.h"
#include "vehicles/heli.h"
#include "world/roadside.h"

namespace vandrell::playtest {

/// How one kind of vehicle has to be driven.
struct DrivingStyle {
    std::vector<std::string_view> deadly;  ///< Tags.
    double lane = kRoadLane;
    double suspectReach = 45;  ///< From this near it keeps to the suspect's lane.
    /// Seconds before the suspect slips past, from which there is nothing left to lose.
    double lastChance = 0.45;
};

namespace {

const DrivingStyle kCarStyle{{tag::Cars, tag::Buses, tag::DeathCollider}};
const DrivingStyle kBoatStyle{{tag::Cars, tag::Buses, tag::DeathCollider, tag::Obstacle},
                              kPlayerBoatLane};
// Cars and buses are not listed, so Clearance does not count them for a bike.
const DrivingStyle kBikeStyle{{tag::DeathCollider, tag::Obstacle}};
// Outside crime fighting it follows the suspect's lane from 250 units instead of 45, and its last
// chance begins at 3 seconds instead of 0.45.
const DrivingStyle kHeliStyle{{tag::DeathCollider}, kRoadLane, 250, 3};

constexpr std::array kPrizes{tag::Coin, tag::PickUpInvisible, tag::PickUpYield, tag::Glass,
                             tag::SpeedUp};

// Seconds of clear road that it wants in a lane.
constexpr double kToSwerve = 0.3;
constexpr double kToLinger = 0.45;
// A tutorial may open at any moment, and the HUD takes no taps for half a second after it.
constexpr double kToLingerWithTutorials = 0.95;
constexpr double kPrizeNotice = 1.2;
constexpr double kOpenRoad = 1e9;

// The rider cannot steer until a trick is down again.
constexpr double kToRaiseTrick = 4, kToLowerTrick = 2;
constexpr int kTricks = 3;

// Two fingers, so that a shot can stay held while the other one taps.
constexpr int kTapFinger = 0, kFireFinger = 1;
constexpr int kWeapons = 3, kRockets = 3;
constexpr double kGunRange = 160;
constexpr double kLinedUp = 0.4;
// A suspect swerves about a second before it meets traffic, which would then take the shot.
constexpr double kSafeBackdrop = 100;

Vec2 ScreenPoint(const World& world, Vec2 share) {
    return Vec2(world.Use<Device>().screenSize) * share;
}

}  // namespace

// The texts stand in the order of the enumerators, because the value is the index.
std::string_view Name(Outcome outcome) {
    return std::array{"playing", "won", "lost"}[static_cast<int>(outcome)];
}

Autopilot::Autopilot(Session& session)
    : session_(session), world_(session.TheWorld()), hud_(world_.Find<CarNGUI>()) {
    if (!hud_ || !hud_->Player) throw Refusal("the autopilot plays only levels");
    // Sets all three members together, so wherever vehicle_ holds, run_ and style_ can be
    // followed. A kind that the player does not have comes in as null and changes nothing.
    const auto board = [this](auto* vehicle, const DrivingStyle& style) {
        if (!vehicle) return;
        vehicle_ = vehicle;
        run_ = &vehicle->TheRun();
        style_ = &style;
    };
    board(hud_->Player->Get<Car>(), kCarStyle);
    board(hud_->Player->Get<Boat>(), kBoatStyle);
    board(hud_->Player->Get<Bike>(), kBikeStyle);
    board(hud_->Player->Get<Heli>(), kHeliStyle);
}

// Called at frame 100 with 10 frames, it stops at frame 110 at the latest. The state of taps,
// weapons and tricks lives in members, so a later call carries on where this one stopped.
Outcome Autopilot::Play(int frames) {
    const std::int64_t last = world_.Frame() + frames;
    while (Judge() == Outcome::Playing && world_.Frame() < last) {
        lookout_.Scan(vehicle_->Owner());
        if (hud_->CrimeFighting) Shoot();
        // The pass after a tap presses nothing new, so the game gets a frame with the finger up
        // before the next tap.
        if (std::exchange(tapping_, false)) {
            session_.Step();
        } else {
            // The order is the priority: the first that presses ends the chain, as there is only
            // one tap finger.
            tapping_ = CloseTutorial() || Steer() || ChangeWeapon() || ShowOff();
            session_.Step();
            if (tapping_) world_.Use<Input>().LiftFinger(kTapFinger);
        }
    }
    // When only the frames have run out, the fire finger stays as it is for the next call.
    if (Judge() != Outcome::Playing) HoldFire(false);
    return Judge();
}

Outcome Autopilot::Judge() const {
    // A vehicle or HUD that is gone counts as lost, which also keeps Play from touching them after
    // the level has closed.
    if (!vehicle_ || !hud_ || hud_->GameOverSprite->IsActive()) return Outcome::Lost;
    // Only the online chase has a prize and banners.
    for (const auto& panel :
         {hud_->NewStars, hud_->UnlockedLevel, hud_->UnlockedState, hud_->PrizeGO}) {
        if (panel && panel->IsActive()) return Outcome::Won;
    }
    for (const auto& banner : {hud_->GotCought, hud_->SuspectRunaway}) {
        if (banner && banner->IsActive()) return Outcome::Lost;
    }
    return Outcome::Playing;
}

// Presses nothing and returns false when the button is not found or has no point to click, so
// callers can try something else.
bool Autopilot::Press(std::string_view handler) {
    const Ui& ui = world_.Use<Ui>();
    const Button* button = ui.FindButton(handler);
    const std::optional<Vec2> pixel = button ? ui.PointToClick(*button) : std::nullopt;
    if (pixel) world_.Use<Input>().PressFinger(kTapFinger, *pixel);
    return pixel.has_value();
}

bool Autopilot::CloseTutorial() {
    const std::array panels{hud_->Tutorial01, hud_->Tutorial02, hud_->Tutorial03};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Panel 0 goes with HideTutorial01. An open panel whose button cannot be pressed does not
        // stop the search.
        if (panels[i]->IsActive() && Press(fmt::format("HideTutorial{:02}", i + 1))) return true;
    }
    return false;
}

bool Autopilot::Steer() {
    if (!hud_->TakesTouches() || run_->smashed) return false;
    const Lane lane = BestLane();
    // Taps only for a change of lane; otherwise the finger is left free for the later jobs.
    if (lane == hud_->LeftOrRight()) return false;
    const Vec2 half = ScreenPoint(world_, {lane == Lane::Left ? 0.35f : 0.65f, 0.45f});
    world_.Use<Input>().PressFinger(kTapFinger, half);
    return true;
}

// A vehicle tagged PlayerPolice hunts the object tagged Player; others have a suspect only during
// a chase. Empty too when the last scan did not sight it.
std::optional<Sighting> Autopilot::Suspect() const {
    if (vehicle_->Owner().tag == tag::PlayerPolice)
        return lookout_.Of(world_.FindTagged(tag::Player));
    return run_->chasing ? lookout_.Of(run_->CurCarChoosen) : std::nullopt;
}

std::vector<Sighting> Autopilot::Hazards() const {
    std::vector<Sighting> hazards = lookout_.Tagged(style_->deadly);
    // The chased vehicle may carry a deadly tag as well. Left in, it would make the autopilot
    // dodge its own target. Erasing keeps the order by arrival.
    std::erase_if(hazards, [this](const Sighting& each) { return run_->IsChased(each.object); });
    return hazards;
}

double Autopilot::Clearance(Lane lane) const {
    for (const Sighting& hazard : Hazards()) {
        // The first match is the soonest, because Hazards is sorted. With hazards in this lane at
        // 0.8 and 1.5 seconds, the answer is 0.8.
        if (hazard.InTheWayAt(LaneX(lane, style_->lane))) return hazard.arrives;
    }
    return kOpenRoad;
}

// A suspect within reach comes before any prize. Among the rest the soonest one decides, and a
// SlowDown tempts towards the opposite lane.
std::optional<Lane> Autopilot::TemptingLane() const {
    const double reach = hud_->CrimeFighting ? kGunRange : style_->suspectReach;
    if (const auto suspect = Suspect(); suspect && suspect->gap < reach) return LaneAt(suspect->x);
    for (const Sighting& each : lookout_.All()) {
        // The list is sorted by arrival, so everything after this one is too far off as well.
        if (each.arrives > kPrizeNotice) break;
        if (std::ranges::count(kPrizes, each.object->tag) > 0 ||
            each.object->Get<CarDamageAband>()) {
            return LaneAt(each.x);
        }
        if (each.object->tag == tag::SlowDown) return Other(LaneAt(each.x));
    }
    return std::nullopt;
}

Lane Autopilot::BestLane() const {
    const Lane present = hud_->LeftOrRight();
    if (const auto tempting = TemptingLane()) {
        const auto suspect = Suspect();
        const bool lastChance = suspect && suspect->arrives < style_->lastChance;
        // On the last chance 0.15 seconds of clear road are enough, against 0.45 normally and 0.95
        // while tutorials may still open.
        const double wanted = lastChance        ? kToSwerve / 2
                              : run_->FirstTime ? kToLingerWithTutorials
                                                : kToLinger;
        // It only stays while there will be room to get out again.
        const double clear = Clearance(*tempting);
        const double other = Clearance(Other(*tempting));
        if (clear > wanted && (other > clear || other < clear - wanted)) return *tempting;
    }
    const double across = Clearance(Other(present));
    // Changes only for a strictly clearer lane, so a tie keeps the present one and it does not
    // weave. With 0.5 seconds here, 0.9 across is taken, but 0.25 is not.
    return across > Clearance(present) && across > kToSwerve ? Other(present) : present;
}

// Each suspect meets the next of the weapons that the player owns.
bool Autopilot::ChangeWeapon() {
    if (!hud_->CrimeFighting || !run_->chasing || armedFor_ == run_->CurCarChoosen) return false;
    // Noted before any press, so a suspect for whom no weapon button can be pressed is not tried
    // again every frame.
    armedFor_ = run_->CurCarChoosen;
    for (int tries = 0; tries < kWeapons; ++tries) {
        // Counts 1, 2, 3 and then 1 again; the initial 0 leads to 1.
        weapon_ = weapon_ % kWeapons + 1;
        if (Press(fmt::format("SetWeapon{:02}", weapon_))) return true;
    }
    return false;
}

// Between chases, on an open road, it does the three tricks in turn.
bool Autopilot::ShowOff() {
    if (run_->chasing) trickIsUp_ = false;
    if (!hud_->HaveTricks || !run_->chatter) return false;
    // Both lanes count, since there is no changing lane while the trick is up.
    const double clear = std::min(Clearance(Lane::Left), Clearance(Lane::Right));
    // Raising needs more than 4 seconds and lowering less than 2. At 3 seconds nothing changes, so
    // the trick does not flicker up and down.
    const bool raise = !trickIsUp_ && hud_->TakesTouches() && clear > kToRaiseTrick;
    const bool lower = trickIsUp_ && clear < kToLowerTrick;
    if (!raise && !lower) return false;
    // Lowering presses the same button that raised it; raising moves on, from 3 back to 1.
    const int trick = raise ? trick_ % kTricks + 1 : trick_;
    if (!Press(fmt::format("ClickedTrick{:02}", trick))) return false;
    // Stored only after a successful press, so a failed one is tried again on a later pass.
    trick_ = trick;
    trickIsUp_ = raise;
    return true;
}

bool Autopilot::HasClearShot() const {
    const auto suspect = Suspect();
    const double lane = LaneX(hud_->LeftOrRight());
    const double x = vehicle_->Owner().Position().x;
    if (!suspect || suspect->gap > kGunRange) return false;
    // Shots fly through a wreck, and through everything while the car is invisible.
    if (world_.FindTagged(tag::Rocket) || run_->IsInvisible()) return false;
    if (std::abs(x - lane) > kLinedUp || std::abs(suspect->x - lane) > kLinedUp) return false;
    return std::ranges::none_of(Hazards(), [&](const Sighting& bystander) {
        // With the suspect at 60 units, a car in the lane blocks the shot up to 160 units. Other
        // hazards block it only when nearer than 60, unless weapon 3 is chosen.
        const bool costly = bystander.object->tag == tag::Cars || weapon_ == kRockets;
        const double safe = suspect->gap + (costly ? kSafeBackdrop : 0);
        return bystander.InTheWayAt(lane) && bystander.gap < safe;
    });
}

void Autopilot::Shoot() {
    HoldFire(hud_->TakesTouches() && HasClearShot());
}

void Autopilot::HoldFire(bool held) {
    // Acts only when the wish changes, so it can be called every pass without pressing a held
    // finger again.
    if (held == std::exchange(firing_, held)) return;
    Input& input = world_.Use<Input>();
    if (held) {
        input.PressFinger(kFireFinger, ScreenPoint(world_, {0.93f, 0.25f}));
    } else {
        input.LiftFinger(kFireFinger);
    }
}

}  // namespace vandrell::playtest
