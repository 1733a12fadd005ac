#pragma once

#include <array>
#include <vector>

#include "online/room_joiner.h"
#include "platform/net/net_behaviour.h"
#include "platform/net/protocol.h"

namespace vandrell {

/// What the player reads when the server turns a room away or bars its address; nothing where
/// the match goes on.
std::string RoomRefusalText(const wire::JoinRefused& refused);

/// Pictures that are shown one after the other, round and round.
struct FlipBook {
    std::vector<Ref<Object>> frames;
    std::size_t shown = 0;

    void Flip();
    void Hide() const;
};

/// The matchmaking screen: it lists other players' rooms or opens one, and loads the chase when a
/// second player is in it. Its object needs a NetIdentity.
class SelectControl2NGUIPhoton final : public NetBehaviour {
public:
    static constexpr int kSlots = 3, kDifficulties = 3;
    /// One of the prizes that the next win can pay, with its easy, medium and hard choices.
    struct Slot {
        std::array<Ref<Object>, kDifficulties> buttons;
        std::array<Ref<Label>, kDifficulties> prizes;
    };

    Ref<Label> ConnectionStatus, CarRatingLabel, tips;
    std::vector<Ref<RoomJoiner>> roomButtons;
    Ref<Object> CreateRoomButton;
    Ref<Object> JoinOthers;  ///< Gives up the player's own room.
    FlipBook CycleRooms;     ///< While waiting in that room.
    FlipBook CycleRoomsSearch;
    std::array<Slot, kSlots> Slots;

    // When the race loads, the first two go and the other two come.
    Ref<Object> MenuButton;
    std::array<Ref<Sprite>, kSlots> Levels;
    Ref<Object> TutorialCar, loadingCar;

    double fireRate = 6;  ///< Seconds between tips.
    /// The race that this player opened was walked out of in its first seconds: the screen opens a
    /// new one as soon as it is in the lobby. Read once.
    static inline bool OpensAtOnce = false;

    const Operations& Answers() const override;
    const Operations& RemoteCalls() const override;
    void OnStart() override;
    void OnFrame() override;
    void OnConnected() override;
    void OnConnectFailed() override;
    void OnConnectionLost() override;
    void OnLobbyJoined() override;
    void OnRoomListChanged() override;
    void OnRoomCreated() override;
    void OnRoomJoined() override;
    void OnRandomJoinFailed() override;
    void OnRoomRefused() override;
    void OnPutOutOfRoom() override;
    void OnRoomUnlisted() override;
    void OnPlayerLeft(const RoomPlayer& player) override;

private:
    // matchmaking.cpp
    void OnCreate() override;
    /// Shows what went wrong until the player's next search; the states of the search that it
    /// passes through meanwhile do not replace it.
    void Notice(std::string_view text);
    /// After a refusal: the text, the list and the button to open a race.
    void OfferTheWayOn(std::string_view text);
    void ShowSearchState(const char* text);
    void Every(double seconds, Message<> operation);
    void StartSearching();
    void HideEntries() const;
    int FillList();
    void FindRooms();
    void RoomStillExist();
    void FollowRooms();
    Sequence CreateRoomIfAlone();
    void CreateGame();
    void LeaveRoom();
    void StopLooking();
    void StartMatch();
    Sequence AwaitOpponent(int match);
    void MatchFellThrough();
    /// Opens a new race, and lists the others again if the screen listed any.
    void OpenAgain();
    /// The race's load, with the tutorial car, in place of the menu, the levels and the tips; or
    /// the other way round.
    void ShowLoading(bool loading);
    Sequence UpdateTrack(int enemyCar);
    Sequence loadmenu();

    // matchmaking_extras.cpp
    static Operations SlotAnswers();
    void ShowPrizes();
    void ShowFirstTip();
    void RotateTips();

    int playerLevel_ = 1;
    bool joinedRoom_ = false;
    bool foundPlayer_ = false;
    bool hostsMatch_ = false;  ///< Opened the room of the match that was found.
    int matches_ = 0;          ///< Found in this visit, so that a wait knows its own.
    bool haveRooms_ = false;
    bool leaving_ = false;
    bool noticeShown_ = false;
    int tipsmsg_ = 0;      ///< The next tip, from 1.
    double nextFire_ = 0;  ///< Game time of the next change of tip.
};

}  // namespace vandrell
