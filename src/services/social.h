#pragma once

#include <string>
#include <string_view>

#include "platform/outside/sharing.h"
#include "platform/ui/widgets.h"

namespace vandrell {

/// Stands behind the two share popups: their publish switches, log-in marks and posts.
class MyFaceBookTwitterControl final : public Behaviour {
public:
    static constexpr std::string_view screenshotFilename = "someScreenshot.png";
    /// A publish switch's knob lies this far to the right when on, and to the left when off.
    static constexpr double kKnobTravel = 20;
    static constexpr Color kOnColor = Rgb(0x2fc46e), kOffColor = Rgb(0xe23b47);

    std::string storeLink;
    Ref<Object> FaceBookCanPublishToggle, TwitterCanPublishToggle;
    Ref<Sprite> FaceBookCanPublishbackColor, TwitterCanPublishbackColor;
    Ref<Object> FaceBookDialough, TwitterDialough;
    /// Whether the platform has a tweet composer; without one there is no Twitter log-in.
    bool _canUseTweetSheet = false;

    const Operations& Answers() const override;

private:
    void ToggleFaceBookPublish();
    void ToggleTwitterPublish();

    void StartFaceBook();
    void StartTwitter();
    void LoginGetPublishPermissions();
    void LoginGetReadPermissions();
    /// These two ask for one log-in when there has been none, and say whether there is one now.
    bool EnsureFaceBookLogin();
    bool EnsureTwitterLogin();

    void PostTwitterStatusUpdate();
    void PostFaceBookMessageOnly();
    void PostTwitterStatusWithImage();
    void PostFaceBookMessageLinkImage();
    Sequence PostWithScreenshot(SocialPost post);

    void PostTwitterWithImageComposer();
    void ShowFaceBookComposerScreenShot();
    void ShareScreenShot();
    void RequestScreenshot();
    std::string ScreenshotPath() const;

    bool CanPublishFaceBook = true;
    bool CanPublishTwitter = true;
    bool AuthintecatedFB = false;
    bool AuthintecatedTW = false;
};

/// On a button: shows one of the share popups.
class FaceBookTwitterOnClick final : public Behaviour {
public:
    Ref<Object> FaceBookPopup, TwitterPopup;
    bool IsFaceBook = true;

    const Operations& Answers() const override;

private:
    void OnClick() { (IsFaceBook ? FaceBookPopup : TwitterPopup)->SetActive(true); }
};

/// Marks the object that would hear the networks' replies. The game reads none.
class EventListenersCodes final : public Behaviour {};

}  // namespace vandrell
