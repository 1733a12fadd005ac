/*
 * Runs the game's side of the room service on the frame loop. Requests become packets on link_;
 * BeginFrame takes the answers off it and passes each to the Handle overload for its type, which
 * updates the state kept here and tells the listeners. A nonzero localPlayer_ means a standing
 * connection and a nonempty players_ means a room, and many guards rest on these two. A Handle
 * that returns false ends the connection through LinkEnded. What the peers share is left to
 * objects_, whose states are ticked in EndFrame.
 */
#include "platform/net/network.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/link.h"
#include "platform/net/shared_objects.h"
#include "platform/outside/device.h"
#include "platform/scene/world.h"

namespace vandrell {

Network::Network(World& world, std::shared_ptr<ServerFinder> server)
    : world_(world),
      server_(std::move(server)),
      objects_(std::make_unique<SharedObjects>(world, *this)) {}

Network::~Network() = default;

void Network::Connect(std::string_view gameVersion) {
    if (link_ || dueCall_) return;
    if (!MayCallNow()) {
        dueCall_ = std::string(gameVersion);
        return;
    }
    Call(std::string(gameVersion));
}

bool Network::MayCallNow() const {
    // With the last call begun at 10.0 s, the next may begin at 12.0 s.
    return !lastCall_ || clock_() >= *lastCall_ + kCallGap;
}

void Network::Call(std::string gameVersion) {
    lastCall_ = clock_();
    lost_ = false;
    turnedAway_ = wire::Farewell::kNone;
    // Both captures are copies because the function runs on the link's thread: the device is asked
    // here, on the caller's, and the shared pointer keeps the finder alive for as long as the link
    // needs it.
    link_ = std::make_unique<Link>([server = server_, online = world_.Use<Device>().online] {
        return online ? server->Find() : std::nullopt;
    });
    // Goes straight to the link, which holds it until connected; Send() would drop it, as
    // localPlayer_ is still 0.
    link_->Send(wire::Hello{.gameVersion = std::move(gameVersion), .playerName = playerName_});
}

void Network::Disconnect() {
    // The link is parked, not destroyed, as its destructor joins a thread that may still be saying
    // farewell.
    if (link_) parting_.emplace_back(std::move(link_))->Close();
    dueCall_.reset();
    // Must be cleared before LeaveLobby(), which would otherwise send through link_, empty by now.
    localPlayer_ = 0;
    lost_ = backFromRoom_ = false;
    LeaveLobby();
    ForgetRoom();
}

void Network::HangUp(std::string why) {
    // Leaving the lobby and the room sends packets, so both must come while the connection stands.
    // Disconnect() then also clears the backFromRoom_ that LeaveRoom() sets.
    LeaveLobby();
    LeaveRoom();
    Disconnect();
    whyHungUp_ = std::move(why);
}

void Network::SetPlayerName(std::string_view name) {
    playerName_ = wire::CleanStart(name, wire::kMaxNameBytes);
}

void Network::JoinLobby() {
    wantsLobby_ = IsConnected();
    Send(wire::JoinLobby{});
}

void Network::LeaveLobby() {
    if (wantsLobby_) Send(wire::LeaveLobby{});
    wantsLobby_ = inLobby_ = false;
    rooms_.clear();
}

std::vector<RoomInfo> Network::Rooms() const {
    std::vector<RoomInfo> others = rooms_;
    std::erase_if(others, [this](const RoomInfo& room) { return room.name == roomName_; });
    return others;
}

void Network::CreateRoom(RoomOptions options) {
    AskForRoom(wire::CreateRoom{std::move(options)});
}

void Network::JoinRoom(std::string_view name) {
    AskForRoom(wire::JoinRoom{std::string(name)});
}

void Network::JoinRandomRoom() {
    AskForRoom(wire::JoinRandomRoom{});
}

void Network::AskForRoom(wire::Packet request) {
    // The player is already asking for the next room, so an OnConnected still due from leaving the
    // last one is dropped.
    backFromRoom_ = false;
    Send(std::move(request));
}

void Network::CloseRoom() {
    if (InRoom()) Send(wire::CloseRoom{});
}

void Network::LeaveRoom() {
    if (!InRoom()) return;
    Send(wire::LeaveRoom{});
    ForgetRoom();
    backFromRoom_ = true;
}

void Network::ForgetRoom() {
    // Must come before the name is cleared: Rooms() filters by it, and this takes the room just
    // left out of the stored list until the server sends a new one.
    rooms_ = Rooms();
    roomName_.clear();
    players_.clear();
    objects_->ForgetRoom();
}

void Network::SetProperties(PlayerId player, Properties properties) {
    if (InRoom()) Send(wire::SetProperties{player, std::move(properties)});
}

void Network::LoadScene(std::string_view name) {
    world_.LoadScene(name);
}

void Network::Offer(std::string path, Template kind) {
    objects_->Offer(std::move(path), std::move(kind));
}

Object& Network::Create(std::string_view path, const Vec3& position,
                        const std::optional<Quat>& rotation) {
    return objects_->Create(path, position, rotation);
}

bool Network::MayCreate() const {
    return objects_->CountOf(localPlayer_) < wire::kMaxObjects;
}

void Network::Destroy(Object& object) {
    const NetIdentity* identity = object.Get<NetIdentity>();
    if (identity && identity->IsMine()) object.Destroy();
}

std::optional<std::chrono::steady_clock::time_point> Network::StatesCameFrom(
    PlayerId player) const {
    return objects_->StatesCameFrom(player);
}

bool Network::CallerIsMaster() const {
    return InRoom() && objects_->Caller() == players_.front().id;
}

void Network::Send(wire::Packet packet) {
    if (IsConnected()) link_->Send(std::move(packet));
}

void Network::Announce(const std::function<void(NetBehaviour&)>& event) {
    world_.TellAll([&](Behaviour& each) {
        if (auto* listener = dynamic_cast<NetBehaviour*>(&each)) event(*listener);
    });
}

RoomPlayer* Network::FindPlayer(PlayerId id) {
    const auto found = std::ranges::find(players_, id, &RoomPlayer::id);
    return found == players_.end() ? nullptr : &*found;
}

bool Network::IsOtherPlayer(PlayerId id) {
    return id != localPlayer_ && FindPlayer(id);
}

// What concerns a room is passed over outside one: it was on its way when this peer left.

bool Network::Handle(const wire::Welcome& welcome) {
    if (IsConnected()) return false;
    localPlayer_ = welcome.player;
    Announce(&NetBehaviour::OnConnected);
    return true;
}

bool Network::Handle(const wire::RoomList& list) {
    // A list that was on its way when this peer left the lobby is passed over, not treated as an
    // error.
    if (!wantsLobby_) return true;
    rooms_ = list.rooms;
    inLobby_ |= list.first;
    Announce(list.first ? &NetBehaviour::OnLobbyJoined : &NetBehaviour::OnRoomListChanged);
    return true;
}

bool Network::Handle(const wire::Joined& joined) {
    ForgetRoom();
    roomName_ = joined.room.name;
    players_ = joined.players;
    // A list of players without this peer is refused, as is any room before the Welcome.
    if (!IsConnected() || !FindPlayer(localPlayer_)) return false;
    if (joined.created) Announce(&NetBehaviour::OnRoomCreated);
    Announce(&NetBehaviour::OnRoomJoined);
    return true;
}

bool Network::Handle(const wire::JoinRefused& refused) {
    roomRefusal_ = refused;
    Announce(refused.random ? &NetBehaviour::OnRandomJoinFailed : &NetBehaviour::OnRoomRefused);
    return true;
}

bool Network::Handle(const wire::PlayerJoined& joined) {
    if (!InRoom()) return true;
    if (FindPlayer(joined.player.id) || players_.size() >= wire::kMaxRoomPlayers) return false;
    players_.push_back(joined.player);
    Announce([&](NetBehaviour& each) { each.OnPlayerJoined(joined.player); });
    return true;
}

bool Network::Handle(const wire::PlayerLeft& left) {
    // Inside a room, an unknown player or this peer itself is an error; outside one, the notice is
    // merely late.
    if (!IsOtherPlayer(left.player)) return !InRoom();
    const RoomPlayer gone = *FindPlayer(left.player);
    std::erase_if(players_, [&](const RoomPlayer& player) { return player.id == gone.id; });
    objects_->RemoveAllOf(gone.id);
    Announce([&](NetBehaviour& each) { each.OnPlayerLeft(gone); });
    return true;
}

// A put-out notice may cross this peer's own leaving on the way.
bool Network::Handle(const wire::Barred& barred) {
    roomRefusal_ = {.reason = wire::JoinRefused::Reason::kAddressBarred, .minutes = barred.minutes};
    if (!InRoom()) {
        Announce(&NetBehaviour::OnRoomRefused);
    } else if (barred.putOut) {
        ForgetRoom();
        backFromRoom_ = true;
        Announce(&NetBehaviour::OnPutOutOfRoom);
    } else {
        Announce(&NetBehaviour::OnRoomUnlisted);
    }
    return true;
}

bool Network::Handle(const wire::SetProperties& set) {
    RoomPlayer* player = FindPlayer(set.player);
    if (!player) return !InRoom();
    player->properties = set.properties;
    // The capture is a copy, since a listener may leave the room and so empty players_.
    Announce([changed = *player](NetBehaviour& each) { each.OnPlayerChanged(changed); });
    return true;
}

// Takes the packet types that have no overload of their own. Those that SharedObjects can receive
// go there; any other type is out of place and ends the connection.
template <class Other>
bool Network::Handle(const Other& packet) {
    if constexpr (requires { objects_->Receive(packet); }) {
        if (InRoom()) objects_->Receive(packet);
        return true;
    }
    return false;
}

void Network::LinkEnded() {
    const bool stood = IsConnected();
    if (link_->HungUp()) {
        const wire::Farewell said = link_->Farewell();
        // Servers of protocol 2 and before hung up on another version before its Welcome and said
        // nothing, but they did the same to a game whose greeting a bad line held up: only a
        // server that does it every time is taken for one of another version.
        const bool silent = !stood && said == wire::Farewell::kNone;
        // Two silent hang-ups in a row still read as kNone, and the third as kOtherProtocol. A
        // hang-up with a farewell, or after a Welcome, starts the count again; an attempt that
        // merely ran out of time leaves it alone.
        silentHangUps_ = silent ? silentHangUps_ + 1 : 0;
        turnedAway_ = silentHangUps_ >= kSilentHangUpsOfAnotherVersion
                          ? wire::Farewell::kOtherProtocol
                          : said;
    }
    // Copied before Disconnect() empties players_ and zeroes localPlayer_, which the filter below
    // compares with.
    std::vector<RoomPlayer> others = players_;
    std::erase_if(others, [this](const RoomPlayer& player) { return player.id == localPlayer_; });
    Disconnect();
    // Set after Disconnect(), which resets it, and before the event, so that listeners can ask
    // WasLost().
    lost_ = stood;
    Announce(stood ? &NetBehaviour::OnConnectionLost : &NetBehaviour::OnConnectFailed);
    for (const RoomPlayer& player : others) {
        objects_->RemoveAllOf(player.id);
        Announce([&](NetBehaviour& each) { each.OnPlayerLeft(player); });
    }
}

void Network::BeginFrame() {
    std::erase_if(parting_, [](const auto& link) { return link->HasEnded(); });
    if (dueCall_ && MayCallNow()) {
        Call(*std::exchange(dueCall_, std::nullopt));
    }
    if (!link_ || world_.IsLoading()) return;
    // Coming back from a room is reported here, in a later frame, and not from inside LeaveRoom().
    if (std::exchange(backFromRoom_, false)) Announce(&NetBehaviour::OnConnected);
    objects_->ReleaseHeld();

    // Any event may hang up, or ask for a scene that the rest must wait for.
    while (link_ && !world_.IsLoading()) {
        // Asked before Receive(): the other way round, a last packet that arrived in between would
        // be lost when the link is taken for ended.
        const bool ended = link_->HasEnded();
        const std::optional<wire::Packet> packet = link_->Receive();
        if (!packet) {
            if (ended) LinkEnded();
            return;
        }
        if (!std::visit([this](const auto& each) { return Handle(each); }, *packet)) {
            log::Warning("Hanging up: the server sent a packet out of place");
            LinkEnded();
        }
    }
}

void Network::EndFrame() {
    if (InRoom()) objects_->TickStates();
}

}  // namespace vandrell
