/*
 * Takes a player from the nickname to the start of a race, driven by button messages and network
 * callbacks. The nickname leads to a connection and then to the lobby, whose room list is
 * refreshed each frame while its panel is up. In a room, a player's car and spawn travel as player
 * properties, and OnPlayerChanged redraws the panels from them. The track travels by remote call
 * instead: each peer keeps its own trackIndex_ and names the scene from it when the master starts
 * the race.
 */
#include "online/party_lobby.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/messages.h"
#include "core/screens.h"
#include "platform/net/network.h"

namespace vandrell {
namespace {

constexpr std::string_view kGameVersion = "v1.0";
constexpr const char* kSpawnProperty = "spawn";

// Carries a step past either end round to the other: with five pictures, -1 becomes 4 and 5
// becomes 0. Adding count first keeps the remainder from being negative. The list must not be
// empty, since count is the divisor.
int Wrapped(int index, const std::vector<std::string>& pictures) {
    const auto count = static_cast<int>(pictures.size());
    return (index + count) % count;
}

bool IsAmong(int index, const std::vector<std::string>& pictures) {
    return index >= 0 && index < std::ssize(pictures);
}

template <class T>
T& Part(const Object& panel, std::string_view name) {
    const Ref<Object> child = panel.FindChild(name);
    return *Ref<T>(child->Get<T>());
}

}  // namespace

const Operations& PUNMenu::Answers() const {
    static const Operations table{
        On("EnteredNickname", &PUNMenu::EnteredNickname),
        On("CreateGame", &PUNMenu::CreateGame),
        On("NextCar", [](PUNMenu& menu) { menu.ChangeCar(1); }),
        On("PreviousCar", [](PUNMenu& menu) { menu.ChangeCar(-1); }),
        On("NextTrack", [](PUNMenu& menu) { menu.ChangeTrack(1); }),
        On("PreviousTrack", [](PUNMenu& menu) { menu.ChangeTrack(-1); }),
        On("CallLoadRace", &PUNMenu::CallLoadRace),
        On("ResetToMenu", &PUNMenu::ResetToMenu),
    };
    return table;
}

// Only the master chooses the track and starts the race.
const Operations& PUNMenu::RemoteCalls() const {
    static const Operations table{
        On(msg::UpdateTrack, &PUNMenu::UpdateTrack),
        On(msg::LoadRace,
           [](PUNMenu& menu) {
               // Each peer that gets the call loads the scene by its own trackIndex_: 2 loads
               // "Race2".
               if (!menu.Net().CallerIsMaster()) return;
               menu.Net().LoadScene(fmt::format("Race{}", menu.trackIndex_));
           }),
    };
    return table;
}

void PUNMenu::OnStart() {
    if (Net().IsConnected()) return racesPanel->SetActive(true);
    messages->text.clear();
    nickPanel->SetActive(true);
}

void PUNMenu::EnteredNickname() {
    Net().SetPlayerName(edtNickname->text);
    Net().Connect(kGameVersion);
    messages->text = "Connecting...";
}

void PUNMenu::OnConnected() {
    Net().JoinLobby();
    messages->text = "Entering lobby...";
}

void PUNMenu::OnLobbyJoined() {
    nickPanel->SetActive(false);
    messages->Owner().SetActive(false);
    racesPanel->SetActive(true);
}

void PUNMenu::OnFrame() {
    if (!racesPanel->IsActive()) return;
    const std::vector<RoomInfo> rooms = Net().Rooms();
    const auto openRooms = std::ranges::find(rooms, false, &RoomInfo::open) - rooms.begin();
    for (int i = 0; i < std::ssize(roomButtons); ++i) {
        RoomJoiner& entry = *roomButtons[i];
        entry.Owner().SetActive(i < openRooms);
        if (i >= openRooms) continue;
        const RoomInfo& room = rooms[i];
        entry.RoomName = room.name;
        entry.PlayerName->text =
            fmt::format("{} ({}/{})", Trimmed(room.name), room.playerCount, room.maxPlayers);
    }
}

void PUNMenu::CreateGame() {
    Net().CreateRoom({.name = Net().PlayerName(), .maxPlayers = kPlayers});
    for (const auto& button : trackButtons) button->SetActive(true);
}

// Writes both properties at once, so a caller that changes one must pass the present value of the
// other.
void PUNMenu::Seat(PlayerId player, int car, int spawn) {
    Net().SetProperties(player, {{kCarProperty, car}, {kSpawnProperty, spawn}});
}

// Counts on the newcomer being in the list already: the third player to come gets spawn 2.
void PUNMenu::SeatNewcomer(PlayerId player) {
    Seat(player, 0, static_cast<int>(Net().Players().size()) - 1);
}

void PUNMenu::OnRoomCreated() {
    btStart->SetActive(true);
    SeatNewcomer(Net().LocalPlayer());
}

void PUNMenu::OnRoomJoined() {
    racesPanel->SetActive(false);
    carPanel->SetActive(true);
    SeatNewcomer(Net().LocalPlayer());
}

void PUNMenu::OnPlayerJoined(const RoomPlayer& player) {
    if (!Net().IsMaster()) return;
    SeatNewcomer(player.id);
    // A newcomer's trackIndex_ starts at 0, so without this it would load another race than the
    // rest once the track had been changed.
    CallRemote(CallTarget::All, msg::UpdateTrack, trackIndex_);
}

void PUNMenu::OnPlayerLeft(const RoomPlayer& /*player*/) {
    if (!Net().IsMaster()) return;
    // Numbers the spawns anew without gaps and keeps the cars. If 0, 1 and 3 were left as they
    // are, SeatNewcomer would give 3 a second time.
    int spawn = 0;
    for (const RoomPlayer& player : Net().Players()) {
        Seat(player.id, FindProperty(player.properties, kCarProperty).value_or(0), spawn++);
    }
}

void PUNMenu::OnPlayerChanged(const RoomPlayer& /*player*/) {
    const std::vector<RoomPlayer>& players = Net().Players();
    for (std::size_t i = 0; i < playerMenus.size(); ++i) {
        ShowPlayer(*playerMenus[i], i < players.size() ? &players[i] : nullptr);
    }
}

/// Null for an empty place.
void PUNMenu::ShowPlayer(Object& panel, const RoomPlayer* player) const {
    const bool local = player && player->id == Net().LocalPlayer();
    for (const char* arrow : {"arrow-left", "arrow-right"}) {
        Ref(panel.FindChild(arrow))->SetActive(local);
    }
    // A player whose car property has not been set yet looks like an empty place. A car number
    // outside carTextures shows noCar, but keeps the name.
    const auto car = player ? FindProperty(player->properties, kCarProperty) : std::nullopt;
    Part<Sprite>(panel, "Image").sprite =
        car && IsAmong(*car, carTextures) ? carTextures[*car] : noCar;
    Part<Label>(panel, "Text").text = car ? Trimmed(player->name) : "";
}

void PUNMenu::ChangeCar(int step) {
    carIndex_ = Wrapped(carIndex_ + step, carTextures);
    const std::vector<RoomPlayer>& players = Net().Players();
    const auto me = std::ranges::find(players, Net().LocalPlayer(), &RoomPlayer::id);
    if (me == players.end()) return;
    const auto place = static_cast<int>(me - players.begin());
    // Passes on the spawn already given; the place in the list stands in if there is none.
    Seat(me->id, carIndex_, FindProperty(me->properties, kSpawnProperty).value_or(place));
}

// Leaves trackIndex_ as it is; UpdateTrack changes it when the call arrives, and only if the
// master sent it.
void PUNMenu::ChangeTrack(int step) {
    CallRemote(CallTarget::All, msg::UpdateTrack, Wrapped(trackIndex_ + step, trackTextures));
}

void PUNMenu::UpdateTrack(int index) {
    if (!Net().CallerIsMaster() || !IsAmong(index, trackTextures)) return;
    trackIndex_ = index;
    trackSprite->sprite = trackTextures[index];
}

void PUNMenu::CallLoadRace() {
    // The room closes first, so that nobody comes in after the call has gone out and misses it.
    Net().CloseRoom();
    CallRemote(CallTarget::All, msg::LoadRace);
}

// It also hangs up: the matchmaking screen would take this connection for its own, and look for
// opponents among this lobby's rooms.
void PUNMenu::ResetToMenu() {
    Net().HangUp();
    Net().LoadScene(screen::Menu);
}

}  // namespace vandrell
