/*
 * Drives the menu's registration form and sharing dialogs through clicks and typed text, as a
 * player would. Registration talks to a real server process, so those tests step the game until an
 * answer arrives, then compare the status text with what was stored. Sharing needs no server: its
 * fixture replaces the frame drawing and reads the info log, where posts and opened addresses are
 * announced.
 */
#include "scenes/screens/menu_services.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include "net_support/process.h"
#include "net_support/real_time.h"
#include "platform/base/assets.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "scenes/ui/builders.h"
#include "services/registration.h"
#include "services/social.h"

namespace vandrell {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr const char* kPassword = "correct horse";

/// A screen with nothing but the services' buttons and dialogs.
class Menu : public TestGame {
public:
    explicit Menu(const EngineOptions& options, const Saved& saved = {})
        : TestGame(MakeWorld({{"Menu", Build}}, options), "Menu", saved) {}

    bool Offers(std::string_view handler) { return Use<Ui>().FindButton(handler); }
    UserDatabaseRegistering& Form() { return The<UserDatabaseRegistering>(); }
    const std::string& Status() { return Form().registerError->text; }

    // Opens the form only if it is not already up, so a second call after a failure reuses it.
    // Each field is emptied before typing, or the text of the earlier attempt would still be
    // there. It returns right after the click, with the answer possibly still to come.
    void Submit(const std::string& name, const std::string& password, const std::string& email) {
        if (!Offers("UserRegister")) Click("OpenRegistration");
        for (const auto& [field, text] : {std::pair{"registerUsername", name},
                                          {"registerPassword", password},
                                          {"registerEmail", email}}) {
            Named(field).Get<TextInput>()->text.clear();
            TapOn(field);
            Use<Input>().Type(text);
        }
        Click("UserRegister");
    }
    /// Until the form can be sent again, or is gone.
    void AwaitAnswer() {
        // The button is hidden while a request runs, so its return marks a failure and a closed
        // panel marks success. A timeout here ends only this helper; the calling test goes on to
        // its own checks.
        ASSERT_TRUE(Eventually([&] {
            Step();
            return Offers("UserRegister") || !Form().RegisterPanel->IsActive();
        }));
    }
    void OpenPopup(std::string_view button) {
        Click("OpenSharing");
        TapOn(button);
    }

private:
    static void Build(World& world) {
        AddMenuServices(ui::AddScreen(world, "Screen"), {anchor::TopLeft, {0, 0}, {200, 60}},
                        {anchor::TopRight, {0, 0}, {200, 60}});
    }
};

TEST(Registration, PaysTheBonusLogsInAndIsGoneForGood) {
    const TempFolder serverData, data;
    ServerProcess server(serverData);
    const EngineOptions options{.dataFolder = data.Path(), .server = server.Address()};
    {
        // The block ends this game before its files are searched and a second game starts on the
        // same folder.
        Menu menu(options, {{"MyCash", 500}});
        menu.Submit("Ann", kPassword, "ann@example.org");
        EXPECT_EQ(menu.Status(), "Registering...");
        EXPECT_FALSE(menu.Offers("UserRegister"));
        menu.AwaitAnswer();

        const int cash = menu.Stored().GetInt("MyCash");
        // The bonus is at least 1000 and below 3000, added to the 500 saved at the start. The
        // status names the new total, not the bonus: a bonus of 1200 would read $1700.
        EXPECT_THAT(cash, AllOf(testing::Ge(1500), testing::Lt(3500)));
        EXPECT_EQ(menu.Status(), "Account created! Got Cash! $" + std::to_string(cash));
        EXPECT_EQ(menu.Form().LoggedInUser.value().name, "Ann");
        EXPECT_FALSE(menu.Offers("OpenRegistration"));
        EXPECT_THAT(menu.Logged(log::Level::Debug), Not(Contains(HasSubstr(kPassword))));
    }
    // The password must not reach the disk in any saved file, just as it must not reach the log.
    for (const auto& file : std::filesystem::directory_iterator(data.Path())) {
        EXPECT_THAT(ReadFile(file.path()).value(), Not(HasSubstr(kPassword)));
    }
    // A new game on the same folder knows of the account only from what the first one stored.
    EXPECT_FALSE(Menu(options).Offers("OpenRegistration"));
}

TEST(Registration, EachFailureIsToldAndTheButtonComesBack) {
    const TempFolder serverData;
    ServerProcess server(serverData);
    Menu menu({.server = server.Address()});
    // The missing address is refused by the time the click returns, so there is no answer to
    // await.
    menu.Submit("Ann", kPassword, "");
    EXPECT_EQ(menu.Status(), "Enter your credentials");

    // The log-in reads the inputs again, and finds another password there.
    menu.Submit("Ann", kPassword, "ann@example.org");
    // Changed while the registration is under way: the account is created with the first password,
    // then the log-in sends this one.
    menu.Form().registerPassword->text = "other";
    menu.AwaitAnswer();
    EXPECT_EQ(menu.Status(), "Login failed: Wrong user name or password.");
    const int cash = menu.Stored().GetInt("MyCash");
    // The bonus belongs to the registration, so it is paid even though the log-in failed.
    EXPECT_GE(cash, 1000);

    // The account from the attempt above exists on the server, which is why the same name is now
    // taken.
    menu.Submit("Ann", kPassword, "ann@example.org");
    menu.AwaitAnswer();
    EXPECT_EQ(menu.Status(), "Registration failed: That user name is taken.");

    server.Stop(SIGKILL);
    menu.Submit("Bob", kPassword, "bob@example.org");
    menu.AwaitAnswer();
    EXPECT_EQ(menu.Status(), "Registration failed: The server can't be reached.");
    // Neither later failure paid again, and an account without a successful log-in does not count
    // as registered.
    EXPECT_EQ(menu.Stored().GetInt("MyCash"), cash);
    EXPECT_FALSE(menu.Stored().Has("RegisteredUser"));
}

TEST(Registration, StillPaysAPlayerWhoHasLeftTheMenu) {
    const TempFolder serverData;
    ServerProcess server(serverData);
    Menu menu({.server = server.Address()});
    menu.Submit("Ann", kPassword, "ann@example.org");
    // Replaces the scene while the request is still open. The old form can't be asked any more, so
    // the loop watches the stored values instead of using AwaitAnswer.
    menu.TheWorld().OpenScene("Menu");
    ASSERT_TRUE(Eventually([&] {
        menu.Step();
        return menu.Stored().Has("RegisteredUser");
    }));
    // The cash must be there as soon as the user is stored; nothing was saved beforehand, so all
    // of it is the bonus.
    EXPECT_GE(menu.Stored().GetInt("MyCash"), 1000);
}

TEST(Registration, IsNotOfferedOffline) {
    EXPECT_FALSE(Menu({.online = false}).Offers("OpenRegistration"));
}

// Counts the screen captures and notes whether a dialog was visible in one. The data folder is
// declared before the menu because the menu's options take its path, and it is also removed after
// the menu is gone.
class Sharing : public testing::Test {
protected:
    Sharing() {
        menu.Use<ScreenCapture>().drawFrame = [this] {
            ++captures;
            // Once true it stays true, so one capture with the dialog in it is enough to fail.
            dialogInCapture |= menu.Offers("CloseDialog");
            return Image(64, 32, Rgb(0x336699));
        };
    }
    std::vector<std::string> Announced() { return menu.Logged(log::Level::Info); }

    TempFolder data;
    Menu menu{{.dataFolder = data.Path()}};
    int captures = 0;
    bool dialogInCapture = false;
};

TEST_F(Sharing, AnImagePostCapturesTheBareScreenAndFollowsASecondLater) {
    menu.OpenPopup("ShareFaceBook");
    menu.Click("PostFaceBookMessageLinkImage");
    // The picture is written at the click, while the post itself waits.
    EXPECT_TRUE(FileExists(data.Path() + "/someScreenshot.png"));
    EXPECT_FALSE(dialogInCapture);
    menu.Run(0.9);
    EXPECT_THAT(Announced(), IsEmpty());
    // Now 1.1 seconds after the click, just past the delay. The 64x32 in the post is the size of
    // the fixture's frame.
    menu.Run(0.2);
    EXPECT_THAT(Announced(),
                ElementsAre(AllOf(StartsWith("Facebook"),
                                  HasSubstr("\"Playing Vandrell from Tarnwick at https://"),
                                  HasSubstr("image 64x32"))));
}

TEST_F(Sharing, WithoutItsScreenshotNothingIsPosted) {
    menu.OpenPopup("ShareTwitter");
    menu.Click("PostTwitterStatusWithImage");
    // Taken away between the click that writes it and the delayed post that needs it.
    std::filesystem::remove(data.Path() + "/someScreenshot.png");
    menu.Run(2);
    EXPECT_THAT(Announced(), IsEmpty());
    EXPECT_THAT(menu.Errors(), ElementsAre(HasSubstr("does not exist on disk")));
}

TEST_F(Sharing, ComposersNeedALogInWhichNeedsPublishing) {
    menu.OpenPopup("ShareFaceBook");
    menu.Click("ToggleFaceBookPublish");
    // The toggle's position shows that publishing is now off.
    EXPECT_EQ(menu.Named("FaceBookCanPublishToggle").local.position.x, -20);
    menu.Click("ShowFaceBookComposerScreenShot");
    EXPECT_FALSE(menu.Stored().Has("AuthintecatedFB"));
    // The refused log-in stops the composer before the screen is captured.
    EXPECT_EQ(captures, 0);

    menu.Click("ToggleFaceBookPublish");
    menu.Click("ShowFaceBookComposerScreenShot");
    EXPECT_EQ(menu.Stored().GetInt("AuthintecatedFB"), 1);
    EXPECT_EQ(captures, 1);

    // This platform has no tweet composer.
    menu.Click("CloseDialog");
    menu.OpenPopup("ShareTwitter");
    menu.Click("PostTwitterWithImageComposer");
    EXPECT_FALSE(menu.Stored().Has("AuthintecatedTW"));
    // Still the one capture from the Facebook composer: the tweet attempt neither logged in nor
    // drew a frame.
    EXPECT_EQ(captures, 1);
}

TEST_F(Sharing, TheLinkAndMailButtonsOpenTheirAddressesOnce) {
    menu.OpenPopup("Website");
    menu.TapOn("Feedback");
    // Exactly two entries in click order, so an address opened twice would fail. The mail text is
    // percent-encoded: "I <b>really" has its space as %20 and its angle brackets as %3C and %3E.
    EXPECT_THAT(Announced(),
                ElementsAre(StartsWith("Open https://"),
                            AllOf(StartsWith("Open mailto:feedback@example.org?subject=Tell%20us"),
                                  HasSubstr("&body=I%20%3Cb%3Ereally"))));
}

}  // namespace
}  // namespace vandrell
