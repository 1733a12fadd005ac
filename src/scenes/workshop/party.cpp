// The four-player lobby, and the two tracks that it loads.
#include <fmt/core.h>

#include "online/party_lobby.h"
#include "platform/net/network.h"
#include "scenes/online/online_scenes.h"
#include "scenes/screens/stage.h"
#include "scenes/workshop/bench.h"
#include "scenes/workshop/circuit.h"

namespace vandrell {
namespace {

using namespace ui;

// Both the catalogue entry and the way back from a track use this name, so they can't drift apart.
constexpr const char* kLobbyScene = "WorkshopLobby";
constexpr int kListedRooms = 4;

struct CarChoice {
    const char* picture;
    int model;
};
// The index into this table is what a player's car property holds. The lobby's pictures are filled
// in the same order and BuildRace looks the model up by it, so choice 2 shows the van and drives
// model 5. Reordering the rows changes what a stored choice means.
constexpr CarChoice kCars[]{
    {"LobbyCarHatchback", 0}, {"LobbyCarMuscle", 3}, {"LobbyCarVan", 5}, {"LobbyCarSupercar", 12}};

struct Track {
    const char* picture;
    art::Place place;
    art::Hour hour;
};
// The index gives the scene its name, Race0 or Race1, and also the place of the picture in the
// menu's list.
constexpr Track kTracks[]{{"LobbyTrack0", art::Place::Montana, art::Hour::Day},
                          {"LobbyTrack1", art::Place::Nevada, art::Hour::Sunset}};

// Makes a titled card, set half a header's height below the centre so that it sits in the middle
// of the space under the header. It is returned inactive, and nothing in the building code shows
// it: that is left to the menu, which gets a reference to each page.
Object& AddPage(Object& screen, const char* name, const char* title, Vec2 size) {
    Object& card = AddCard(screen, name, {anchor::Center, {0, -kHeaderHeight / 2}, size}).Owner();
    AddLabel(card, "Title", title, Row(anchor::Top, -14, 48), kHeading);
    card.SetActive(false);
    return card;
}

void AddNicknamePage(Object& screen, PUNMenu& menu) {
    Object& page = AddPage(screen, "nickPanel", "Who is driving?", {520, 260});
    menu.nickPanel = page;
    menu.edtNickname = AddInput(page, "edtNickname", "Nickname", Row(anchor::Top, -78, 64, 28));
    menu.edtNickname->maxLength = 16;
    AddButton(page, "Enter", {"Connect", "IconGlobe", Look::Gold},
              {anchor::Bottom, {0, 26}, {260, 68}}, {menu.Owner(), "EnteredNickname"});
    // A child of the screen and not of the page, so that messages can still be seen while the page
    // is hidden.
    menu.messages = AddLabel(screen, "messages", "", {anchor::Center, {0, -210}, {520, 44}},
                             kHeading.Sized(30).Outlined());
}

void AddRoomsPage(Object& screen, PUNMenu& menu) {
    Object& page = AddPage(screen, "racesPanel", "Races", {600, 460});
    menu.racesPanel = page;
    for (int i = 0; i < kListedRooms; ++i) {
        // Rows step down by 68: the four tops lie at -74, -142, -210 and -278.
        menu.roomButtons.emplace_back(
            AddRoomEntry(page, Row(anchor::Top, -74.f - 68 * i, kButtonHeight)));
    }
    AddButton(page, "Create", {"New race", "IconPlus", Look::Gold},
              {anchor::Bottom, {0, 26}, {260, 68}}, {menu.Owner(), "CreateGame"});
}

Object& AddArrow(Object& parent, const char* name, bool forward, const Layout& layout,
                 const Action& action) {
    Object& arrow =
        AddButton(parent, name, {"", forward ? "IconRight" : "IconLeft"}, layout, action);
    // Hidden at first, like the pages and the start button.
    arrow.SetActive(false);
    return arrow;
}

void AddRoomPage(Object& screen, PUNMenu& menu) {
    Object& page = AddPage(screen, "carPanel", "Choose your car", {912, 540});
    menu.carPanel = page;
    const Vec2 arrow{84, kButtonHeight};
    for (int i = 0; i < PUNMenu::kPlayers; ++i) {
        // Slots are 212 wide with gaps of 8. Four of them end at 20 + 660 + 212 = 892, which
        // leaves the same margin of 20 on the right of the 912 card.
        const Layout place{anchor::TopLeft, {20 + 220.f * i, -70}, {212, 244}};
        Object& slot = AddCard(page, "PlayerMenu", place, Card::Well).Owner();
        AddLabel(slot, "Text", "", Row(anchor::Top, -8, 38, 10), kHeading.Sized(28));
        AddSprite(slot, "Image", menu.noCar, {anchor::Top, {0, -48}, {190, 114}});
        // The arrows of all slots send the same operations, with no slot number in them.
        AddArrow(slot, "arrow-left", false, {anchor::BottomLeft, {14, 12}, arrow},
                 {menu.Owner(), "PreviousCar"});
        AddArrow(slot, "arrow-right", true, {anchor::BottomRight, {-14, 12}, arrow},
                 {menu.Owner(), "NextCar"});
        // Comes last because the entry is given nothing but the slot: the label, picture and
        // arrows can be reached from it only as children that are already there.
        menu.playerMenus.emplace_back(slot);
    }

    Object& track = AddGroup(page, "Track", {anchor::BottomLeft, {20, 28}, {492, 170}});
    menu.trackSprite = AddSprite(track, "trackSprite", kTracks[0].picture, {.size = {300, 170}});
    AddCard(menu.trackSprite->Owner(), "Edge", Inset(-4, -4), Card::Frame, kIce);
    // The order is previous, then next.
    menu.trackButtons = {AddArrow(track, "PreviousTrack", false, {anchor::Left, {0, 0}, arrow},
                                  {menu.Owner(), "PreviousTrack"}),
                         AddArrow(track, "NextTrack", true, {anchor::Right, {0, 0}, arrow},
                                  {menu.Owner(), "NextTrack"})};
    menu.btStart =
        AddButton(page, "btStart", {"Start", "IconFlag", Look::Gold},
                  {anchor::BottomRight, {-50, 71}, {280, 84}}, {menu.Owner(), "CallLoadRace"});
    menu.btStart->SetActive(false);
}

void BuildLobby(World& world) {
    stage::AddShowroom(world, {});
    Object& controller = world.Create("Lobby");
    controller.Add<NetIdentity>();
    auto& menu = controller.Add<PUNMenu>();
    // Must be set before AddRoomPage runs, which copies it into the picture of each slot.
    menu.noCar = "LobbyCarNone";
    for (const CarChoice& car : kCars) menu.carTextures.emplace_back(car.picture);
    for (const Track& track : kTracks) menu.trackTextures.emplace_back(track.picture);

    Object& screen = AddScreen(world, "Screen");
    AddNicknamePage(screen, menu);
    AddRoomsPage(screen, menu);
    AddRoomPage(screen, menu);
    AddHeader(screen, "Workshop: lobby", {controller, "ResetToMenu"});
}

/// Whichever way the player leaves a track, the room is left too.
class RoomKeeper final : public NetBehaviour {
    // Leaving only loads the lobby. The hanging up follows from OnDestroy, when the old scene's
    // objects go.
    const Operations& Answers() const override {
        static const Operations table{
            On("Leave", [](RoomKeeper& keeper) { keeper.TheWorld().LoadScene(kLobbyScene); })};
        return table;
    }
    void OnDestroy() override { Net().HangUp(); }
};

// The cars are those that the players chose, but they drive themselves.
void BuildRace(World& world, const Track& track) {
    const Network& network = world.Use<Network>();
    std::vector<RoomPlayer> players = network.Players();
    // With no players listed, as when the track is opened without a room, the local player races
    // alone and still gets a car and a camera.
    if (players.empty()) players.push_back({network.LocalPlayer()});

    Object& waypoints = AddCircuit(world, track.place, track.hour);
    int slot = 0;
    for (const RoomPlayer& player : players) {
        // The choice comes from a player's properties, so it may be absent or out of range. Both
        // cases fall back to the first car: a choice of -1 or 4 gives model 0.
        const int choice = FindProperty(player.properties, kCarProperty).value_or(0);
        const int model = kCars[choice >= 0 && choice < std::ssize(kCars) ? choice : 0].model;
        Object& car = world.Create("Racer", GridSlot(slot++));
        FitDriver(car, art::BuildCivilianCar(car, model), waypoints);
        // One camera for each machine, on the car of the player who sits at it.
        if (player.id == network.LocalPlayer()) AddSpringCamera(world, car);
    }
    Object& keeper = world.Create("Room").Add<RoomKeeper>().Owner();
    AddLevers(world, "Workshop: " + world.SceneName(), {{"Leave", {keeper, "Leave"}}});
}

}  // namespace

void AddPartyScenes(SceneCatalog& scenes) {
    scenes.push_back({kLobbyScene, BuildLobby});
    for (std::size_t i = 0; i < std::size(kTracks); ++i) {
        // The index is captured by value, since the builder is called after the loop has ended.
        scenes.push_back(
            {fmt::format("Race{}", i), [i](World& world) { BuildRace(world, kTracks[i]); }});
    }
}

}  // namespace vandrell
