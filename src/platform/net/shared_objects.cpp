/*
 * Keeps the networked objects of a room alike on every peer. Objects made here are published:
 * their creation, calls, regular states and end are sent through network_, while the Receive()
 * overloads apply the same packets from other players. identities_ finds an object by its id, and
 * published_ lists the serials that the room has been told of. Creations and calls for another
 * scene wait in held_ until ReleaseHeld() finds that the scene has changed.
 */
#include "platform/net/shared_objects.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/network.h"
#include "platform/scene/world.h"

namespace vandrell {
namespace {

/// Every second frame, so 30 ticks a second. By the wall clock, since a tool may run frames much
/// faster than the server would put up with.
constexpr std::chrono::milliseconds kLeastTickGap{25};
/// The server lists a room only while its master is heard from, and a game that waits for an
/// opponent has nothing else to say.
constexpr std::chrono::milliseconds kLongestSilence{500};
// Bounds what may pile up while this game stays in one scene. Packets beyond it are dropped.
constexpr std::size_t kMaxHeld = 512;
/// Clear of the serials of the scenes' own objects, which share owner 0 with objects that are
/// created without a connection.
constexpr std::uint32_t kFirstCreatedSerial = 1000;

// Behaviours of other kinds on the object are passed over.
void ForEachNetBehaviour(Object& object, const std::function<void(NetBehaviour&)>& visit) {
    World::Tell(object, [&](Behaviour& each) {
        if (auto* networked = dynamic_cast<NetBehaviour*>(&each)) visit(*networked);
    });
}

}  // namespace

// The template is tied to the scene that is current now, and FindTemplate() ignores it in any
// other. Offering the same path again replaces the earlier template.
void SharedObjects::Offer(std::string path, Template kind) {
    templates_[std::move(path)] = {world_.SceneName(), std::move(kind)};
}

const Template* SharedObjects::FindTemplate(std::string_view path) const {
    const auto found = templates_.find(path);
    const bool here = found != templates_.end() && found->second.scene == world_.SceneName();
    return here ? &found->second.kind : nullptr;
}

// An entry can outlast its object, so the reference is tested as well as the key.
Object* SharedObjects::FindObject(NetId id) const {
    const auto found = identities_.find(id);
    return found != identities_.end() && found->second ? &found->second->Owner() : nullptr;
}

std::size_t SharedObjects::CountOf(PlayerId owner) const {
    return std::ranges::count(identities_, owner,
                              [](const auto& each) { return each.first.owner; });
}

Object& SharedObjects::Create(std::string_view path, const Vec3& position,
                              const std::optional<Quat>& rotation) {
    const Template* kind = FindTemplate(path);
    if (!kind) throw EmptyRef();
    // Owner and serial together make the id, so peers can number their objects without asking each
    // other. With nextSerial_ at 5 the serial is 1005.
    const NetId id{network_.LocalPlayer(), kFirstCreatedSerial + nextSerial_++};
    const auto build = [&](Object& object) {
        auto& identity = object.Add<NetIdentity>();
        identity.id = id;
        identity.mine_ = true;
        (*kind)(object);
        // Sent before the creation steps run, as they may already make calls.
        if (!network_.InRoom() || published_.size() >= wire::kMaxObjects) return;
        // An object made outside a room, or beyond the limit, still appears here. It is missing
        // from published_, so neither its states nor its end are sent.
        published_.push_back(id.serial);
        // Read after the template has run, since without a given rotation the one that the
        // template set is what peers must use.
        network_.Send(wire::Create{id, world_.SceneName(), std::string(path), position,
                                   rotation.value_or(object.local.rotation)});
    };
    return world_.Spawn(build, position, rotation);
}

void SharedObjects::Call(const NetIdentity& identity, CallTarget target, std::string_view name,
                         CallArgument argument) {
    const wire::Call call{network_.LocalPlayer(), identity.id, world_.SceneName(),
                          std::string(name), std::move(argument)};
    // Sent before the local run, so that calls made by that run reach the network after this one.
    // Outside a room only the local run is left.
    if (network_.InRoom()) network_.Send(call);
    if (target == CallTarget::All) Run(identity.Owner(), call);
}

// The id must be final by now: Withdraw() looks the entry up by it again.
void SharedObjects::Enrol(NetIdentity& identity) {
    identities_[identity.id] = identity;
}

void SharedObjects::Withdraw(const NetIdentity& identity) {
    identities_.erase(identity.id);
    // Peers hear only of the end of objects whose creation they were sent. After ForgetRoom()
    // nothing is published, so leaving a room sends no Destroy for each object.
    if (identity.IsMine() && std::erase(published_, identity.id.serial) > 0) {
        network_.Send(wire::Destroy{identity.id});
    }
}

void SharedObjects::TickStates() {
    const auto now = std::chrono::steady_clock::now();
    // At 60 frames a second, 17 ms after a tick is too soon and 33 ms is enough, which gives every
    // second frame.
    if (now - lastTick_ < kLeastTickGap) return;
    lastTick_ = now;

    wire::States states{network_.LocalPlayer()};
    const auto flush = [&] {
        // An empty packet goes out only as a sign of life, after half a second without any other
        // states.
        if (states.objects.empty() && now - lastSent_ < kLongestSilence) return;
        network_.Send(states);
        states.objects.clear();
        lastSent_ = now;
    };
    for (const std::uint32_t serial : published_) {
        Object* object = FindObject({states.owner, serial});
        // The serial stays published, but there is nothing to tell of it in this tick.
        if (!object) continue;
        NetState values;
        ForEachNetBehaviour(*object, [&](NetBehaviour& each) {
            // One state is sent for each object, from the first behaviour that has any. The later
            // ones are not asked.
            if (values.empty()) values = each.WriteState();
        });
        if (!values.empty()) states.objects.push_back({serial, std::move(values)});
        // 45 objects go out as 20, 20 and 5. With 40 the list is empty at the last flush, and
        // lastSent_ is already `now`, so no third packet follows.
        if (states.objects.size() == wire::kMaxStatesPerPacket) flush();
    }
    flush();
}

void SharedObjects::Receive(const wire::Create& create) {
    if (!network_.IsOtherPlayer(create.id.owner)) return;
    // Comes before the template is looked up, because templates of another scene are not found
    // here and the creation would be refused instead of kept.
    if (create.scene != world_.SceneName()) return Hold(create);
    const Template* kind = FindTemplate(create.path);
    // A second object with the same id would take over the first one's entry in identities_, and
    // the first could no longer be reached.
    if (!kind || FindObject(create.id) || CountOf(create.id.owner) >= wire::kMaxObjects) {
        log::Warning("Refused player {}'s creation of \"{}\"", create.id.owner, create.path);
        return;
    }
    const auto build = [&](Object& object) {
        object.Add<NetIdentity>().id = create.id;
        (*kind)(object);
    };
    // The decoder lets a length be off by up to 0.01, so the rotation is made exact here.
    world_.Spawn(build, create.position, glm::normalize(create.rotation));
}

void SharedObjects::Receive(const wire::Destroy& destroy) {
    if (!network_.IsOtherPlayer(destroy.id.owner)) return;
    if (Object* object = FindObject(destroy.id)) object->Destroy();
    // The creation may still be waiting for its scene. Left in held_, it would bring the object
    // back after its end. Held calls to it can stay, as they will find no object.
    std::erase_if(held_, [&](const Held& packet) {
        const auto* create = std::get_if<wire::Create>(&packet);
        return create && create->id == destroy.id;
    });
}

void SharedObjects::Receive(const wire::Call& call) {
    if (!network_.IsOtherPlayer(call.sender)) return;
    if (call.scene != world_.SceneName()) return Hold(call);
    if (Object* object = FindObject(call.target)) Run(*object, call);
}

void SharedObjects::Receive(const wire::States& states) {
    if (!network_.IsOtherPlayer(states.owner)) return;
    // Also of objects that are not here yet, whose creation is held for a scene still to come.
    if (!states.objects.empty()) statesCame_[states.owner] = std::chrono::steady_clock::now();
    for (const wire::ObjectState& state : states.objects) {
        if (Object* object = FindObject({states.owner, state.serial})) {
            // By the world's clock, unlike statesCame_, which keeps real time for the player as a
            // whole.
            object->Get<NetIdentity>()->heardAt_ = world_.Now();
            // Every networked behaviour is offered the state, though a single one wrote it, so
            // each has to recognise its own. Unpack() does that by the number and types of the
            // values.
            ForEachNetBehaviour(*object, [&](NetBehaviour& each) { each.ReadState(state.values); });
        }
    }
}

void SharedObjects::Run(Object& object, const wire::Call& call) {
    const auto argument =
        std::visit([](const auto& value) { return Argument(value); }, call.argument);
    // Calls nest when an operation makes another one to All. The outer caller is put back
    // afterwards, so that the rest of the outer operation still sees its own.
    const PlayerId outerCaller = std::exchange(caller_, call.sender);
    bool ran = false;
    ForEachNetBehaviour(object, [&](NetBehaviour& each) {
        for (const Operation& operation : each.RemoteCalls()) {
            if (operation.name != call.name) continue;
            world_.MessageSent.Raise(object, operation.name, argument);
            // Every behaviour with an operation of this name gets the call. It counts as refused
            // only if none of them accepted it.
            ran |= operation.run(each, argument);
        }
    });
    caller_ = outerCaller;
    if (!ran) log::Warning("Refused player {}'s call of \"{}\"", call.sender, call.name);
}

void SharedObjects::Hold(Held packet) {
    // Remembers the scene in which packets were last held, for ReleaseHeld() to compare with.
    heldIn_ = world_.SceneName();
    if (held_.size() < kMaxHeld) held_.push_back(std::move(packet));
}

void SharedObjects::ReleaseHeld() {
    if (held_.empty() || heldIn_ == world_.SceneName()) return;
    // The list is emptied first, because Receive() may hold a packet again if it is for yet
    // another scene. Going in order of arrival puts a creation before the calls made on its
    // object.
    for (const Held& packet : std::exchange(held_, {})) {
        std::visit([this](const auto& each) { Receive(each); }, packet);
    }
}

std::optional<std::chrono::steady_clock::time_point> SharedObjects::StatesCameFrom(
    PlayerId owner) const {
    // Nothing for a player who has sent only empty states, as those are not recorded.
    const auto found = statesCame_.find(owner);
    return found == statesCame_.end() ? std::nullopt : std::optional(found->second);
}

void SharedObjects::RemoveAllOf(PlayerId owner) {
    statesCame_.erase(owner);
    for (const auto& [id, identity] : identities_) {
        // Withdraw() erases from the map being walked, so this relies on Destroy() not reaching it
        // before the loop ends.
        if (id.owner == owner && identity) identity->Owner().Destroy();
    }
}

// The objects and nextSerial_ are left as they are, so serials used in this room are not given out
// again in the next.
void SharedObjects::ForgetRoom() {
    published_.clear();
    held_.clear();
    statesCame_.clear();
}

}  // namespace vandrell
