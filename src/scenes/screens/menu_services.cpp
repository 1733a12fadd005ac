/*
 * Adds the menu's account and sharing dialogs, and the object that runs the advertising banner.
 * AddMenuServices puts two buttons on the menu: one opens the registration form, the other a hub
 * from which the Twitter and Facebook popups, the website and the feedback mail are reached.
 * Dialogs open and close through a DialogSwitch on their root, while the work behind the other
 * buttons is done by components found by handler name. The popups share one control object, which
 * keeps their knobs and colours. Creation order matters throughout, because widgets added later
 * lie over earlier ones.
 */
#include "scenes/screens/menu_services.h"

#include <array>
#include <span>

#include "frontend/main_menu.h"
#include "scenes/settings.h"
#include "scenes/ui/builders.h"
#include "services/ad_manager.h"
#include "services/links.h"
#include "services/registration.h"
#include "services/social.h"

namespace vandrell {
namespace {

constexpr float kRim = 32, kGap = 12;

/// Shows and hides a dialog for the buttons that are bound to it.
class DialogSwitch final : public Behaviour {
public:
    // Both opening names do the same thing, since a button is bound to the root of one particular
    // dialog. The table is static and shared by all switches, which works because the handlers get
    // the switch as `self` and capture nothing.
    const Operations& Answers() const override {
        const auto open = [](DialogSwitch& self) { self.Owner().SetActive(true); };
        static const Operations table{
            On("OpenRegistration", open), On("OpenSharing", open),
            On("CloseDialog", [](DialogSwitch& self) { self.Owner().SetActive(false); })};
        return table;
    }
};

ui::Dialog AddClosableDialog(Object& parent, std::string name, std::string title, Vec2 size) {
    const ui::Dialog dialog = ui::AddDialog(parent, std::move(name), std::move(title), size);
    dialog.root.Add<DialogSwitch>();
    ui::AddCloseButton(dialog.card, {dialog.root, "CloseDialog"});
    return dialog;
}

Object& AddOpener(Object& screen, std::string name, ui::Face face, const Layout& layout,
                  const ui::Action& action) {
    // A button less than twice as wide as it is high shows its icon alone: at a height of 64, the
    // caption needs a width of 128. `face` is a copy, so the caller's caption stays as it was.
    if (layout.size.x < 2 * layout.size.y) face.caption.clear();
    return ui::AddButton(screen, std::move(name), face, layout, action);
}

/// Place `index` in rows of `columns` that fill a card's width, from `top` units below its top.
Layout Cell(const Object& card, float top, int index, int columns, float height) {
    // One gap is added before dividing and taken off after, because n columns have n - 1 gaps. A
    // card 740 wide with 4 columns gives (740 - 64 + 12) / 4 - 12 = 160. Index 5 is then column 1
    // of row 1, at x 32 + 172 = 204. The card must already have a Widget with its final width.
    const float width = (card.Get<Widget>()->layout.size.x - 2 * kRim + kGap) / columns - kGap;
    const Vec2 place(index % columns, index / columns);
    return {anchor::TopLeft,
            {kRim + place.x * (width + kGap), -top - place.y * (height + kGap)},
            {width, height}};
}

// `handler` is also used as the name of the button's object, so it should be unique within a card.
struct Choice {
    const char* caption;
    const char* handler;
};

void AddChoices(Object& card, float top, std::span<const Choice> choices, int columns,
                Object& control) {
    for (int i = 0; const Choice& choice : choices) {
        Object& button = ui::AddButton(card, choice.handler, {choice.caption, "", ui::Look::Dark},
                                       Cell(card, top, i++, columns, ui::kButtonHeight),
                                       {control, choice.handler});
        ui::CaptionOf(button, "Caption").size = 22;
    }
}

/// What differs between the two networks' popups.
struct PopupPlan {
    // The two spellings can differ: the player reads "Facebook", while the names are built from
    // "FaceBook", as in "ToggleFaceBookPublish". A prefix that doesn't match what the control
    // answers would leave the buttons without effect.
    std::string network;  ///< As the player reads it.
    std::string prefix;   ///< As the controller's fields and operations spell it.
    const char* postText;
    const char* postPicture;
    std::span<const Choice> others;
};

constexpr std::array<Choice, 4> kTwitterChoices{{
    {"Log in", "StartTwitter"},
    {"Log out", "LogOutFromTwitter"},
    {"Composer", "PostTwitterWithImageComposer"},
    {"Timeline", "GetTwitterHomeTimeLine"},
}};
constexpr std::array<Choice, 8> kFacebookChoices{{
    {"Log in", "StartFaceBook"},
    {"Log out", "LogOutFromFaceBook"},
    {"Allow posting", "LoginGetPublishPermissions"},
    {"Allow reading", "LoginGetReadPermissions"},
    {"Composer", "ShowFaceBookComposerScreenShot"},
    {"My profile", "GetUserInfo"},
    {"Invite", "PostFaceBookAppDownload"},
    {"My score", "PostFaceBookScore"},
}};
constexpr std::array<Choice, 3> kSystemChoices{{
    {"Screenshot", "ShareScreenShot"},
    {"Screenshot + text", "ShareScreenShotText"},
    {"Store link", "ShareUrlText"},
}};

// The parts of a popup that the control must keep: the root to show, and the knob and background
// of its publishing switch.
struct Popup {
    Object& root;
    Object& knob;
    Sprite& back;
};

Popup AddPopup(Object& parent, const PopupPlan& plan, Object& control) {
    constexpr int kColumns = 4;
    constexpr float kPostsTop = 172, kOthersTop = 268, kFooter = 56;
    // Whole rows are counted, so the number of choices has to be a multiple of 4. Twitter's 4 give
    // one row and Facebook's 8 give two, and the card grows by a button and a gap for each.
    const std::size_t rows = plan.others.size() / kColumns;
    const ui::Dialog dialog =
        AddClosableDialog(parent, plan.prefix + "Dialough", plan.network,
                          {740, kOthersTop + rows * (ui::kButtonHeight + kGap) + kFooter});
    Object& card = dialog.card;

    Object& row =
        ui::AddCard(card, plan.prefix + "Publish", Cell(card, 92, 0, 1, 64), ui::Card::Well)
            .Owner();
    ui::Bind(row, {control, "Toggle" + plan.prefix + "Publish"});
    ui::AddLabel(row, "PublishCaption", "Publishing", ui::Inset(20, 4), ui::kBody.Left());
    Sprite& back =
        ui::AddCard(row, plan.prefix + "CanPublishbackColor", {anchor::Right, {-14, 0}, {84, 42}},
                    ui::Card::Plain, MyFaceBookTwitterControl::kOnColor);
    Object& knob = ui::AddCard(back.Owner(), plan.prefix + "CanPublishToggle", {.size = {36, 34}},
                               ui::Card::Plain)
                       .Owner();
    // The knob starts at the far end of its travel and the background in kOnColor, so the switch
    // is drawn as on. The control's own starting state has to agree with that.
    knob.local.position.x = MyFaceBookTwitterControl::kKnobTravel;

    ui::AddButton(card, plan.postText, {"Post", "IconChat"}, Cell(card, kPostsTop, 0, 2, 76),
                  {control, plan.postText});
    ui::AddButton(card, plan.postPicture, {"Post a picture", "IconCamera"},
                  Cell(card, kPostsTop, 1, 2, 76), {control, plan.postPicture});
    AddChoices(card, kOthersTop, plan.others, kColumns, control);
    ui::AddLabel(card, "NotConnected",
                 "This device has no link to " + plan.network + ", so posts are not sent.",
                 ui::Row(anchor::Bottom, 22, 32), ui::kNote);
    return {dialog.root, knob, back};
}

MyFaceBookTwitterControl& AddShareControl(Object& dialogs) {
    // One object serves both networks. It stands apart from the dialogs, so hiding a popup doesn't
    // switch off the control behind it.
    Object& object = dialogs.TheWorld().Create("ShareControl");
    object.Add<EventListenersCodes>();
    auto& control = object.Add<MyFaceBookTwitterControl>();
    control.storeLink = settings::kStoreLink;

    const Popup twitter = AddPopup(dialogs,
                                   {"Twitter", "Twitter", "PostTwitterStatusUpdate",
                                    "PostTwitterStatusWithImage", kTwitterChoices},
                                   object);
    control.TwitterDialough = twitter.root;
    control.TwitterCanPublishToggle = twitter.knob;
    control.TwitterCanPublishbackColor = twitter.back;

    const Popup facebook = AddPopup(dialogs,
                                    {"Facebook", "FaceBook", "PostFaceBookMessageOnly",
                                     "PostFaceBookMessageLinkImage", kFacebookChoices},
                                    object);
    control.FaceBookDialough = facebook.root;
    control.FaceBookCanPublishToggle = facebook.knob;
    control.FaceBookCanPublishbackColor = facebook.back;
    return control;
}

void AddRegistration(Object& screen, const Layout& button) {
    // The form lives on an object of its own, outside the panel, so it stays active when the panel
    // is hidden.
    auto& form = screen.TheWorld().Create("Registration").Add<UserDatabaseRegistering>();

    // The dialog and the button that opens it are one panel, so that they go together.
    Object& panel = ui::AddGroup(screen, "RegisterPanel");
    // The group for the button is created before the dialog, although the button comes after it.
    // The button needs the dialog's root as its target but must lie beneath the dialog, and the
    // group keeps that lower place for it.
    Object& opener = ui::AddGroup(panel, "RegisterOpener");
    const ui::Dialog dialog =
        AddClosableDialog(panel, "RegisterDialog", "Join the force", {620, 560});
    AddOpener(opener, "SignUp", {"Sign up", "IconUser", ui::Look::Green}, button,
              {dialog.root, "OpenRegistration"});

    Object& card = dialog.card;
    ui::AddLabel(card, "RegisterOffer", "Create an account for a bonus of $1000 or more",
                 Cell(card, 88, 0, 1, 40), ui::kBody.In(ui::kGold));
    // The card is 620 wide, so a single column gives fields of 556 units. The index moves each one
    // down by a button's height and a gap.
    const auto field = [&](int index) { return Cell(card, 142, index, 1, ui::kButtonHeight); };
    form.registerUsername = ui::AddInput(card, "registerUsername", "User name", field(0));
    form.registerPassword = ui::AddInput(card, "registerPassword", "Password", field(1));
    form.registerPassword->masked = true;
    form.registerEmail = ui::AddInput(card, "registerEmail", "E-mail address", field(2));
    form.registerEmail->maxLength = 254;
    form.registerError = ui::AddLabel(card, "registerError", "", Cell(card, 358, 0, 1, 84),
                                      ui::kBody.Sized(24).In(ui::kIce).Wrapped());
    form.RegisterButton =
        ui::AddButton(card, "RegisterButton", {"Register", "IconCheck", ui::Look::Gold},
                      {anchor::Bottom, {0, kRim}, {300, 72}}, {form.Owner(), "UserRegister"});
    form.RegisterPanel = panel;
}

/// Returns the first dialog, from which the others are reached.
Object& AddShareDialogs(Object& dialogs) {
    // The hub comes before the popups, so that a popup opened from it lies on top.
    const ui::Dialog hub = AddClosableDialog(dialogs, "ShareDialog", "Spread the word", {740, 372});
    const MyFaceBookTwitterControl& control = AddShareControl(dialogs);

    const auto add = [&](int index, const char* name, const ui::Face& face) -> Object& {
        return ui::AddButton(hub.card, name, face, Cell(hub.card, 96, index, 2, 76), {});
    };
    // The two buttons differ in their face, their cell and IsFaceBook. Each gets both popups, and
    // the flag tells which one it is for. NGUIOnClickCloseMe sits on the same button, so one tap
    // also closes the hub.
    for (const bool facebook : {false, true}) {
        Object& opener = facebook ? add(1, "ShareFaceBook", {"Facebook", "IconLike"})
                                  : add(0, "ShareTwitter", {"Twitter", "IconChat"});
        auto& click = opener.Add<FaceBookTwitterOnClick>();
        click.FaceBookPopup = control.FaceBookDialough;
        click.TwitterPopup = control.TwitterDialough;
        click.IsFaceBook = facebook;
        opener.Add<NGUIOnClickCloseMe>().PopScorePanel = hub.root;
    }
    add(2, "Website", {"Our website", "IconGlobe"}).Add<OpenURL>().URLAddress = settings::kHomePage;
    add(3, "Feedback", {"Send feedback", "IconMail"}).Add<OpenEmailComposer>().EmailAddress =
        settings::kFeedbackAddress;
    // Passing the number of choices as the columns puts them in one row. It starts at 280, below
    // the two rows of large buttons, which end at 96 + 2 * 76 + 12 = 260.
    AddChoices(hub.card, 280, kSystemChoices, kSystemChoices.size(), control.Owner());
    return hub.root;
}

}  // namespace

void AddMenuServices(Object& screen, const Layout& signUp, const Layout& share) {
    // In this order each button lies under the other's dialog.
    Object& opener = ui::AddGroup(screen, "ShareOpener");
    AddRegistration(screen, signUp);
    // The share dialogs are built while the arguments are worked out, so after the registration.
    // The button still lies below them all, because its group was added first.
    AddOpener(opener, "Share", {"Share", "IconShare", ui::Look::Dark}, share,
              {AddShareDialogs(screen), "OpenSharing"});
}

void AddAdManager(World& world) {
    world.Create("MyAdManager").Add<MyAdManager>().adUnitId = settings::kBannerUnit;
}

}  // namespace vandrell
