// What players say to each other. It reaches only the sender's own room. Outside a room it is
// passed over without blame: a state may well arrive after its sender has left.
#include <algorithm>
#include <cctype>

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

}  // namespace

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
    if (from.objects.size() >= wire::kMaxObjects) return "too many objects";
    if (!from.objects.emplace(create.id.serial, create).second) return "creating an object twice";
    SendToRoom(*from.room, create, &from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Destroy& destroy) {
    if (destroy.id.owner != from.player.id) return "destroying another's object";
    if (from.objects.erase(destroy.id.serial) > 0) SendToRoom(*from.room, destroy, &from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::Call& call) {
    if (call.sender != from.player.id) return "calling in another's name";
    const auto rule = std::ranges::find(kRemoteCallRules, call.name, &RemoteCallRule::name);
    if (rule == kRemoteCallRules.end()) return "an unlisted call";
    if (!Fits(call.argument, rule->takes)) return "a call with the wrong argument";
    if (!from.room) return {};
    if (rule->masterOnly && from.room->members.front() != &from) return "a call of the master's";
    if (from.room->matchGiven && !from.called) from.called = now_;
    SendToRoom(*from.room, call, &from);
    return {};
}

Rooms::Offence Rooms::Handle(Member& from, const wire::States& states) {
    if (states.owner != from.player.id) return "streaming another's objects";
    // A state can overtake its object's creation, or trail its destruction.
    wire::States known = states;
    std::erase_if(known.objects, [&](const wire::ObjectState& state) {
        return !from.objects.contains(state.serial);
    });
    if (known.objects.empty()) return {};
    // Its objects' states keep coming: it has loaded the race and drives in it.
    if (from.room->matchGiven && !from.racing) {
        if (!from.streamingSince) from.streamingSince = now_;
        from.racing = now_ - *from.streamingSince >= limits_.streamingToRace;
    }
    SendToRoom(*from.room, known, &from);
    return {};
}

}  // namespace vandrell
