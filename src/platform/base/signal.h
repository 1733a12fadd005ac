#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace vandrell {

/// Keeps a listener subscribed. Destroy or reset() it to unsubscribe.
using Subscription = std::shared_ptr<void>;

/// An event that any number of listeners hear, in the order they subscribed. Listeners may
/// subscribe and unsubscribe while it is raised.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
        auto kept = std::make_shared<Listener>(std::move(listener));
        listeners_.push_back(kept);
        return kept;
    }

    void Raise(Args... args) const {
        for (const auto& weak : std::vector(listeners_)) {
            if (const auto listener = weak.lock()) (*listener)(args...);
        }
    }

private:
    std::vector<std::weak_ptr<Listener>> listeners_;
};

}  // namespace vandrell
