#include "server/rooms.h"

#include <gmock/gmock.h>

namespace vandrell {
namespace {

using namespace wire;
using namespace std::chrono_literals;
using testing::ElementsAre;

class RoomsTest : public testing::Test, Rooms::Outbox {
protected:
    void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool) override {
        inbox_[to].push_back(Decode(bytes).value());
    }
    void Expel(PlayerId player, std::string_view) override { expelled_.push_back(player); }

    void Say(PlayerId from, const Packet& packet) { rooms_.Receive(from, Encode(packet), now_); }
    PlayerId Arrive(const std::string& version = "1") {
        const PlayerId id = rooms_.Admit(now_);
        Say(id, Hello{.gameVersion = version});
        return id;
    }
    PlayerId Host(const std::string& name, int maxPlayers = 2) {
        const PlayerId id = Arrive();
        Say(id, CreateRoom{{name, maxPlayers, {{"car", 640}, {"secret", 1}}, {"car"}}});
        return id;
    }
    PlayerId Guest(const std::string& room, const std::string& version = "1") {
        const PlayerId id = Arrive(version);
        Say(id, JoinRoom{room});
        return id;
    }
    template <class Kind>
    std::vector<Kind> Got(PlayerId player) {
        std::vector<Kind> found;
        for (const Packet& packet : inbox_[player]) {
            if (auto* each = std::get_if<Kind>(&packet)) found.push_back(*each);
        }
        return found;
    }
    std::vector<std::string> ListSeenBy(PlayerId player) {
        const std::vector<RoomList> lists = Got<RoomList>(player);
        std::vector<std::string> names;
        for (const RoomInfo& room : lists.at(lists.size() - 1).rooms) names.push_back(room.name);
        return names;
    }
    static Create Car(PlayerId owner, std::uint32_t serial) {
        return {{owner, serial}, "Race", "PhotonVehicles/Car"};
    }

    Rooms rooms_{*this, {.rooms = 20}};
    Rooms::Time now_;
    std::map<PlayerId, std::vector<Packet>> inbox_;
    std::vector<PlayerId> expelled_;
};

TEST_F(RoomsTest, ListsOpenRoomsFirstUnderNamesOfTheirOwn) {
    const PlayerId racing = Host("");
    Host("Ann");
    Guest("Ann");
    Host("Ann");
    Host(" ");
    const PlayerId looker = Arrive(), stranger = Arrive("2");
    Say(looker, JoinLobby{});
    Say(stranger, JoinLobby{});
    EXPECT_EQ(Got<RoomList>(looker)[0].rooms[0].properties, (Properties{{"car", 640}}));

    Say(racing, CloseRoom{});
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Ann 2", "Racer 2", "Ann", "Racer 1"));
    EXPECT_THAT(ListSeenBy(stranger), ElementsAre());
    rooms_.Remove(racing);
    rooms_.Sweep(now_);
    EXPECT_THAT(ListSeenBy(looker), ElementsAre("Ann 2", "Racer 2", "Ann"));
}

TEST_F(RoomsTest, RefusesRoomsThatAreFullClosedForeignOrTooMany) {
    Host("full");
    const PlayerId matched = Guest("full");
    Say(Host("closed"), CloseRoom{});
    Host("free");
    Say(matched, JoinRoom{"free"});
    for (int i = 3; i < 20; ++i) Host("");
    for (const PlayerId each : {Guest("full"), Guest("closed"), Guest("none"), Guest("free", "2"),
                                matched, Host("21st")}) {
        EXPECT_EQ(Got<JoinRefused>(each).size(), 1u) << each;
    }
    EXPECT_EQ(Got<Joined>(Guest("free")).size(), 1u);
    EXPECT_TRUE(expelled_.empty());
}

TEST_F(RoomsTest, TalkStaysInItsRoomAndANewcomerSeesWhatIsThere) {
    const PlayerId ann = Host("Ann", 4), bob = Guest("Ann"), outsider = Host("Other");
    inbox_.clear();
    Say(ann, Car(ann, 1));
    Say(ann, Car(ann, 2));
    Say(ann, Destroy{{ann, 1}});
    Say(ann, States{ann, {{1, {5}}, {2, {6}}}});
    Say(ann, SetProperties{bob, {{"spawn", 1}}});
    Say(bob, SetProperties{bob, {{"car", 3}}});
    Say(ann, SetProperties{outsider, {{"car", 9}}});
    EXPECT_TRUE(inbox_[outsider].empty() && Got<Create>(ann).empty());
    EXPECT_EQ(Got<States>(bob).at(0).objects.size(), 1u);

    const PlayerId cat = Guest("Ann");
    ASSERT_EQ(Got<Create>(cat).size(), 1u);
    EXPECT_EQ(Got<Create>(cat)[0].id.serial, 2u);
    EXPECT_EQ(Got<Joined>(cat).at(0).players.at(1).properties,
              (Properties{{"car", 3}, {"spawn", 1}}));
}

TEST_F(RoomsTest, AnOffenderIsDroppedAndNothingOfTheOffenceGetsThrough) {
    using Misdeed = std::function<Packet(PlayerId me, PlayerId master)>;
    const auto call = [](const char* name, CallArgument argument) -> Misdeed {
        return [=](PlayerId me, PlayerId) { return Call{me, {0, 1}, "Race", name, argument}; };
    };
    const auto create = [](const char* path) -> Misdeed {
        return [=](PlayerId me, PlayerId) { return Create{{me, 1}, "Race", path}; };
    };
    const Misdeed misdeeds[] = {
        call("GameWon", 3),
        call("UpdateTrack", "3"),
        call("UpdateTrack", 15),
        call("UpdateTrack", -1),
        call("EndPhotonGame", "Cars"),
        call("LoadRace", {}),
        create("Coins"),
        create("PhotonVehicles/../Coins"),
        [](PlayerId, PlayerId master) { return Car(master, 2); },
        [](PlayerId, PlayerId master) {
            return Destroy{{master, 1}};
        },
        [](PlayerId, PlayerId master) {
            return States{master, {{1, {0}}}};
        },
        [](PlayerId, PlayerId master) {
            return Call{master, {0, 1}, "Race", "UpdateTrack", 1};
        },
        [](PlayerId, PlayerId master) {
            return SetProperties{master, {{"car", 1}}};
        },
        [](PlayerId, PlayerId master) { return PlayerLeft{master}; },
        [](PlayerId, PlayerId) { return Hello{}; },
        [](PlayerId, PlayerId) { return JoinRoom{"\x1b[2J"}; },
    };
    const PlayerId master = Host("Ann");
    Say(master, Car(master, 1));
    for (const Misdeed& misdeed : misdeeds) {
        SCOPED_TRACE(&misdeed - misdeeds);
        const PlayerId offender = Guest("Ann");
        inbox_.clear();
        Say(offender, misdeed(offender, master));
        ASSERT_THAT(std::exchange(expelled_, {}), ElementsAre(offender));
        EXPECT_EQ(inbox_[master].size(), 1u);
        EXPECT_EQ(Got<PlayerLeft>(master).size(), 1u);
    }
}

TEST_F(RoomsTest, FloodsHoardsAndSilenceAreBoundedButARaceIsNot) {
    const PlayerId racer = Host(""), flooder = Host(""), hoarder = Host(""), browser = Arrive();
    const PlayerId rude = rooms_.Admit(now_), mute = rooms_.Admit(now_);
    for (int i = 0; i < 3000; ++i) Say(flooder, States{flooder});
    for (std::uint32_t i = 0; i <= kMaxObjects; ++i) Say(hoarder, Car(hoarder, i));
    for (int i = 0; i < 100; ++i) Say(browser, JoinLobby{});
    Say(rude, JoinLobby{});
    for (int i = 0; i < 10000; ++i, now_ += 4ms) Say(racer, States{racer});
    rooms_.Sweep(now_);
    EXPECT_THAT(expelled_, ElementsAre(flooder, hoarder, browser, rude, mute));
}

}  // namespace
}  // namespace vandrell
