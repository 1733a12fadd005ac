#pragma once

#include <list>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "platform/net/protocol.h"
#include "server/allowance.h"
#include "server/match.h"

namespace vandrell {

struct RoomLimits {
    std::size_t rooms = 2000;
    /// Of each player. A race needs about 100 a second.
    Rate packets{.perSecond = 400, .burst = 2000};
    /// Requests that make the server go through its rooms, which cost it far more.
    Rate lobbyRequests{.perSecond = 5, .burst = 50};
    /// A game greets as soon as it has connected.
    std::chrono::seconds timeToSayHello{2};
    /// Open rooms whose master comes from one address. Games behind one router that look for a
    /// race join each other's rooms, so few of them wait at once.
    std::size_t openRoomsPerAddress = 4;
    /// A game in a room is heard from at least twice a second; a room whose master has been quiet
    /// for longer than this is left out of the list and cannot be joined. The judge of a match
    /// gives a host longer, so that whoever sits down in a listed room finds its master live.
    std::chrono::seconds quietestMaster{3};
    MatchDeadlines match = kMatchDeadlines;
    /// How long an address that was given a match and did not start it may not join or open a
    /// room, the first time. Whoever sits in rooms to keep others from racing costs only its own
    /// address, and each time it does so again, the bar doubles, up to `longestBar`. That stays a
    /// matter of minutes: the others behind that address, a household or a phone network's many
    /// players, are kept out with it.
    std::chrono::seconds barForNoShow{60};
    std::chrono::seconds longestBar{std::chrono::minutes(4)};
    /// What grows to hours is the probation after each bar: an hour after the first no-show, and
    /// twice as long after each repeat, up to `longestProbation`. An address that has let no match
    /// fall through for that long starts again from the first bar.
    std::chrono::seconds probation{std::chrono::hours(1)};
    std::chrono::seconds longestProbation{std::chrono::hours(24)};
    /// On probation, once its bar is over, its players may sit down only in a room that has been
    /// listed for this long, and its own rooms are listed after the others: a player who looks for
    /// a race has taken a new one by then, and whoever sits in rooms to keep others from racing
    /// finds them taken. The others behind that address still race, a few seconds later.
    std::chrono::seconds headStart{5};
    /// Matches with players of other addresses that one address may be given in `matchWindow`,
    /// besides those that the other player let fall through. A race takes a minute or more, so a
    /// household that plays strangers is far below it.
    std::size_t matchesPerAddress = 10;
    std::chrono::seconds matchWindow{60};
};

// Whoever sits down in a listed room finds its master live: the judge waits longer for a host.
static_assert(RoomLimits{}.quietestMaster < RoomLimits{}.match.hostSilence);

/// The rules of the lobby and the rooms, with no socket: bytes come in and go out through calls.
/// Nothing that a player sends is believed until it has been checked here.
class Rooms {
public:
    using Time = Allowance::Time;
    /// Where a player comes from, such as an IPv4 address.
    using Origin = std::uint32_t;

    class Outbox {
    public:
        virtual ~Outbox() = default;
        virtual void Send(PlayerId to, std::span<const std::uint8_t> bytes, bool reliable) = 0;
        /// Cuts off a player who broke the rules, and who has already been forgotten here.
        virtual void Expel(PlayerId player, std::string_view offence) = 0;
        /// Hangs up, saying why, on a player who is not at fault and has been forgotten here.
        virtual void Dismiss(PlayerId player, wire::Farewell why) = 0;
    };

    Rooms(Outbox& outbox, RoomLimits limits) : outbox_(outbox), limits_(limits) {}

    PlayerId Admit(Time now, Origin origin);
    void Receive(PlayerId from, std::span<const std::uint8_t> bytes, Time now);
    void Remove(PlayerId player);
    /// Call a few times a second: it sends the room lists that have changed.
    void Sweep(Time now);

private:
    /// What a player has created in its room, kept to show to those who join later.
    class Objects {
    public:
        /// False when it has one of that serial already.
        bool Add(const wire::Create& create);
        bool Remove(std::uint32_t serial);
        /// The states of every tick ask this of each of their objects, so it looks only through
        /// the serials, which lie together.
        bool Has(std::uint32_t serial) const;
        void Clear();
        std::size_t Count() const { return serials_.size(); }
        /// In the order of their serials.
        const std::vector<wire::Create>& Creates() const { return creates_; }

    private:
        /// Both in order, one for one.
        std::vector<std::uint32_t> serials_;
        std::vector<wire::Create> creates_;
    };
    struct Room;
    struct Member {
        RoomPlayer player;
        Origin origin;
        Time arrived;
        Time heard;
        /// Set by the greeting.
        std::optional<std::string> gameVersion;
        bool inLobby = false;
        Room* room = nullptr;
        Objects objects;
        Allowance packets;
        Allowance lobbyRequests;
    };
    struct Room {
        std::string gameVersion;
        RoomOptions options;
        bool open = true;
        /// While its master is heard from.
        bool listed = true;
        /// Since it was opened, or listed again after its master was quiet.
        Time listedSince;
        /// In order of arrival. The first is the master.
        std::vector<Member*> members;
        /// The match given to the two in it, while it is judged.
        struct Judged {
            Match match;
            Member* host;
            Member* guest;
            /// The guest's start calls, which reach the host once the guest races.
            std::vector<wire::Call> heldStarts;

            Match::Side SideOf(const Member& member) const {
                return &member == host ? Match::Side::kHost : Match::Side::kGuest;
            }
            Member& Of(Match::Side side) const {
                return side == Match::Side::kHost ? *host : *guest;
            }
            Member& Other(const Member& member) const { return &member == host ? *guest : *host; }
        };
        std::optional<Judged> judged;

        bool CanBeJoined() const {
            return open && listed && std::ssize(members) < options.maxPlayers;
        }
        RoomInfo Describe(bool forLobby) const;
    };
    /// Empty when the packet was in order.
    using Offence = std::string_view;

    Offence Judge(Member& from, std::span<const std::uint8_t> bytes, Time now);
    void Expel(PlayerId player, Offence offence);
    void Send(const Member& to, const wire::Packet& packet);
    void SendToRoom(const Room& room, const wire::Packet& packet, const Member* except = nullptr);
    void SendToRoom(const Room& room, std::span<const std::uint8_t> bytes, bool reliable,
                    const Member* except);

    // rooms.cpp: the lobby, and coming and going.
    Offence Handle(Member& from, const wire::Hello& hello);
    Offence Handle(Member& from, const wire::JoinLobby&);
    Offence Handle(Member& from, const wire::LeaveLobby&);
    Offence Handle(Member& from, const wire::CreateRoom& create);
    Offence Handle(Member& from, const wire::JoinRoom& join);
    Offence Handle(Member& from, const wire::JoinRandomRoom&);
    Offence Handle(Member& from, const wire::LeaveRoom&);
    Offence Handle(Member& from, const wire::CloseRoom&);
    static bool IsFreeToMove(const Member& member);
    bool HoldsTooManyRooms(const Member& member) const;
    void ListOnlyTheHeard(Time now);
    /// Whether the matches of that game version are judged: only those of a game whose start the
    /// server knows.
    static bool IsJudged(const std::string& gameVersion);
    void GiveMatch(Room& room);
    void ForgiveAddresses(Time now);
    void JudgeMatches(Time now);
    /// The match is no longer judged: it is under way, or past helping. Whatever the guest said
    /// goes on, and the games decide.
    void Release(Room& room);
    /// The guest races: its start goes on to the host.
    void PassOnHeldStarts(Room& room);
    /// `noShow` let the match in its room fall through: its address is barred and keeps the match
    /// on its tally, and the other is refunded. A host that was left before it started waits on in
    /// its room, open again.
    void FellThrough(Room& room, Member& noShow);
    /// Puts a no-show out of its room, and tells it so.
    void PutOut(Member& noShow);
    /// The member is leaving its room: whoever walked out of a match there pays. Returns the other
    /// when that one had fallen behind first, and is put out too.
    Member* WalkOut(Room& room, Member& leaving, bool stays);
    void Bar(Origin origin, Time now);
    /// How long the bar on that address has yet to run, in minutes, rounded up.
    std::uint8_t MinutesBarred(Origin origin) const;
    /// The lists that show rooms opened from `origin` go out again.
    void ListAgainTheRoomsOf(Origin origin);
    bool IsBarred(Origin origin) const;
    /// It let a match fall through not long ago, and its bar is over.
    bool IsOnProbation(Origin origin) const;
    /// That member may not sit down there yet, for its address's sake.
    bool WaitsItsTurn(const Member& member, const Room& room) const;
    void Refuse(const Member& member, wire::JoinRefused::Reason reason, bool random = false);
    /// Why that member may not take a seat in another room, if it may not.
    std::optional<wire::JoinRefused::Reason> MayNotMove(const Member& member) const;
    bool MayJoin(const Member& member, const Room& room) const;
    /// A room of its game that it is not in and that is listed and has a free seat, whatever may
    /// keep that member from it.
    bool IsOpenTo(const Member& member, const Room& room) const;
    bool IsListed(const Room& room) const;
    void Enter(Member& member, Room& room, bool created);
    /// `stays` is false for a member that is being forgotten, who may no longer be told anything.
    void Leave(Member& member, bool stays = true);
    std::string FreeName(const std::string& gameVersion, const std::string& wish) const;
    std::vector<RoomInfo> List(const std::string& gameVersion) const;

    // rooms_relay.cpp: what players say to each other.
    Offence Handle(Member& from, const wire::SetProperties& set);
    Offence Handle(Member& from, const wire::Create& create);
    Offence Handle(Member& from, const wire::Destroy& destroy);
    Offence Handle(Member& from, const wire::Call& call);
    static bool IsStartOf(const wire::Call& call);
    /// `bytes` are those that the states came in.
    Offence Handle(Member& from, const wire::States& states, std::span<const std::uint8_t> bytes);

    Outbox& outbox_;
    RoomLimits limits_;
    PlayerId lastId_ = 0;
    /// Of the call being handled, or of the sweep.
    Time now_{};
    std::unordered_map<PlayerId, Member> members_;
    /// Oldest first.
    std::list<Room> rooms_;
    /// The game versions whose list has changed since the last sweep.
    std::set<std::string> staleLists_;
    /// Of an address that let matches fall through.
    struct NoShows {
        int count = 0;
        Time barredUntil;
        Time forgivenAt;
        bool barEnded = false;
    };
    /// Each drops out when its probation is over, so the table is bounded by the matches
    /// that fell through in that time, which the bars themselves keep few for each address.
    std::unordered_map<Origin, NoShows> noShows_;
    /// The matches that each address was given with strangers in the last window.
    MatchTally tally_{limits_.matchWindow};
    std::minstd_rand chance_;
};

}  // namespace vandrell
