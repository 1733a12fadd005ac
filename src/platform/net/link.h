#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/net/protocol.h"
#include "platform/net/server_finder.h"

namespace vandrell {

/// One connection to the room server. It has a thread of its own, so no frame waits for the
/// network, and a long frame does not look to the server like a game that has died.
class Link {
public:
    /// Runs on the link's thread. Nothing means that there is no server to try.
    using Locate = std::function<std::optional<Endpoint>()>;

    explicit Link(Locate locate);
    /// Waits a moment for what was sent to arrive.
    ~Link();

    /// Packets that are sent before the connection stands wait for it.
    void Send(wire::Packet packet);
    std::optional<wire::Packet> Receive();
    /// Hangs up once everything sent has arrived.
    void Close() { closing_ = true; }
    /// The attempt failed, the connection was lost, or Close() has finished. Packets may still
    /// wait to be received. An attempt that the game does not close lasts two seconds.
    bool HasEnded() const { return ended_; }
    /// The server ended the connection, as against silence or the game.
    bool HungUp() const { return hungUp_; }
    /// What the server said when it hung up.
    wire::Farewell Farewell() const { return farewell_; }

private:
    class Session;
    /// False when the game has left too much unread.
    bool Keep(wire::Packet packet);
    std::deque<wire::Packet> TakeUnsent();

    std::mutex mutex_;
    std::deque<wire::Packet> unsent_;
    std::deque<wire::Packet> unread_;
    std::atomic<bool> closing_ = false;
    std::atomic<bool> ended_ = false;
    std::atomic<bool> hungUp_ = false;
    std::atomic<wire::Farewell> farewell_ = wire::Farewell::kNone;
    std::jthread thread_;
};

}  // namespace vandrell
