// Many addresses of players who sit down in every race and answer its call as a game does, then
// nothing, or race for a moment and walk out, against two honest games, on the clock of the test:
// minutes of it take a moment. The honest games keep the real game's steps and waits, and the
// sitters do what the real ones of the sieges do.
#include <gtest/gtest.h>

#include <deque>

#include "core/online_rules.h"
#include "server/rooms.h"

namespace vandrell {
namespace {

using namespace wire;
using namespace std::chrono_literals;
using Time = Rooms::Time;
using Duration = Time::duration;

constexpr Duration kStep = 50ms;
constexpr Duration kSweepPeriod = 200ms;
const std::string kVersion(kChaseStart.gameVersion);

Call StartOf(PlayerId player) {
    return {player, kChaseStart.target, std::string(kChaseStart.scene),
            std::string(kChaseStart.call), 1};
}

class Town : public Rooms::Outbox {
public:
    struct Player {
        Rooms::Origin origin;
        std::deque<Packet> inbox;
    };

    explicit Town(Time start) : now(start) {}

    PlayerId Admit(Rooms::Origin origin) {
        const PlayerId id = rooms.Admit(now, origin);
        players[id] = {origin, {}};
        Say(id, Hello{.gameVersion = kVersion});
        return id;
    }
    void Say(PlayerId from, const Packet& packet) { rooms.Receive(from, Encode(packet), now); }
    void Forget(PlayerId player) {
        rooms.Remove(player);
        players.erase(player);
    }
    /// What has come for that player since it last looked.
    std::deque<Packet> Mail(PlayerId player) { return std::exchange(players[player].inbox, {}); }

    void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool) override {
        const auto player = players.find(to);
        if (player != players.end()) player->second.inbox.push_back(Decode(bytes).value());
    }
    void Expel(PlayerId player, std::string_view offence) override {
        ADD_FAILURE() << "player " << player << " dropped for " << offence;
        players.erase(player);
    }
    void Dismiss(PlayerId player, Farewell) override { players.erase(player); }

    Time now;
    Rooms rooms{*this, {}};
    std::unordered_map<PlayerId, Player> players;
};

/// What a sitter does after its call.
enum class Then {
    /// Nothing more.
    kSits,
    /// It creates its car in the race's scene and streams it for 0.8 s, and then leaves.
    kRacesAndLeaves,
    /// The same, but then it stays in the room, connected and saying nothing.
    kRacesAndStandsStill,
};

/// Sits down in every room that it sees, as soon as it sees it, makes the call that a game makes
/// on joining, and then does what `then` says. It asks three times a second at most.
class Sitter {
public:
    Sitter(Town& town, Rooms::Origin origin, Then then)
        : town_(town), id_(town.Admit(origin)), then_(then) {}

    void Step() {
        for (const Packet& packet : town_.Mail(id_)) {
            if (std::holds_alternative<Welcome>(packet)) town_.Say(id_, JoinLobby{});
            if (const auto* list = std::get_if<RoomList>(&packet)) rooms_ = list->rooms;
            if (std::holds_alternative<Joined>(packet)) {
                seated_ = true;
                town_.Say(id_, StartOf(id_));
                if (then_ != Then::kSits) {
                    town_.Say(id_, Create{{id_, 1},
                                          std::string(screen::Scene01Photon),
                                          "PhotonVehicles/PlayerCar",
                                          Vec3(500, 0, 0)});
                    racesUntil_ = town_.now + 800ms;
                }
            }
            if (std::holds_alternative<PlayerLeft>(packet)) {
                seated_ = false;
                town_.Say(id_, LeaveRoom{});
            }
            if (const auto* barred = std::get_if<Barred>(&packet); barred && barred->putOut) {
                seated_ = false;
            }
        }
        if (seated_ && racesUntil_) {
            if (town_.now < *racesUntil_) {
                town_.Say(id_, States{id_, {{1, {Vec3(500, 0, 0), Vec3(0)}}}});
            } else if (then_ == Then::kRacesAndLeaves) {
                town_.Say(id_, LeaveRoom{});
                seated_ = false;
            }
        }
        if (!seated_) racesUntil_.reset();
        if (seated_ || town_.now < quietUntil_) return;
        for (const RoomInfo& room : rooms_) {
            if (room.open && room.playerCount < room.maxPlayers) {
                town_.Say(id_, JoinRoom{room.name});
                quietUntil_ = town_.now + 300ms;
                break;
            }
        }
    }

private:
    Town& town_;
    PlayerId id_;
    Then then_;
    std::vector<RoomInfo> rooms_;
    bool seated_ = false;
    Time quietUntil_{};
    std::optional<Time> racesUntil_;
};

/// The matchmaking screen and the race of the real game, step by step, with the real waits: the
/// police opens a race as soon as it can, and the suspect taps the first race that it has been
/// shown for a second, every two seconds at most.
class Game {
public:
    Game(Town& town, Rooms::Origin origin, bool police)
        : town_(town), origin_(origin), police_(police) {
        Connect();
    }

    bool Racing() const { return inRace_ && sawOther_; }
    /// Back to the matchmaking screen, as after a race.
    void Leave() { Reconnect(0s); }

    void Step() {
        const Time now = town_.now;
        if (id_ == 0) {
            if (now >= connectAt_) Connect();
            return;
        }
        for (const Packet& packet : town_.Mail(id_)) Take(packet);
        if (!id_) return;
        if (loadAt_ && now >= *loadAt_) {
            loadAt_.reset();
            inRace_ = true;
            raceSince_ = now;
            town_.Say(
                id_,
                Create{
                    {id_, 1}, std::string(screen::Scene01Photon), "PhotonVehicles/Car", Vec3(0)});
        }
        if (inRace_) {
            town_.Say(id_, States{id_, {{1, {Vec3(0), Vec3(0)}}}});
            return;
        }
        if (now - lastStates_ >= 500ms) {
            town_.Say(id_, States{id_});
            lastStates_ = now;
        }
        if (matchedAt_ && !loadAt_ && now - *matchedAt_ > 8s) FellThrough();
        if (!inLobby_ || inRoom_) return;
        if (police_ && now >= nextCreate_) {
            town_.Say(id_, CreateRoom{{"Police", 2, {{"car", 640}}, {"car"}}});
            nextCreate_ = now + 2s;
        }
        const auto first =
            std::ranges::find_if(rooms_, [](const RoomInfo& room) { return room.open; });
        const bool shown = !police_ && first != rooms_.end();
        if (shown && !std::exchange(listed_, true)) listedSince_ = now;
        listed_ = shown;
        if (shown && now - listedSince_ > 1s && now - lastTap_ > 2s) {
            town_.Say(id_, JoinRoom{first->name});
            lastTap_ = now;
        }
    }

private:
    void Connect() {
        id_ = town_.Admit(origin_);
        inLobby_ = inRoom_ = inRace_ = sawOther_ = listed_ = false;
        matchedAt_.reset();
        loadAt_.reset();
        rooms_.clear();
    }
    /// The race sends the game back to the matchmaking screen, which connects again; in an empty
    /// lobby, the police opens a race three seconds later.
    void Reconnect(Duration createDelay) {
        town_.Forget(std::exchange(id_, 0));
        inRace_ = sawOther_ = false;
        loadAt_.reset();
        connectAt_ = town_.now + 1s;
        nextCreate_ = connectAt_ + createDelay;
    }
    void StartMatch() {
        if (matchedAt_) return;
        matchedAt_ = town_.now;
        town_.Say(id_, StartOf(id_));
    }
    void FellThrough() {
        matchedAt_.reset();
        inRoom_ = false;
        town_.Say(id_, LeaveRoom{});
        nextCreate_ = town_.now;
    }
    void Take(const Packet& packet) {
        if (std::holds_alternative<Welcome>(packet)) town_.Say(id_, JoinLobby{});
        if (const auto* list = std::get_if<RoomList>(&packet)) {
            inLobby_ = true;
            rooms_ = list->rooms;
        }
        if (const auto* joined = std::get_if<Joined>(&packet)) {
            inRoom_ = true;
            if (joined->players.size() == 2) StartMatch();
        }
        if (std::holds_alternative<PlayerJoined>(packet)) StartMatch();
        if (std::holds_alternative<Call>(packet) && matchedAt_ && !loadAt_ && !inRace_) {
            loadAt_ = town_.now + 1300ms;
        }
        if (std::holds_alternative<Create>(packet)) sawOther_ = true;
        if (std::holds_alternative<Barred>(packet)) ADD_FAILURE() << "an honest game was barred";
        if (std::holds_alternative<PlayerLeft>(packet)) {
            if (inRace_ || loadAt_) {
                // Whoever opened a race that the other walked out of opens a new one at once.
                const bool early = !inRace_ || town_.now - raceSince_ < kMatchDeadlines.underWay;
                Reconnect(police_ && early ? 0s : 3s);
            } else {
                FellThrough();
            }
        }
    }

    Town& town_;
    Rooms::Origin origin_;
    bool police_;
    PlayerId id_ = 0;
    Time connectAt_{}, nextCreate_{}, lastStates_{}, lastTap_{}, listedSince_{}, raceSince_{};
    bool inLobby_ = false, inRoom_ = false, inRace_ = false, sawOther_ = false, listed_ = false;
    std::optional<Time> matchedAt_, loadAt_;
    std::vector<RoomInfo> rooms_;
};

struct Attack {
    int addresses;
    /// Of the first meeting.
    std::chrono::seconds within;
    Then then = Then::kSits;
};

std::string NameOf(Then then) {
    switch (then) {
        case Then::kSits: return "";
        case Then::kRacesAndLeaves: return "ThatRaceAndLeave";
        case Then::kRacesAndStandsStill: return "ThatRaceAndStandStill";
    }
    return "";
}

class Sitters : public testing::TestWithParam<Attack> {};

// After the first meeting the two race for ten seconds, go back to the matchmaking screen and look
// for each other again, for ten minutes; each time they meet within a minute.
TEST_P(Sitters, CostTwoHonestPlayersLittleOnTheFirstTryAndLessLater) {
    const Attack attack = GetParam();
    Town town(Time{} + 1h);
    std::deque<Sitter> sitters;
    for (int address = 0; address < attack.addresses; ++address) {
        for (int peer = 0; peer < 16; ++peer) {
            sitters.emplace_back(town, 100 + address, attack.then);
        }
    }
    Game police(town, 1, true), suspect(town, 2, false);

    const Time began = town.now;
    Time lastSweep = town.now, tryBegan = town.now;
    std::vector<double> tries;
    std::optional<Time> metAt;
    while (town.now - began < attack.within + 10min) {
        town.now += kStep;
        for (Sitter& sitter : sitters) sitter.Step();
        police.Step();
        suspect.Step();
        if (town.now - lastSweep >= kSweepPeriod) {
            town.rooms.Sweep(town.now);
            lastSweep = town.now;
        }
        if (!metAt && police.Racing() && suspect.Racing()) {
            metAt = town.now;
            tries.push_back(std::chrono::duration<double>(town.now - tryBegan).count());
        }
        if (metAt && town.now - *metAt > 10s) {
            police.Leave();
            suspect.Leave();
            metAt.reset();
            tryBegan = town.now;
        }
        if (tries.empty() && town.now - began > attack.within) break;
    }
    ASSERT_FALSE(tries.empty());
    EXPECT_LE(tries.front(), std::chrono::duration<double>(attack.within).count());
    for (std::size_t each = 1; each < tries.size(); ++each) EXPECT_LE(tries[each], 60) << each;
    // About one a half minute; far fewer would mean that some tries never met.
    EXPECT_GT(tries.size(), 12u);
}
INSTANTIATE_TEST_SUITE_P(, Sitters,
                         testing::Values(Attack{4, 60s}, Attack{8, 60s}, Attack{32, 3min},
                                         Attack{32, 3min, Then::kRacesAndLeaves},
                                         Attack{32, 3min, Then::kRacesAndStandsStill}),
                         [](const auto& each) {
                             return std::to_string(each.param.addresses) + "Addresses" +
                                    NameOf(each.param.then);
                         });

}  // namespace
}  // namespace vandrell
