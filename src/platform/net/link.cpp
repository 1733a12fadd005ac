#include "platform/net/link.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/transport.h"

namespace vandrell {
namespace {

using namespace std::chrono_literals;
using transport::Clock;

constexpr auto kAttemptTime = 2s;
constexpr auto kFarewellTime = 1500ms;
/// The longest that a packet waits to be sent.
constexpr enet_uint32 kPollMs = 3;
constexpr std::size_t kMaxUnread = 4096;

}  // namespace

/// The part of a link that lives on its thread.
class Link::Session {
public:
    explicit Session(Link& link) : link_(link) {}

    void Run(const Locate& locate) {
        const Clock::time_point giveUp = Clock::now() + kAttemptTime;
        Dial(locate());
        while (!connected_ && !link_.closing_ && Clock::now() < giveUp) {
            if (!peer_ || !Poll()) std::this_thread::sleep_for(kPollMs * 1ms);
        }
        if (connected_ && Converse()) SayFarewell();
        if (peer_) enet_peer_disconnect_now(peer_, 0);
        // A server that hangs up at once, as one of another version does, must not be called again
        // in the next frame.
        while (!link_.closing_ && Clock::now() < giveUp) std::this_thread::sleep_for(kPollMs * 1ms);
    }

private:
    void Dial(const std::optional<Endpoint>& endpoint) {
        const auto address = endpoint ? transport::Resolve(*endpoint) : std::nullopt;
        if (address) host_ = transport::MakeHost(nullptr, 1);
        if (host_) peer_ = enet_host_connect(host_.get(), &*address, transport::kChannelCount, 0);
    }

    /// True when it is the game that ends the conversation.
    bool Converse() {
        while (true) {
            const bool closing = link_.closing_;
            for (const wire::Packet& packet : link_.TakeUnsent()) transport::Send(*peer_, packet);
            if (closing) return true;
            if (!Poll() || heard_.Lost(*peer_, Clock::now())) return false;
        }
    }

    void SayFarewell() {
        enet_peer_disconnect_later(peer_, 0);
        const Clock::time_point giveUp = Clock::now() + kFarewellTime;
        while (Clock::now() < giveUp && Poll()) continue;
    }

    /// False when the connection is over.
    bool Poll() {
        ENetEvent event;
        const int result = enet_host_service(host_.get(), &event, kPollMs);
        if (result < 0) std::this_thread::sleep_for(kPollMs * 1ms);
        if (result <= 0) return true;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) return Read(*transport::Take(event));
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            link_.farewell_ = static_cast<wire::Farewell>(event.data);
            link_.hungUp_ = true;
            return false;
        }
        transport::Tune(*peer_);
        connected_ = true;
        heard_ = transport::Hearing(Clock::now());
        return true;
    }

    bool Read(const ENetPacket& bytes) {
        auto packet = wire::Decode({bytes.data, bytes.dataLength});
        if (!packet) log::Warning("Hanging up: the server sent a malformed packet");
        return packet && link_.Keep(std::move(*packet));
    }

    Link& link_;
    transport::Host host_{nullptr, nullptr};
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    transport::Hearing heard_;
};

Link::Link(Locate locate)
    : thread_([this, locate = std::move(locate)] {
          Session(*this).Run(locate);
          ended_ = true;
      }) {}

Link::~Link() {
    Close();
}

void Link::Send(wire::Packet packet) {
    const std::lock_guard lock(mutex_);
    unsent_.push_back(std::move(packet));
}

std::optional<wire::Packet> Link::Receive() {
    const std::lock_guard lock(mutex_);
    if (unread_.empty()) return std::nullopt;
    wire::Packet packet = std::move(unread_.front());
    unread_.pop_front();
    return packet;
}

bool Link::Keep(wire::Packet packet) {
    const std::lock_guard lock(mutex_);
    if (unread_.size() >= kMaxUnread) {
        // No frame has run for a long time, and old states are of no use to the next one.
        std::erase_if(unread_, [](const wire::Packet& old) {
            return std::holds_alternative<wire::States>(old);
        });
        if (unread_.size() >= kMaxUnread / 2) return false;
    }
    unread_.push_back(std::move(packet));
    return true;
}

std::deque<wire::Packet> Link::TakeUnsent() {
    const std::lock_guard lock(mutex_);
    return std::exchange(unsent_, {});
}

}  // namespace vandrell
