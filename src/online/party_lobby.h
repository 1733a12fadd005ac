#pragma once

#include <vector>

#include "online/room_joiner.h"
#include "platform/net/net_behaviour.h"

namespace vandrell {

/// The second lobby, for up to four players: a nickname, a list of rooms, a car for each player
/// and a track that the room's creator chooses. Its object needs a NetIdentity.
class PUNMenu final : public NetBehaviour {
public:
    static constexpr int kPlayers = 4;

    Ref<Object> nickPanel, racesPanel, carPanel;
    Ref<TextInput> edtNickname;
    Ref<Label> messages;
    std::vector<Ref<RoomJoiner>> roomButtons;

    /// One for each player, with children named "Image", "Text", "arrow-left" and "arrow-right".
    std::vector<Ref<Object>> playerMenus;
    /// A picture is the name of a sprite.
    std::vector<std::string> carTextures, trackTextures;
    std::string noCar;
    Ref<Sprite> trackSprite;

    // For the room's creator.
    std::vector<Ref<Object>> trackButtons;
    Ref<Object> btStart;

    const Operations& Answers() const override;
    const Operations& RemoteCalls() const override;
    void OnStart() override;
    void OnFrame() override;
    void OnConnected() override;
    void OnLobbyJoined() override;
    void OnRoomCreated() override;
    void OnRoomJoined() override;
    void OnPlayerJoined(const RoomPlayer& player) override;
    void OnPlayerLeft(const RoomPlayer& player) override;
    void OnPlayerChanged(const RoomPlayer& player) override;

private:
    void EnteredNickname();
    void CreateGame();
    void Seat(PlayerId player, int car, int spawn);
    void SeatNewcomer(PlayerId player);
    void ShowPlayer(Object& panel, const RoomPlayer* player) const;
    void ChangeCar(int step);
    void ChangeTrack(int step);
    void UpdateTrack(int index);
    void CallLoadRace();
    void ResetToMenu();

    int carIndex_ = 0;
    int trackIndex_ = 0;
};

}  // namespace vandrell
