#pragma once

#include <array>
#include <vector>

#include "core/lanes.h"
#include "core/levels.h"
#include "platform/audio/audio_source.h"
#include "platform/base/signal.h"
#include "platform/net/net_behaviour.h"
#include "platform/physics/body.h"
#include "platform/ui/widgets.h"

namespace vandrell {

enum class VideoResult;
struct TouchZones;

/// The HUD of every level, and its only input: it turns touches into lane changes and fire, glides
/// the player's vehicle into its lane, and shows the readouts, the tutorials and the results. The
/// AudioSource on its own object plays the level's music.
class CarNGUI final : public NetBehaviour {
public:
    Ref<Object> Player;
    bool HaveTricks = false;     ///< A motorbike level.
    bool CrimeFighting = false;  ///< The screen has a weapons' column and a fire column.
    /// In all other levels, taps count up to three times this many pixels from the bottom.
    float screenHeight = 0;

    // During play.
    Ref<Object> Dashboard;  ///< Holds the readouts and the indicators.
    Ref<Label> Distance, Speed, CurTime, Cash;
    Ref<Object> CameraButton;
    Ref<Object> Yield, Invisible;
    Ref<Object> Tutorial01, Tutorial02, Tutorial03;
    Ref<Object> TrickButton01, TrickButton02, TrickButton03;

    // Crime fighting.
    Ref<Object> ShootButton;
    Ref<Object> Weapon01, Weapon02, Weapon03;  ///< The picture of the chosen weapon.
    /// Each has a Button; the scene disables those of the weapons that have to be bought.
    Ref<Object> Weapon01Sprite, Weapon02Sprite, Weapon03Sprite;
    Ref<Sprite> Weapon01Indicator, Weapon02Indicator, Weapon03Indicator;
    SoundRef WeaponChangeSound;
    static constexpr Color kChosenLamp = Rgb(0x2bf05a);
    static constexpr Color kIdleLamp = Rgb(0xff2b2b);

    // Results.
    Ref<Object> NewStars, UnlockedLevel, UnlockedState;
    Ref<Object> Stars;
    Ref<Sprite> StarsSprite;
    SoundRef starssnd;
    Ref<Object> GameOverSprite, GameOverBack;
    Ref<Label> GameOverHeadline;  ///< Reworded after a win.
    Ref<Label> GameOverCarsDestroyed, GameOverCashEarned, GameOverTotalTime, GameOverBonus;
    /// Menu and restart. They wait for the tally, whose last line saves the cash.
    Ref<Object> GameOverButtons;
    Ref<Object> OfferPanel;
    Ref<Object> CoinsEffect;  ///< Optional.

    // The online chase. Its calls need a NetIdentity on this object.
    Ref<Object> PrizeGO;
    Ref<Label> PrizeLabel;
    Ref<Object> SuspectRunaway, SuspectGotCought, GotCought, Runaway;  ///< Who won.
    Ref<Object> PoliceCrashed, SuspectCrashed, Crossed50k, SuspectCrossed50k, Crashed;  ///< How.
    Ref<Object> PoliceScreenPos, SuspectScreenPos;  ///< The markers of the distance gauge.

    /// The lane that the vehicle is in or gliding to.
    Lane LeftOrRight() const { return lane_; }
    /// Whether a tap or a swipe would steer now.
    bool TakesTouches() const { return canGetTouchRecognition_ && !IsFrozen(); }

    const Operations& Answers() const override;
    const Operations& RemoteCalls() const override;
    void OnStart() override;
    void OnFrame() override;
    void OnStep() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kWeapons = 3;

    // car_ngui.cpp
    bool IsFrozen() const { return smashed_ || runOver_; }
    /// The level of this scene, if it is one of the mode that the player chose in the menu.
    std::optional<Level> ChosenLevel() const;
    void GotCash(int amount);
    std::string ClockText() const;
    void ShowPlayWidgets(bool shown);
    void ShowTutorial(Object& panel);
    void HideTutorial(Object& panel);
    Sequence SetSmashed();

    // controls.cpp
    TouchZones Zones() const;
    void FingerDown(int finger, Vec2 position);
    void FingerUp(int finger);
    void FingerDrag(Vec2 movement);
    void Steer(Lane lane);
    void UnlockOwnedWeapons();
    void SetWeapon(int weapon);

    // results.cpp
    void ShowWinPanel(Object& panel);
    void ShowFloatingTexts(bool shown);
    void HideWinPanels();
    void ContinuePlaying();
    void SetFinishedLevel(int stars);
    void GameWon(int stars);
    void ShowStars(int stars);
    void GameOver();
    void EndPlay();
    void ShowCashEarned(int amount);
    void ShowBonus(int amount);
    Sequence ShowButtonsAnyway();
    void MenuClicked();
    void RestartClicked();
    void ShowAds();
    void ShowAdsNow();
    void ShowVideo();
    void HandleShowResult(VideoResult result);

    // online.cpp
    static Operations WithOnlineReports(Operations table);
    void GetSlotPrize();
    Sequence FindPlayers();
    /// And neither has gone since.
    bool FoundBothPlayers() const { return racers_[0] && racers_[1]; }
    void MoveGauge();
    bool FreezeForOnlineEnd();
    void Judge(Message<std::string> news, std::string_view about);
    void PayPrize();
    void RemoveSlotPrize();
    void SetPlayerLevel();

    Ref<AudioSource> music_;
    Ref<AudioSource> chimes_;  ///< Apart from the music, so that stopping it cuts none short.
    Ref<Body> playerBody_;
    bool haveMusic_ = false;
    bool canPurchase_ = false;

    bool smashed_ = false;  ///< Frozen for a tutorial.
    bool runOver_ = false;  ///< Frozen for good.
    bool canGetTouchRecognition_ = true;
    std::vector<Subscription> gestures_;
    std::int64_t swipedInFrame_ = -1;
    std::optional<int> shootingFinger_;
    std::array<bool, kWeapons> ownsWeapon_{true, false, false};

    Lane lane_ = Lane::Right;
    double laneOffset_ = kRoadLane;
    double changelanespeed_ = 0;  ///< Share of the remaining way, each physics step.

    int cash_ = 0;
    int earnedCash_ = 0;
    double began_ = 0;  ///< Game time.
    int seconds_ = 0;
    double distanceTravelled_ = 0;
    Vec3 lastPosition_{0};

    bool isPhoton_ = false;
    int curPrize_ = 0;
    int CashEarned = 0;  ///< Online: the takings that a tally reported, and the prize.
    std::array<Ref<Object>, 2> racers_;  ///< Empty until both online cars have been found.
    double prevCurDist_ = 0;             ///< What the gauge shows.
};

}  // namespace vandrell
