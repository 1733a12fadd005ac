/*
 * Answers the buttons of the share popups by name. Logging in here only sets a mark, in memory and
 * in the Prefs. The methods that hand a post to SocialPosts do so at once or, with a picture,
 * through PostWithScreenshot; they consult neither the switches nor the marks, while the two
 * composer methods ask for a log-in first.
 */
#include "services/social.h"

#include "core/keys.h"
#include "core/messages.h"
#include "platform/base/log.h"
#include "platform/prefs/prefs.h"

namespace vandrell {
namespace {

using Control = MyFaceBookTwitterControl;

const std::string kCredit = "Vandrell from Tarnwick";
// Game seconds for the screenshot to reach the disk.
constexpr double kScreenshotWait = 1;

// Going from on to off moves the knob from x = 20 to x = -20 and gives the back kOffColor. The
// whole position is replaced, so y and z become 0.
void Flip(bool& canPublish, Object& knob, Sprite& back) {
    canPublish = !canPublish;
    knob.local.position = {canPublish ? Control::kKnobTravel : -Control::kKnobTravel, 0, 0};
    back.color = canPublish ? Control::kOnColor : Control::kOffColor;
}

void ReportNoPhoto(const std::string& path) {
    log::Error("The file {} does not exist on disk. Aborting attempting to post it.", path);
    log::Debug("problem no photo found");
}

/// For a button that has no work on this platform.
Operation Idle(std::string_view name) {
    return On(name, [](Control&) {});
}

}  // namespace

const Operations& Control::Answers() const {
    static const Operations table{
        On("ToggleFaceBookPublish", &Control::ToggleFaceBookPublish),
        On("ToggleTwitterPublish", &Control::ToggleTwitterPublish),
        On("StartFaceBook", &Control::StartFaceBook),
        On("StartTwitter", &Control::StartTwitter),
        On("LoginGetPublishPermissions", &Control::LoginGetPublishPermissions),
        On("LoginGetReadPermissions", &Control::LoginGetReadPermissions),
        On("PostTwitterStatusUpdate", &Control::PostTwitterStatusUpdate),
        On("PostTwitterStatusWithImage", &Control::PostTwitterStatusWithImage),
        On("PostFaceBookMessageOnly", &Control::PostFaceBookMessageOnly),
        On("PostFaceBookMessageLinkImage", &Control::PostFaceBookMessageLinkImage),
        On("PostTwitterWithImageComposer", &Control::PostTwitterWithImageComposer),
        On("ShowFaceBookComposerScreenShot", &Control::ShowFaceBookComposerScreenShot),
        On("ShareScreenShot", &Control::ShareScreenShot),
        On("ShareScreenShotText", &Control::ShareScreenShot),
        On("GetTwitterHomeTimeLine", [](Control&) { log::Debug("Get Twitter Home Time Line"); }),
        Idle("LogOutFromFaceBook"),
        Idle("LogOutFromTwitter"),
        Idle("GetUserInfo"),
        Idle("PostFaceBookAppDownload"),
        Idle("PostFaceBookScore"),
        Idle("ShareUrlText"),
    };
    return table;
}

void Control::ToggleFaceBookPublish() {
    Flip(CanPublishFaceBook, *FaceBookCanPublishToggle, *FaceBookCanPublishbackColor);
}

void Control::ToggleTwitterPublish() {
    Flip(CanPublishTwitter, *TwitterCanPublishToggle, *TwitterCanPublishbackColor);
}

void Control::StartFaceBook() {
    // Only this way in looks at the switch; LoginGetPublishPermissions, which has a button name of
    // its own, does not.
    if (!CanPublishFaceBook) return;
    log::Debug("Starting Facebook; logged in: {}", AuthintecatedFB);
    LoginGetPublishPermissions();
}

void Control::StartTwitter() {
    if (!CanPublishTwitter || !_canUseTweetSheet) return;
    Use<Prefs>().SetInt(key::AuthintecatedTW, 1);
    AuthintecatedTW = true;
}

void Control::LoginGetPublishPermissions() {
    if (AuthintecatedFB) return;
    log::Debug("login with publish permissions");
    Use<Prefs>().SetInt(key::AuthintecatedFB, 1);
    AuthintecatedFB = true;
    log::Debug("AuthintecatedFB sat to true");
}

void Control::LoginGetReadPermissions() {
    if (EnsureFaceBookLogin()) log::Debug("login with read permissions");
}

bool Control::EnsureFaceBookLogin() {
    // With the switch off StartFaceBook returns without setting the mark, so the answer is false
    // and the caller stops.
    if (!AuthintecatedFB) StartFaceBook();
    return AuthintecatedFB;
}

bool Control::EnsureTwitterLogin() {
    // Needs the Twitter switch on and a tweet composer too, or the mark stays false.
    if (!AuthintecatedTW) StartTwitter();
    return AuthintecatedTW;
}

void Control::PostTwitterStatusUpdate() {
    // The text ends with DeltaTime straight after the link; 1/60 gives 0.01666667.
    Use<SocialPosts>().Post({SocialNetwork::Twitter, fmt::format("Playing {} at {}{:.8f}", kCredit,
                                                                 storeLink, DeltaTime())});
    log::Debug("Handed a Twitter status update to the posting service");
    TwitterDialough->SetActive(false);
}

void Control::PostFaceBookMessageOnly() {
    Use<SocialPosts>().Post({SocialNetwork::Facebook, "Playing " + kCredit, storeLink});
    log::Debug("Handed a Facebook message to the posting service");
}

void Control::PostTwitterStatusWithImage() {
    // The popup is hidden before the end of the frame, when the capture is made, so it stays out
    // of the picture.
    TwitterDialough->SetActive(false);
    Start(PostWithScreenshot({SocialNetwork::Twitter, kCredit + " at " + storeLink}));
}

void Control::PostFaceBookMessageLinkImage() {
    FaceBookDialough->SetActive(false);
    Start(PostWithScreenshot(
        {SocialNetwork::Facebook, "Playing " + kCredit + " at " + storeLink, storeLink}));
}

// Takes the post by value, because the caller's temporary is gone by the time the sequence resumes
// after a wait. It asks for the capture, gives the file time to be written, loads it and only then
// posts.
Sequence Control::PostWithScreenshot(SocialPost post) {
    RequestScreenshot();
    co_await Wait{kScreenshotWait};
    const std::string path = ScreenshotPath();
    post.image = LoadLocalImage("file://" + path);
    // Without a picture there is no post at all, not even one of the text alone.
    if (!post.image) {
        ReportNoPhoto(path);
        co_return;
    }
    co_await NextFrame{};
    co_await EndOfFrame{};
    Use<SocialPosts>().Post(post);
    log::Debug("Handed a post with a screenshot to the posting service");
}

// The capture is written at the end of the frame, so these see the file of an earlier one.
void Control::PostTwitterWithImageComposer() {
    // Without a log-in not even a screenshot is asked for.
    if (!EnsureTwitterLogin()) return;
    RequestScreenshot();
    if (FileExists(ScreenshotPath())) {
        log::Debug("Posted Twitter Status Update with image composer");
    } else {
        ReportNoPhoto(ScreenshotPath());
    }
}

void Control::ShareScreenShot() {
    RequestScreenshot();
    if (!FileExists(ScreenshotPath())) {
        log::Error("there is no screenshot avaialable at path: {}", ScreenshotPath());
    }
}

void Control::ShowFaceBookComposerScreenShot() {
    if (EnsureFaceBookLogin()) RequestScreenshot();
}

// Only asks for the capture and does not wait for it. ScreenshotPath looks for the same file, so
// both must keep to screenshotFilename.
void Control::RequestScreenshot() {
    Use<ScreenCapture>().Request(screenshotFilename);
}

std::string Control::ScreenshotPath() const {
    return Use<ScreenCapture>().PathOf(screenshotFilename);
}

const Operations& FaceBookTwitterOnClick::Answers() const {
    // OnClick picks its popup by IsFaceBook when pressed, so one shared table serves both kinds of
    // button.
    static const Operations table{On(msg::OnClick, &FaceBookTwitterOnClick::OnClick)};
    return table;
}

}  // namespace vandrell
