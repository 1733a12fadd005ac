// What players say to each other. It reaches only the sender's own room. Outside a room it is
// passed over without blame: a state may well arrive after its sender has left.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/online_rules.h"
#include "core/tags.h"
#include "server/rooms.h"

namespace vandrell {
namespace {

bool IsTemplatePath(std::string_view path) {
    if (!path.starts_with(kNetTemplateFolder)) return false;
    path.remove_prefix(kNetTemplateFolder.size());
    return !path.empty() &&
           std::ranges::all_of(path, [](unsigned char c) { return std::isalnum(c); });
}

bool Fits(const CallArgument& argument, RemoteCallRule::Takes takes) {
    const int* index = std::get_if<int>(&argument);
    const std::string* text = std::get_if<std::string>(&argument);
    switch (takes) {
        using enum RemoteCallRule::Takes;
        case Nothing: return !index && !text;
        case Index: return index && *index >= 0 && *index <= kLargestCallIndex;
        case CarTag: return text && (*text == tag::Player || *text == tag::PlayerPolice);
    }
    return false;
}

/// Of a guest's start calls while its match is judged.
constexpr std::size_t kMostHeldStarts = 4;

}  // namespace

// Only what the other game runs: a start that names another scene or object would wait there for
// ever. Matches are given only in rooms of the game whose start this is.
bool Rooms::IsStartOf(const wire::Call& call) {
    return call.name == kChaseStart.call && call.scene == kChaseStart.scene &&
           call.target == kChaseStart.target;
}

bool Rooms::Objects::Add(const wire::Create& create) {
    const auto place = std::ranges::lower_bound(serials_, create.id.serial);
    if (place != serials_.end() && *place == create.id.serial) return false;
    creates_.insert(creates_.begin() + (place - serials_.begin()), create);
    serials_.insert(place, create.id.serial);
    return true;
}

bool Rooms::Objects::Remove(std::uint32_t serial) {
    const auto place = std::ranges::lower_bound(serials_, serial);
    if (place == serials_.end() || *place != serial) return false;
    creates_.erase(creates_.begin() + (place - serials_.begin()));
    serials_.erase(place);
    return true;
}

bool Rooms::Objects::Has(std::uint32_t serial) const {
    return std::ranges::binary_search(serials_, serial);
}

void Rooms::Objects::Clear() {
    serials_.clear();
    creates_.clear();
}

Rooms::Offence Rooms::Handle(Member& from, const wire::SetProperties& set) {
    if (!from.room) return {};
    const std::vector<Member*>& members = from.room->members;
    if (set.player != from.player.id && members.front() != &from) {
        return "setting another player's properties";
    }
    const auto target =
        std::ranges::find(members, set.player, [](const Member* each) { return each->player.id; });
    if (target == members.end()) return {};

    Properties& properties = (*target)->player.properties;
    Properties merged = set.properties;
    merged.insert(properties.begin(), properties.end());
    // Nobody is blamed: the player may have filled them up to trip the master.
    if (merged.size() > wire::kMaxProperties) return {};
    properties = merged;
    SendToRoom(*from.room, wire::SetProperties{set.player, properties});
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Create& create) {
    if (create.id.owner != from.player.id) return "creating an object in another's name";
    if (!IsTemplatePath(create.path)) return "creating a forbidden template";
    if (!from.room) return {};
    if (from.objects.Count() >= wire::kMaxObjects) return "too many objects";
    if (!from.objects.Add(create)) return "creating an object twice";
    SendToRoom(*from.room, create, &from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Destroy& destroy) {
    if (destroy.id.owner != from.player.id) return "destroying another's object";
    if (from.objects.Remove(destroy.id.serial)) SendToRoom(*from.room, destroy, &from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Call& call) {
    if (call.sender != from.player.id) return "calling in another's name";
    const auto rule = std::ranges::find(kRemoteCallRules, call.name, &RemoteCallRule::name);
    if (rule == kRemoteCallRules.end()) return "an unlisted call";
    if (!Fits(call.argument, rule->takes)) return "a call with the wrong argument";
    if (!from.room) return {};
    if (rule->masterOnly && from.room->members.front() != &from) return "a call of the master's";
    Room& room = *from.room;
    if (room.judged && IsStartOf(call)) {
        Room::Judged& judged = *room.judged;
        if (judged.match.Called(judged.SideOf(from), now_)) {
            // A game makes it once; a guest that makes it over and over only wants it to get
            // through.
            if (judged.heldStarts.size() == kMostHeldStarts) return "too many starts";
            judged.heldStarts.push_back(call);
            return {};
        }
    }
    SendToRoom(room, call, &from);
    return {};
}

// Thirty times a second from every player, so the states go on as the very bytes that came
// whenever all of their objects are known, which is nearly always: those bytes were just decoded
// and checked, and the other game decodes them alike.
Rooms::Offence Rooms::Handle(Member& from, const wire::States& states,
                             std::span<const std::uint8_t> bytes) {
    if (states.owner != from.player.id) return "streaming another's objects";
    // A state can overtake its object's creation, or trail its destruction.
    const auto isKnown = [&](const wire::ObjectState& state) {
        return from.objects.Has(state.serial);
    };
    const auto knownCount = std::ranges::count_if(states.objects, isKnown);
    if (knownCount == 0) return {};
    // Its objects' states keep coming: it has loaded the race and drives in it.
    if (Room& room = *from.room; room.judged) {
        if (room.judged->match.Streamed(room.judged->SideOf(from), now_)) PassOnHeldStarts(room);
    }
    if (knownCount == std::ssize(states.objects)) {
        SendToRoom(*from.room, bytes, false, &from);
        return {};
    }
    wire::States known{states.owner};
    std::ranges::copy_if(states.objects, std::back_inserter(known.objects), isKnown);
    SendToRoom(*from.room, known, &from);
    return {};
}

}  // namespace vandrell
