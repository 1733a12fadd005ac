// Finding an opponent.
#include "online/matchmaking.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/keys.h"
#include "core/messages.h"
#include "core/online_rules.h"
#include "core/screens.h"
#include "platform/net/network.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

using Screen = SelectControl2NGUIPhoton;

constexpr std::string_view kGameVersion = kChaseStart.gameVersion;
constexpr int kPlayers = 2;
constexpr int kRatingShownWithoutCar = 600;
constexpr const char* kSearching = "Connected, Finding an Opponent...";
constexpr const char* kCannotConnect = "Can't Connect to server! trying again.";

// Seconds.
constexpr double kFlipPeriod = 0.2;
constexpr double kListPeriod = 1;
constexpr double kCreateDelay = 3;
constexpr double kLoadDelay = 1;
constexpr double kBackDelay = 0.5;
// From a match found to the other's start call, which starts the load. The server passes the
// host's on at once, and the guest's once the guest races, and judges whoever falls behind first,
// which parts the two: this is only for a server that says nothing, and outlasts its deadlines.
constexpr std::chrono::duration<double> kOpponentPatience = kLongestMatchStart;

}  // namespace

std::string RoomRefusalText(const wire::JoinRefused& refused) {
    switch (refused.reason) {
        using enum wire::JoinRefused::Reason;
        case kNoSuchRoom: return "That race is no longer open.";
        case kServerFull: return "The server is full. Try again in a moment.";
        case kAddressHoldsRooms: return "Your network has races open. Join one!";
        case kAddressBarred:
            if (refused.minutes <= 1)
                return "A race on your network was not started. Wait a minute.";
            return fmt::format("A race on your network was not started. Wait {} minutes.",
                               refused.minutes);
        case kAddressRacedOften:
            return "Many races have begun on your network this minute. Wait a moment.";
        case kAddressWaitsItsTurn:
            return "A race on your network was not started. Try an older race.";
        case kMatchMade: return "";
    }
    return "";
}

void FlipBook::Flip() {
    Hide();
    shown = (shown + 1) % frames.size();
    frames[shown]->SetActive(true);
}

void FlipBook::Hide() const {
    for (const auto& frame : frames) frame->SetActive(false);
}

const Operations& Screen::Answers() const {
    static const Operations table = [] {
        Operations own{
            On(msg::SearchForOpponents, [](Screen& screen) { screen.CycleRoomsSearch.Flip(); }),
            On(msg::CycleThroughOpponents, [](Screen& screen) { screen.CycleRooms.Flip(); }),
            On(msg::FindRooms, &Screen::FindRooms),
            On(msg::RoomStillExist, &Screen::RoomStillExist),
            On("CreateGame", &Screen::CreateGame),
            On("LeaveRoom", &Screen::LeaveRoom),
            On("loadmenu", &Screen::loadmenu),
        };
        for (Operation& slot : SlotAnswers()) own.push_back(std::move(slot));
        return own;
    }();
    return table;
}

const Operations& Screen::RemoteCalls() const {
    static const Operations table{On(msg::UpdateTrack, &Screen::UpdateTrack)};
    return table;
}

void Screen::OnCreate() {
    Prefs& prefs = Use<Prefs>();
    if (!prefs.Has(key::PlayerLevel)) prefs.SetInt(key::PlayerLevel, 1);
    playerLevel_ = prefs.GetInt(key::PlayerLevel);
    CarRatingLabel->text = std::to_string(StoredCarRating(prefs, kRatingShownWithoutCar));
    // The race says why it ended, if it ended early.
    if (const std::string why = Net().TakeWhyHungUp(); !why.empty()) Notice(why);

    if (Net().InRoom()) {
        Net().LeaveRoom();
        Net().JoinRandomRoom();
    } else if (Net().IsConnected()) {
        OnConnected();
    } else {
        Net().Connect(kGameVersion);
    }
}

void Screen::OnStart() {
    ShowPrizes();
    ShowFirstTip();
}

void Screen::OnFrame() {
    if (joinedRoom_ && !foundPlayer_ && Net().Players().size() == kPlayers) StartMatch();
    RotateTips();
}

void Screen::Notice(std::string_view text) {
    ConnectionStatus->text = std::string(text);
    noticeShown_ = true;
}

void Screen::ShowSearchState(const char* text) {
    if (!noticeShown_) ConnectionStatus->text = text;
}

void Screen::OnConnected() {
    Net().JoinLobby();
    ShowSearchState("Entering lobby...");
    CycleRooms.Hide();
    CycleRoomsSearch.Hide();
}

// An attempt takes two seconds to fail, so this is no busy loop. A server of another version will
// never take this game, and calling it again would only hide why.
void Screen::OnConnectFailed() {
    noticeShown_ = false;
    switch (Net().TurnedAway()) {
        case wire::Farewell::kOtherProtocol:
            ConnectionStatus->text = "The server needs another version of the game.";
            return;
        case wire::Farewell::kAddressFull:
            ConnectionStatus->text = "Too many players on your network. Trying again.";
            break;
        default: ConnectionStatus->text = kCannotConnect;
    }
    Net().Connect(kGameVersion);
}

// The game that ran the server may have quit. Waiting on in a room that is gone would never end.
void Screen::OnConnectionLost() {
    if (leaving_) return;
    StopSequences();
    StopLooking();
    HideEntries();
    JoinOthers->SetActive(false);
    CreateRoomButton->SetActive(false);
    joinedRoom_ = foundPlayer_ = false;
    OnConnectFailed();
}

/// Restarts the call if it runs already, so that going in and out of the lobby does not pile them.
void Screen::Every(double seconds, Message<> operation) {
    CancelRepeat(operation);
    Repeat(operation, seconds, seconds);
}

void Screen::OnLobbyJoined() {
    ShowSearchState(kSearching);
    HideEntries();
    if (Net().Rooms().empty()) {
        StartSearching();
        Start(CreateRoomIfAlone());
    } else {
        FillList();
        Every(kListPeriod, msg::RoomStillExist);
        CancelRepeat(msg::SearchForOpponents);
        CycleRoomsSearch.Hide();
        CancelRepeat(msg::CycleThroughOpponents);
        CreateRoomButton->SetActive(true);
    }
    if (std::exchange(OpensAtOnce, false) && !joinedRoom_) OpenAgain();
}

void Screen::StartSearching() {
    haveRooms_ = false;
    Every(kFlipPeriod, msg::SearchForOpponents);
    Every(kListPeriod, msg::FindRooms);
}

void Screen::HideEntries() const {
    for (const auto& entry : roomButtons) entry->Owner().SetActive(false);
}

/// Returns how many rooms it shows.
int Screen::FillList() {
    int shown = 0;
    for (const RoomInfo& room : Net().Rooms()) {
        if (!room.open || shown == std::ssize(roomButtons)) break;
        RoomJoiner& entry = *roomButtons[shown++];
        entry.Owner().SetActive(true);
        entry.RoomName = room.name;
        Send(entry.Owner(), msg::SetDetails, Trimmed(room.name));
        Send(entry.Owner(), msg::SetCarRating,
             FindProperty(room.properties, kCarProperty).value_or(kUnknownRating));
        haveRooms_ = true;
    }
    return shown;
}

void Screen::FindRooms() {
    if (Net().Rooms().empty()) return;
    CancelRepeat(msg::FindRooms);
    CancelRepeat(msg::CycleThroughOpponents);
    OnLobbyJoined();
}

void Screen::RoomStillExist() {
    HideEntries();
    if (Net().Rooms().empty()) {
        CancelRepeat(msg::RoomStillExist);
        StartSearching();
    } else if (FillList() > 0) {
        CreateRoomButton->SetActive(true);
        CancelRepeat(msg::CycleThroughOpponents);
        CancelRepeat(msg::SearchForOpponents);
    }
}

void Screen::OnRoomListChanged() {
    FollowRooms();
}

// The repeating calls that keep the list up to date stop for a match, and a match that falls
// through, or a race that turns the player away, can bring the player back to the lobby without
// them. So the list is also drawn again whenever the server sends it, and whenever the player is
// back: the races on the screen are always the server's as they stand.
void Screen::FollowRooms() {
    if (foundPlayer_ || leaving_ || !Net().InLobby()) return;
    if (haveRooms_) {
        RoomStillExist();
    } else if (!joinedRoom_) {
        FindRooms();
    }
}

Sequence Screen::CreateRoomIfAlone() {
    co_await Wait{kCreateDelay};
    if (!joinedRoom_ && !haveRooms_) CreateGame();
}

void Screen::CreateGame() {
    if (!Net().IsConnected()) return;
    haveRooms_ = false;
    noticeShown_ = false;
    ConnectionStatus->text = "Creating New Race...";
    Net().CreateRoom({.name = Net().PlayerName(),
                      .maxPlayers = kPlayers,
                      .properties = {{kCarProperty, StoredCarRating(Use<Prefs>())}},
                      .listedProperties = {kCarProperty}});
    CreateRoomButton->SetActive(false);
    CancelRepeat(msg::FindRooms);
    CancelRepeat(msg::SearchForOpponents);
    CycleRoomsSearch.Hide();
    Every(kFlipPeriod, msg::CycleThroughOpponents);
}

void Screen::OnRoomCreated() {
    JoinOthers->SetActive(true);
    CreateRoomButton->SetActive(false);
}

// The way on is the list, and the button to try again.
void Screen::OnRoomRefused() {
    const std::string text = RoomRefusalText(Net().RoomRefusal());
    if (text.empty() || joinedRoom_) return;
    OfferTheWayOn(text);
}

// The game may only have been slow, and must not wait on in a room that it is no longer in. A race
// that was about to load does not.
void Screen::OnPutOutOfRoom() {
    StopSequences();
    joinedRoom_ = foundPlayer_ = false;
    if (std::exchange(leaving_, false)) ShowLoading(false);
    OfferTheWayOn(RoomRefusalText(Net().RoomRefusal()));
}

// It still waits in its room, which nobody sees until the bar is over.
void Screen::OnRoomUnlisted() {
    if (!foundPlayer_) Notice(RoomRefusalText(Net().RoomRefusal()));
}

void Screen::OfferTheWayOn(std::string_view text) {
    Notice(text);
    JoinOthers->SetActive(false);
    CancelRepeat(msg::CycleThroughOpponents);
    CycleRooms.Hide();
    CreateRoomButton->SetActive(true);
    if (!haveRooms_) StartSearching();
    FollowRooms();
}

void Screen::OnRandomJoinFailed() {
    ShowSearchState(kSearching);
    Net().CreateRoom({.maxPlayers = kPlayers});
}

void Screen::OnPlayerLeft(const RoomPlayer& /*player*/) {
    MatchFellThrough();
}

void Screen::OnRoomJoined() {
    joinedRoom_ = true;
    noticeShown_ = false;
    ConnectionStatus->text = "Waiting for Opponents to Challenge...";
    CreateRoomButton->SetActive(false);
    CancelRepeat(msg::FindRooms);
}

void Screen::LeaveRoom() {
    // The other player is already on the way to the race.
    if (foundPlayer_) return;
    joinedRoom_ = false;
    Net().CloseRoom();
    Net().LeaveRoom();
    JoinOthers->SetActive(false);
    CancelRepeat(msg::CycleThroughOpponents);
    CycleRooms.Hide();
}

void Screen::StopLooking() {
    CancelRepeats();
    CycleRooms.Hide();
    CycleRoomsSearch.Hide();
}

void Screen::StartMatch() {
    StopLooking();
    // Nobody in a match is sent the list, so what it shows would soon be out of date. Whether it
    // showed any is kept, so that it lists them again if the match falls through.
    haveRooms_ |= std::ranges::any_of(
        roomButtons, [](const auto& entry) { return entry->Owner().IsActiveItself(); });
    HideEntries();
    foundPlayer_ = true;
    Net().CloseRoom();
    // The server drops a peer that names no real car. Such a number shows the first one anyway.
    const int car = Use<Prefs>().GetInt(key::MyPatrol, 1);
    CallRemote(CallTarget::Others, msg::UpdateTrack,
               car >= 0 && car <= kLargestCallIndex ? car : 1);
    ConnectionStatus->text = "Found an Opponent...";
    CreateRoomButton->SetActive(false);
    hostsMatch_ = Net().IsMaster();
    Start(AwaitOpponent(++matches_));
}

Sequence Screen::AwaitOpponent(int match) {
    co_await Wait{kOpponentPatience.count()};
    if (match == matches_) MatchFellThrough();
}

// The other player went, or never answered, before the race could load. A closed room cannot be
// opened again, and a silent player may still be in it, so it is left. Whoever opened it is keen
// to wait for the next challenger and opens a new one. Whoever came to join goes back to the
// list, where other races may have come up meanwhile. Either way a screen that listed races
// before the match lists them again, from the list that the server sends once the room is left.
void Screen::MatchFellThrough() {
    if (!foundPlayer_ || leaving_) return;
    foundPlayer_ = joinedRoom_ = false;
    Net().LeaveRoom();
    if (hostsMatch_) OpenAgain();
}

void Screen::OpenAgain() {
    const bool listed = haveRooms_;
    CreateGame();
    haveRooms_ = listed;
}

void Screen::ShowLoading(bool loading) {
    MenuButton->SetActive(!loading);
    TutorialCar->SetActive(loading);
    for (const auto& level : Levels) level->Owner().SetActive(!loading);
    tips->Owner().SetActive(!loading);
    loadingCar->SetActive(loading);
}

Sequence Screen::UpdateTrack(int enemyCar) {
    leaving_ = true;
    Use<Prefs>().SetInt(key::EnemyCar, enemyCar);
    ShowLoading(true);
    co_await Wait{kLoadDelay};
    Net().LoadScene(screen::Scene01Photon);
}

Sequence Screen::loadmenu() {
    leaving_ = true;
    Net().HangUp();
    co_await Wait{kBackDelay};
    TheWorld().LoadScene(screen::SellectPolice);
}

}  // namespace vandrell
