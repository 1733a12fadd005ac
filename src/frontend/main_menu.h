#pragma once

#include <array>

#include "frontend/screen_parts.h"
#include "platform/base/signal.h"
#include "platform/outside/ads.h"

namespace vandrell {

/// The main menu: the ways to the other screens, the settings and the free coins.
class NGUIControl final : public Behaviour {
public:
    /// A button that pays once for following the game, and the mark that then takes its place.
    struct Follow {
        Ref<Object> button;
        Ref<Object> check;
    };

    Ref<Object> internetmessage;
    Ref<Label> messagelabel;  ///< Its first text is what an offline player is told.
    Ref<Object> play, customise, store;
    Ref<Object> CustomiseCar, CustomiseHeli, CustomiseBike, CustomiseBoat;
    Ref<Object> CustomiseBack;  ///< Shown with the garage buttons.
    Ref<Object> WatchMovieButton, leaderboard, achievement, friendrequest;
    Ref<Label> MusicText;
    SoundRef click;
    Ref<Object> ArcadeOrNot;
    Ref<Object> CoinsEffect;
    Ref<Object> UseShadowsPanel, YesFrame, NoFrame;
    Follow Twitter, FaceBook, Youtube;

    const Operations& Answers() const override;
    void OnStart() override;
    void OnFrame() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void showcustomiesbuttons();
    void Tracks();
    void SetShadows(bool use);
    void MarkShadows(bool use);
    void SetStyle(bool arcade);
    void FreeCoins();
    void HandleShowResult(VideoResult result);
    void PayForFollowing(const Follow& follow, std::string_view paidKey);
    void PayCoins(int least, int beyond);
    void playerAuthenticated(const Argument& result);
    void InterstitialStarted();
    void Say(std::string text);

    Ref<AudioSource> MyAudio;
    bool HaveMusic = false;
    bool online_ = false;
    NoticeTimer notice_;
    Subscription connection_;
};

/// Shows a panel when the button on its object is clicked.
class NGUIOnClickOpenPopScorePanel final : public Behaviour {
public:
    Ref<Object> PopScorePanel;

    const Operations& Answers() const override;
};

/// Hides a panel when the button on its object is clicked.
class NGUIOnClickCloseMe final : public Behaviour {
public:
    Ref<Object> PopScorePanel;

    const Operations& Answers() const override;
};

/// Keeps the label on its object showing the stored balance, whoever pays into it.
class BalanceReadout final : public Behaviour {
public:
    void OnStart() override { OnFrame(); }
    void OnFrame() override;
};

}  // namespace vandrell
