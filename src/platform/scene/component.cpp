/*
 * Keeps a component's live state in step with its flags and its object, and finds the class name
 * for log lines.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "platform/scene/guarded.h"
#include "platform/scene/world.h"

namespace vandrell {

std::size_t detail::NextTypeIndex() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void Component::SetEnabled(bool enabled) {
    enabled_ = enabled;
    RefreshLive();
}

std::string Component::ClassName() const {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = demangled.get();
    // Without a colon rfind gives npos, and adding 1 wraps to 0, which keeps the whole name;
    // "vandrell::Text3D" becomes "Text3D".
    return name.substr(name.rfind(':') + 1);
}

Service& Component::FindService(std::size_t type) const {
    return world_->FindService(type);
}

void Component::RefreshLive() {
    const bool live = created_ && enabled_ && owner_->IsActive();
    if (live == live_) return;
    // Stored before the hook runs, so OnEnable and OnDisable already see the new IsLive().
    live_ = live;
    Guarded(*this, [&] { live ? OnEnable() : OnDisable(); });
}

}  // namespace vandrell
