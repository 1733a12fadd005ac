#pragma once

#include <string>

#include "platform/scene/ref.h"
#include "platform/scene/service.h"

namespace vandrell {

class Object;
class World;

/// A part of an object: a mesh, a collider, a sound source or a behaviour. Its public fields are
/// its settings, filled in by the scene that adds it.
class Component : public Referable {
public:
    virtual ~Component() = default;

    Object& Owner() const { return *owner_; }
    World& TheWorld() const { return *world_; }
    /// One of the world's services.
    template <class S>
    S& Use() const {
        return static_cast<S&>(FindService(detail::TypeIndex<S>()));
    }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Created, enabled, and on an object that is active with all its parents.
    bool IsLive() const { return live_; }
    std::string ClassName() const;

protected:
    /// Once, when the scene or template that holds it is fully built, active or not. A component
    /// added to a finished object is created before the next step or frame call.
    virtual void OnCreate() {}
    /// Each time IsLive() turns true, the first time right after OnCreate.
    virtual void OnEnable() {}
    /// Each time IsLive() turns false, and before OnDestroy.
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Object;
    friend class World;
    Service& FindService(std::size_t type) const;
    void RefreshLive();

    Object* owner_ = nullptr;
    World* world_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
};

}  // namespace vandrell
