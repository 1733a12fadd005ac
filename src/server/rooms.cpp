// The lobby, and players coming and going.
#include "server/rooms.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>
#include <utility>

#include "core/online_rules.h"
#include "server/account_names.h"

namespace vandrell {
namespace {

constexpr std::string_view kStockRoomName = "Racer";

/// A name that others will read in a list: without anything that hides, reverses or looks like
/// other letters, or else none, and the room gets a stock one.
std::string ShownName(const std::string& name) {
    return NameLooksAlike(name).empty() ? name : std::string();
}

template <class... Kinds>
bool IsOneOf(const wire::Packet& packet) {
    return (std::holds_alternative<Kinds>(packet) || ...);
}

}  // namespace

RoomInfo Rooms::Room::Describe(bool forLobby) const {
    RoomInfo info{options.name, open, static_cast<int>(members.size()), options.maxPlayers};
    for (const auto& property : options.properties) {
        if (!forLobby || std::ranges::count(options.listedProperties, property.first) > 0) {
            info.properties.insert(property);
        }
    }
    return info;
}

PlayerId Rooms::Admit(Time now, Origin origin) {
    while (++lastId_ == 0 || members_.contains(lastId_)) continue;
    members_[lastId_] = {.player = {.id = lastId_}, .origin = origin, .arrived = now, .heard = now};
    return lastId_;
}

void Rooms::Receive(PlayerId from, std::span<const std::uint8_t> bytes, Time now) {
    const auto member = members_.find(from);
    if (member == members_.end()) return;
    Member& sender = member->second;
    sender.heard = now_ = now;
    if (sender.room && sender.room->judged) {
        sender.room->judged->match.Heard(sender.room->judged->SideOf(sender), now);
    }
    const Offence offence = Judge(sender, bytes, now);
    if (!offence.empty()) Expel(from, offence);
}

Rooms::Offence Rooms::Judge(Member& from, std::span<const std::uint8_t> bytes, Time now) {
    using namespace wire;
    if (!from.packets.Spend(limits_.packets, now)) return "too many packets";
    const std::optional<Packet> packet = Decode(bytes);
    if (!packet) return "a malformed packet";
    if (from.gameVersion.has_value() == IsOneOf<Hello>(*packet)) return "a greeting out of turn";
    if (IsOneOf<JoinLobby, CreateRoom, JoinRoom, JoinRandomRoom>(*packet) &&
        !from.lobbyRequests.Spend(limits_.lobbyRequests, now)) {
        return "too many lobby requests";
    }
    const auto handle = [&](const auto& each) -> Offence {
        if constexpr (requires { this->Handle(from, each, bytes); }) {
            return Handle(from, each, bytes);
        } else if constexpr (requires { this->Handle(from, each); }) {
            return Handle(from, each);
        } else {
            return "a packet that only the server sends";
        }
    };
    return std::visit(handle, *packet);
}

void Rooms::Expel(PlayerId player, Offence offence) {
    Remove(player);
    outbox_.Expel(player, offence);
}

void Rooms::Remove(PlayerId player) {
    const auto member = members_.find(player);
    if (member == members_.end()) return;
    Leave(member->second, false);
    members_.erase(member);
}

void Rooms::Sweep(Time now) {
    now_ = now;
    ListOnlyTheHeard(now);
    ForgiveAddresses(now);
    tally_.Prune(now);
    JudgeMatches(now);
    std::map<std::string, wire::Bytes> lists;
    for (const std::string& version : staleLists_) {
        lists[version] = wire::Encode(wire::RoomList{.rooms = List(version)});
    }
    staleLists_.clear();

    std::vector<PlayerId> mute;
    for (const auto& [id, member] : members_) {
        if (!member.gameVersion && now - member.arrived > limits_.timeToSayHello)
            mute.push_back(id);
        // Those in a closed room are racing, and have no use for the list.
        if (!member.inLobby || (member.room && !member.room->open)) continue;
        const auto list = lists.find(*member.gameVersion);
        if (list != lists.end()) outbox_.Send(id, list->second, true);
    }
    for (const PlayerId id : mute) Expel(id, "no greeting");
}

// A room that nobody answers for would keep whoever joins it waiting for ever.
void Rooms::ListOnlyTheHeard(Time now) {
    for (Room& room : rooms_) {
        const bool heard = now - room.members.front()->heard <= limits_.quietestMaster;
        if (std::exchange(room.listed, heard) == heard) continue;
        staleLists_.insert(room.gameVersion);
        if (heard) room.listedSince = now;
    }
}

bool Rooms::IsJudged(const std::string& gameVersion) {
    return gameVersion == kChaseStart.gameVersion;
}

// Two players meet in a room as soon as the second sits down, whatever its seats and whoever
// closes it, and nobody else may join it then. The second lobby is of a game version of its own,
// whose start the server does not know, and nobody there is judged.
void Rooms::GiveMatch(Room& room) {
    Member &host = *room.members.front(), &guest = *room.members.back();
    room.judged.emplace(Room::Judged{Match(limits_.match, now_, host.heard), &host, &guest, {}});
    room.open = false;
    // It counts toward each address's share, unless it falls through by the other's doing.
    if (host.origin == guest.origin) return;
    for (const Origin origin : {host.origin, guest.origin}) tally_.Give(origin, now_);
}

// A bar that is over lets the address's rooms into the list again, and a probation that is over
// forgets the address.
void Rooms::ForgiveAddresses(Time now) {
    for (auto record = noShows_.begin(); record != noShows_.end();) {
        if (!record->second.barEnded && record->second.barredUntil <= now) {
            record->second.barEnded = true;
            ListAgainTheRoomsOf(record->first);
        }
        if (now <= record->second.forgivenAt) {
            ++record;
            continue;
        }
        ListAgainTheRoomsOf(record->first);
        record = noShows_.erase(record);
    }
}

// One that stays behind, past the time that its step takes, while the other has done its part has
// sat down only to keep the other from racing: when the other came from elsewhere, it is put out
// of the room, and its address may not take part for a while. Two games of one household that
// miss each other cost nobody else.
void Rooms::JudgeMatches(Time now) {
    std::vector<Member*> noShows;
    for (Room& room : rooms_) {
        if (!room.judged) continue;
        const Match::Verdict verdict = room.judged->match.Judge(now);
        if (verdict.kind == Match::Verdict::Kind::kPending) continue;
        if (verdict.kind == Match::Verdict::Kind::kNoShow) {
            Member& behind = room.judged->Of(verdict.side);
            if (behind.origin != room.judged->Other(behind).origin) {
                noShows.push_back(&behind);
                continue;
            }
        }
        Release(room);
    }
    // Each one is put out of its room at once, so that the player it kept waiting is free to find
    // another; with many addresses taking turns to sit, the wait would otherwise add up.
    for (Member* member : noShows) {
        FellThrough(*member->room, *member);
        PutOut(*member);
    }
}

void Rooms::Release(Room& room) {
    PassOnHeldStarts(room);
    room.judged.reset();
}

void Rooms::PassOnHeldStarts(Room& room) {
    for (const wire::Call& call : std::exchange(room.judged->heldStarts, {})) {
        SendToRoom(room, call, room.judged->guest);
    }
}

void Rooms::FellThrough(Room& room, Member& noShow) {
    const Room::Judged& judged = *room.judged;
    const Member& other = judged.Other(noShow);
    tally_.Refund(other.origin, judged.match.Given());
    if (!judged.match.HasCalled(judged.SideOf(other))) {
        room.open = true;
        room.listedSince = now_;
    }
    room.judged.reset();
    Bar(noShow.origin, now_);
}

// So that its game, which may only have been slow, knows that it is out of the room and why.
void Rooms::PutOut(Member& noShow) {
    Send(noShow, wire::Barred{.putOut = true, .minutes = MinutesBarred(noShow.origin)});
    Leave(noShow);
}

// Whoever leaves a match before its race is under way walks out of it, unless the other had
// already fallen behind: the one who failed first pays, never the one left behind.
Rooms::Member* Rooms::WalkOut(Room& room, Member& leaving, bool stays) {
    const Room::Judged& judged = *room.judged;
    const std::optional<Match::Side> walker =
        judged.match.WhoWalkedOut(judged.SideOf(leaving), now_);
    Member* out = walker ? &judged.Of(*walker) : nullptr;
    if (!out || out->origin == judged.Other(*out).origin) {
        room.judged.reset();
        return nullptr;
    }
    FellThrough(room, *out);
    if (out != &leaving) return out;
    if (stays) Send(leaving, wire::Barred{.minutes = MinutesBarred(leaving.origin)});
    return nullptr;
}

// The first bar is short, so that the others behind a shared address are not kept out for long by
// one sitter among them; each repeat doubles it, and the probation after it. The games that wait
// in the address's open rooms are told why those have left the list.
void Rooms::Bar(Origin origin, Time now) {
    NoShows& record = noShows_[origin];
    const auto doubled = [&](Time::duration first, Time::duration most) {
        for (int i = 0; i < record.count && first < most; ++i) first *= 2;
        return std::min(first, most);
    };
    const Time::duration bar = doubled(limits_.barForNoShow, limits_.longestBar);
    record.barredUntil = now + bar;
    record.forgivenAt = record.barredUntil + doubled(limits_.probation, limits_.longestProbation);
    ++record.count;
    record.barEnded = false;
    ListAgainTheRoomsOf(origin);
    for (const Room& room : rooms_) {
        const Member& master = *room.members.front();
        if (room.open && master.origin == origin) {
            Send(master, wire::Barred{.minutes = MinutesBarred(origin)});
        }
    }
}

std::uint8_t Rooms::MinutesBarred(Origin origin) const {
    const auto left = noShows_.at(origin).barredUntil - now_;
    const auto minutes = std::chrono::ceil<std::chrono::minutes>(left).count();
    return static_cast<std::uint8_t>(std::clamp<decltype(minutes)>(minutes, 1, 255));
}

void Rooms::ListAgainTheRoomsOf(Origin origin) {
    for (const Room& room : rooms_) {
        if (room.members.front()->origin == origin) staleLists_.insert(room.gameVersion);
    }
}

bool Rooms::IsBarred(Origin origin) const {
    const auto record = noShows_.find(origin);
    return record != noShows_.end() && record->second.barredUntil > now_;
}

bool Rooms::IsOnProbation(Origin origin) const {
    const auto record = noShows_.find(origin);
    return record != noShows_.end() && record->second.barredUntil <= now_;
}

// A household that joins its own rooms keeps no stranger from them.
bool Rooms::WaitsItsTurn(const Member& member, const Room& room) const {
    return now_ - room.listedSince < limits_.headStart && IsOnProbation(member.origin) &&
           room.members.front()->origin != member.origin;
}

void Rooms::Send(const Member& to, const wire::Packet& packet) {
    outbox_.Send(to.player.id, wire::Encode(packet), true);
}

void Rooms::SendToRoom(const Room& room, const wire::Packet& packet, const Member* except) {
    SendToRoom(room, wire::Encode(packet), !IsOneOf<wire::States>(packet), except);
}

void Rooms::SendToRoom(const Room& room, std::span<const std::uint8_t> bytes, bool reliable,
                       const Member* except) {
    for (const Member* member : room.members) {
        if (member != except) outbox_.Send(member->player.id, bytes, reliable);
    }
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Hello& hello) {
    if (hello.protocol != wire::kProtocolVersion) {
        // Not blamed: an old game cannot know better. It is told why, and stops trying. Nothing
        // looks at the member once its packet has been handled.
        const PlayerId player = from.player.id;
        Remove(player);
        outbox_.Dismiss(player, wire::Farewell::kOtherProtocol);
        return {};
    }
    from.gameVersion = hello.gameVersion;
    from.player.name = ShownName(hello.playerName);
    Send(from, wire::Welcome{from.player.id});
    return {};
}

// A game back from a race that it walked out of reads at once how long its network waits.
Rooms::Offence Rooms::Handle(Member& from, const wire::JoinLobby&) {
    from.inLobby = true;
    Send(from, wire::RoomList{.first = true, .rooms = List(*from.gameVersion)});
    if (IsBarred(from.origin)) Send(from, wire::Barred{.minutes = MinutesBarred(from.origin)});
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::LeaveLobby&) {
    from.inLobby = false;
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::CreateRoom& create) {
    using enum wire::JoinRefused::Reason;
    std::optional<wire::JoinRefused::Reason> refusal = MayNotMove(from);
    if (!refusal && !from.room && rooms_.size() >= limits_.rooms) refusal = kServerFull;
    if (!refusal && HoldsTooManyRooms(from)) refusal = kAddressHoldsRooms;
    if (refusal) {
        Refuse(from, *refusal);
        return {};
    }
    Leave(from);
    Room room{*from.gameVersion, create.options};
    room.listedSince = now_;
    room.options.name = FreeName(room.gameVersion, ShownName(create.options.name));
    Enter(from, rooms_.emplace_back(std::move(room)), true);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::JoinRoom& join) {
    using enum wire::JoinRefused::Reason;
    const auto named = [&](const Room& each) { return each.options.name == join.name; };
    const auto room = std::ranges::find_if(
        rooms_, [&](const Room& each) { return named(each) && MayJoin(from, each); });
    if (room != rooms_.end()) {
        Enter(from, *room, false);
        return {};
    }
    wire::JoinRefused::Reason reason = MayNotMove(from).value_or(kNoSuchRoom);
    const auto waiting = [&](const Room& each) {
        return named(each) && IsOpenTo(from, each) && WaitsItsTurn(from, each);
    };
    if (reason == kNoSuchRoom && std::ranges::any_of(rooms_, waiting))
        reason = kAddressWaitsItsTurn;
    Refuse(from, reason);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::JoinRandomRoom&) {
    std::vector<Room*> choices;
    for (Room& room : rooms_) {
        if (MayJoin(from, room)) choices.push_back(&room);
    }
    if (choices.empty()) {
        Refuse(from, MayNotMove(from).value_or(wire::JoinRefused::Reason::kNoSuchRoom), true);
    } else {
        Enter(from, *choices[chance_() % choices.size()], false);
    }
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::LeaveRoom&) {
    Leave(from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::CloseRoom&) {
    if (!from.room) return {};
    Room& room = *from.room;
    room.open = false;
    staleLists_.insert(room.gameVersion);
    return {};
}

// A barred address's games are told how long they wait.
void Rooms::Refuse(const Member& member, wire::JoinRefused::Reason reason, bool random) {
    wire::JoinRefused refused{.random = random, .reason = reason};
    if (reason == wire::JoinRefused::Reason::kAddressBarred) {
        refused.minutes = MinutesBarred(member.origin);
    }
    Send(member, refused);
}

// A late tap on the list must not walk out of a match that has just been made.
bool Rooms::IsFreeToMove(const Member& member) {
    return !member.room || member.room->members.size() == 1;
}

std::optional<wire::JoinRefused::Reason> Rooms::MayNotMove(const Member& member) const {
    if (!IsFreeToMove(member)) return wire::JoinRefused::Reason::kMatchMade;
    if (IsBarred(member.origin)) return wire::JoinRefused::Reason::kAddressBarred;
    if (tally_.Count(member.origin, now_) >= limits_.matchesPerAddress) {
        return wire::JoinRefused::Reason::kAddressRacedOften;
    }
    return std::nullopt;
}

// Otherwise one machine could fill the list with rooms that it never means to race in. Only the
// rooms of its own game version count: those are the ones that its list would show.
bool Rooms::HoldsTooManyRooms(const Member& member) const {
    const auto held = std::ranges::count_if(rooms_, [&](const Room& room) {
        return room.open && &room != member.room && room.gameVersion == member.gameVersion &&
               room.members.front()->origin == member.origin;
    });
    return static_cast<std::size_t>(held) >= limits_.openRoomsPerAddress;
}

bool Rooms::MayJoin(const Member& member, const Room& room) const {
    return !MayNotMove(member) && IsOpenTo(member, room) && !WaitsItsTurn(member, room);
}

bool Rooms::IsOpenTo(const Member& member, const Room& room) const {
    return &room != member.room && room.gameVersion == member.gameVersion && room.CanBeJoined() &&
           IsListed(room);
}

bool Rooms::IsListed(const Room& room) const {
    return room.listed && !IsBarred(room.members.front()->origin);
}

void Rooms::Enter(Member& member, Room& room, bool created) {
    Leave(member);
    SendToRoom(room, wire::PlayerJoined{member.player});
    member.room = &room;
    room.members.push_back(&member);
    staleLists_.insert(room.gameVersion);
    if (IsJudged(room.gameVersion) && room.members.size() == 2) GiveMatch(room);

    wire::Joined joined{created, room.Describe(false)};
    for (const Member* each : room.members) joined.players.push_back(each->player);
    Send(member, joined);
    for (const Member* each : room.members) {
        for (const wire::Create& create : each->objects.Creates()) Send(member, create);
    }
}

void Rooms::Leave(Member& member, bool stays) {
    Room* room = member.room;
    if (!room) return;
    Member* alsoOut = room->judged ? WalkOut(*room, member, stays) : nullptr;
    member.room = nullptr;
    member.objects.Clear();
    member.player.properties.clear();
    std::erase(room->members, &member);
    staleLists_.insert(room->gameVersion);
    SendToRoom(*room, wire::PlayerLeft{member.player.id});
    // The last one in the room, which goes with it.
    if (alsoOut) return PutOut(*alsoOut);
    if (room->members.empty()) rooms_.remove_if([room](const Room& each) { return &each == room; });
}

/// The wish itself, or else "Wish 2", "Wish 3" and so on; "Racer 1" and up for a blank one.
std::string Rooms::FreeName(const std::string& gameVersion, const std::string& wish) const {
    std::unordered_set<std::string_view> taken;
    for (const Room& room : rooms_) {
        if (room.gameVersion == gameVersion) taken.insert(room.options.name);
    }
    const bool blank = wish.find_first_not_of(' ') == std::string::npos;
    if (!blank && !taken.contains(wish)) return wish;
    for (int number = blank ? 1 : 2;; ++number) {
        const std::string ending = " " + std::to_string(number);
        std::string name =
            wire::CleanStart(blank ? kStockRoomName : wish, wire::kMaxNameBytes - ending.size());
        if (!taken.contains(name += ending)) return name;
    }
}

// The screens stop reading at the first closed room, so those come last. The newest come first,
// so that rooms which are kept waiting for ever do not hold the top of the list, but those of an
// address that let a match fall through lately come after the others that can be joined.
std::vector<RoomInfo> Rooms::List(const std::string& gameVersion) const {
    const auto rank = [&](const Room& room) {
        if (!room.CanBeJoined()) return room.open ? 2 : 3;
        return IsOnProbation(room.members.front()->origin) ? 1 : 0;
    };
    std::vector<RoomInfo> list;
    for (const int wanted : {0, 1, 2, 3}) {
        for (const Room& room : std::views::reverse(rooms_)) {
            if (list.size() == wire::kMaxListedRooms) return list;
            if (IsListed(room) && rank(room) == wanted && room.gameVersion == gameVersion) {
                list.push_back(room.Describe(true));
            }
        }
    }
    return list;
}

}  // namespace vandrell
