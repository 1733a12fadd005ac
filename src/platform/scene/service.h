#pragma once

#include <cstddef>

namespace vandrell {

/// Something that lives as long as the world and serves all its scenes: physics, sound, input.
/// Components reach one with `Use<Physics>()`. The hooks run in the order services were added.
class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    /// First thing in a frame: deliver input and network events.
    virtual void BeginFrame() {}
    /// In each physics step, after the behaviours' OnStep.
    virtual void Step(double /*seconds*/) {}
    /// After the per-frame calls and due sequences, before the late calls. Game seconds.
    virtual void Advance(double /*seconds*/) {}
    /// Last thing in a frame, after destruction and a scene load.
    virtual void EndFrame() {}
    /// The game is closing; the behaviours have been told.
    virtual void Quit() {}
};

namespace detail {
std::size_t NextTypeIndex();
/// A small number for each service and component class, to index tables with.
template <class T>
std::size_t TypeIndex() {
    static const std::size_t index = NextTypeIndex();
    return index;
}
}  // namespace detail

}  // namespace vandrell
