#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/levels.h"
#include "platform/scene/behaviour.h"
#include "pursuit/impact.h"
#include "pursuit/rig.h"
#include "pursuit/rules.h"

namespace vandrell {

class Body;
class Prefs;

/// A vehicle class's own counters, which outlive its levels.
struct Ledger {
    int& Cash;      ///< The balance, dollars: what was stored at the start, plus every payout.
    int& carsleft;  ///< Suspects smashed in this level.
};

/// One run down the road: everything that the car, the boat, the motorbike and the helicopter do
/// alike. Each of them holds one, and calls its steps in its own order.
class Run {
public:
    /// `showInvisible` changes whatever the vehicle shows of invisibility besides its two shaders.
    Run(Behaviour& vehicle, VehicleRig& rig, const VehicleRules& rules, Ledger ledger,
        std::function<void(bool)> showInvisible = {});

    /// A vehicle's own operations, and after them those of the run that its rules call for.
    template <class V>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): `own` is moved on.
    static Operations Answers(Run V::*run, const VehicleRules& rules, Operations own) {
        return WithShared([run](Behaviour& self) -> Run& { return static_cast<V&>(self).*run; },
                          rules, std::move(own));
    }

    bool smashed = false;  ///< The run has ended, lost or won.
    bool chasing = false;  ///< After a suspect, or with the police behind when running away.
    bool chatter = false;  ///< Waiting for the radio.
    bool FirstTime = false;
    bool IsPhotonCopy = false;  ///< Stands for the other player's car, and decides nothing.
    bool queryUserInput = true;
    Lane LeftOrRight = Lane::Right;
    Ref<Object> CurCar;  ///< Who will be the next suspect.
    Ref<Object> CurCarChoosen;
    double PrevCarPos;  ///< The z of the last vehicle placed ahead.
    int PassedPoliceCars = 0;

    // The level and the vehicle (run.cpp).

    /// In the creation step: finds the level by the scene's name.
    void Create();
    /// In the start step: reads the settings, the upgrades and the balance.
    void Begin();
    void Frame();
    void HoldUpright();
    void ClampToRoad();
    /// False when it is in that lane already.
    bool ChangeLane(Lane lane);
    /// Units/s toward -z.
    void Kick(double faster);
    /// Speeds up by one unit/s, if it is slower than `speed`.
    void Approach(double speed);
    void ShowFlames(bool shown);
    void SetCenterOfMassHeight(double height);

    const std::optional<Level>& TheLevel() const { return level_; }
    const LevelRow& Row() const { return row_; }
    bool IsPhoton() const { return online_; }
    /// Running away, which the online chase is too.
    bool IsPatrol() const { return online_ || (level_ && level_->mode == Mode::RunAway); }
    bool IsCrimeFighting() const { return level_ && level_->mode == Mode::CrimeFighting; }
    bool IsInvisible() const { return invisible_; }
    bool HaveMusic() const { return haveMusic_; }
    /// In trip units, to one decimal.
    double Trip() const { return trip_; }
    Body& TheBody() const;

    // Sound, radio and tutorials (radio.cpp).

    AudioSource& EngineSound() const;
    AudioSource& Sounds() const;
    void SetSiren(bool on);
    void PlayRadioCall();
    /// The quiet spell and the radio call that come before each suspect.
    Sequence RadioPause();
    void PullCameraBack();
    /// The engine and the music come back after a radio call.
    void EndRadioCall();
    /// Both of those, with the third tutorial between them on a first run.
    void OpenChase();
    /// Opens the first tutorial, unless this mode's have been seen.
    void BeginTutorials();
    /// Shows a panel and holds the game, if the tutorials are on and the run is not over.
    bool ShowTutorial(Message<> panel);
    void RememberTutorials();

    // Traffic (traffic.cpp).

    /// Makes the candidate the suspect. False when there is none.
    bool ChooseSuspect();
    bool IsChased(const Ref<Object>& other) const { return chasing && other == CurCarChoosen; }
    void StopChasing();
    Object& PlaceCar();
    /// After a smash: wins if the goal has been passed, then places the next candidate.
    Sequence MakeNew();
    /// Moves a car that fell behind to the far end. Between chases it becomes the candidate.
    void RecycleCar(const Ref<Object>& passed);
    void TellTagged(std::string_view tag, Message<> message) const;
    /// Cars first, then buses.
    void TellTraffic(Message<> message) const;
    Sequence Impact(ImpactStyle style, Ref<Object> other);

    // Pickups and pay (pickups.cpp).

    void SchedulePickups();
    /// Coins, timed pickups, glass and the finish line. Other tags do nothing.
    void Enter(Object& trigger);
    /// Pays, and shows the caption with the amount rising ahead.
    void PayWithPopup(std::string_view caption, int dollars);
    /// For repeating calls: once the run is over it cancels them all and returns true.
    bool CancelRepeatsIfOver();

    // The end (level_end.cpp).

    /// True once in a run, when first asked beyond the distance goal.
    bool ReachGoal();
    Sequence CallWinGame();
    /// The first step of ending a won run. False when the run is over already.
    bool BankWin();
    /// Ends the run: lights, flames, siren and engine go off.
    void Halt();
    /// Halts, stops the music, and makes the vehicle solid and visible.
    void End();
    /// Sets a fire on `mount`, `height` above it.
    void Burn(Object& mount, double height);
    /// The end sting and the game-over screen, and then the tally.
    Sequence GameOver();
    /// The results, line by line, then the bonus, the save and the video offer.
    Sequence Tally();

private:
    using Finder = std::function<Run&(Behaviour&)>;
    static Operations WithShared(const Finder& runOf, const VehicleRules& rules, Operations own);

    Object& Owner() const { return vehicle_.Owner(); }
    Prefs& Stored() const;

    void KickWithChase();
    void BlinkSirenLights();
    void ClearTheWay();
    void CountTrip();
    Sequence ChangePosition();

    void SetMusic(bool on);
    void SteadyEngineSound();
    std::string_view TutorialKey() const;
    void TutorialClicked();

    double NextPlacement();
    Object& Place(const Template& kind, double lane);
    void LogPlacement(std::string_view operation) const;
    void MakeNewBus();
    void MakeNewTruck();
    void Recycle(const Ref<Object>& passed);

    /// The level's row, and the panel that a win will show.
    void SetCarRateTripDistance();
    void GetUpgradeValues();
    Vec3 NextPickupPlace();
    void MakeCoins();
    void MakePickup(const Template& kind);
    void Pay(int dollars);
    void Popup(std::string text);
    Sequence YieldEffect();
    Sequence Invisibility();
    Sequence BlinkOut(Message<> show, Message<> hide, int seconds);
    void SetInvisibleLook(bool invisible);

    void WinGame();
    void ReportRace();  // endrace
    int Stars() const;
    int Bonus() const;
    void SaveCash();
    void ContinuePlaying();
    void LeaveWithClick();
    Sequence LoadSoon(std::string scene);
    /// The same level again, from its start.
    Sequence Restart();  // loadrestart

    Behaviour& vehicle_;
    VehicleRig& rig_;
    const VehicleRules& rules_;
    Ledger ledger_;
    std::function<void(bool)> showInvisible_;
    Ref<Body> body_;
    Ref<AudioSource> engineSound_;

    std::optional<Level> level_;
    LevelRow row_;
    bool online_ = false;
    bool haveMusic_ = false;
    int cars_ = 0;       ///< How many there were at the start: the smashes that earn three stars.
    int CashEarned = 0;  ///< This run's takings, for the tally; the balance is `ledger_.Cash`.
    int startCash_ = 0;  ///< The stored balance, dollars, when the run began.
    int banked_ = 0;     ///< The balance, dollars, as this run last stored it.
    int tutorialsClosed_ = 0;

    double distanceTravelled_ = 0;
    double trip_ = 0;
    Vec3 lastPosition_{0};
    bool blueIsNext_ = true;
    double nextLightSwitch_ = 0;
    double nextFlameBurst_ = 0;

    // The store's upgrades: seconds, and dollars for a coin.
    int coinsHowOften_ = 0, invisibleHowOften_ = 0, yieldHowOften_ = 0;
    int invisibleDuration_ = 0, yieldDuration_ = 0, coinsValue_ = 0;
    Lane pickupLane_ = Lane::Left;  ///< Of the last one; the first lies on the right.
    bool YieldForMe = false;        ///< The yield pickup is clearing the way.
    bool invisible_ = false;

    // ShowUnlockLevelMessage and ShowStarsOnly in one: an unlock panel, the new stars, or nothing.
    std::optional<Message<>> winPanel_;  ///< What a win will show; a run shows it once.
    bool finishlineshowed = false;       ///< The distance goal has been passed and answered.
    bool heldAtWinPanel_ = false;
    int stars_ = 0;
};

/// The time scale behind a tutorial or a win panel.
inline constexpr double kHeldTimeScale = 0.01;
/// How much faster a vehicle goes during a chase, units/s.
inline constexpr double kChaseKick = 5;
/// From the end of a run to its game-over screen, s. The boat takes longer.
inline constexpr double kGameOverDelay = 0.5;
/// Of the fire above a wrecked car or helicopter.
inline constexpr double kFireHeight = 0.847;

}  // namespace vandrell
