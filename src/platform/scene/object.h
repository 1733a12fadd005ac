#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/layer.h"

namespace vandrell {

/// Builds one kind of thing into a fresh object: its name, tag, rotation, components and children.
using Template = std::function<void(Object&)>;

/// A named place in a scene that carries components and other objects.
class Object final : public Referable {
public:
    std::string name;
    std::string tag;
    Layer layer{};
    /// Marks scenery that is never meant to move or change shape.
    bool isStatic = false;
    /// Relative to the parent, or to the world when there is none.
    Pose local;

    int Id() const { return id_; }
    World& TheWorld() const { return world_; }

    // Components.

    template <class T>
    T& Add() {
        return static_cast<T&>(Attach(std::make_unique<T>(), detail::TypeIndex<T>()));
    }
    /// The first component that is a T, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    /// The first T of this object and of each object below it, parents first.
    template <class T>
    std::vector<Ref<T>> GetInTree() const {
        std::vector<Ref<T>> found;
        if (T* own = Get<T>()) found.emplace_back(own);
        for (const Object* child : children_) {
            for (auto& below : child->GetInTree<T>()) found.push_back(std::move(below));
        }
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Hierarchy.

    /// A new child, in its parent's layer.
    Object& AddChild(std::string childName, const Vec3& localPosition = Vec3(0));
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    /// The first object of that name anywhere below this one, or null.
    Object* FindChild(std::string_view childName) const;
    bool IsBelow(const Object& ancestor) const;
    /// Moves under another object (null for none) without moving in the world.
    void SetParent(Object* parent);

    /// An inactive object and all below it are not drawn, touched, found by tag or given frame
    /// and step calls. Messages and running sequences still reach them.
    void SetActive(bool active);
    /// Sets the flag on this object and on every object below it.
    void SetTreeActive(bool active);
    bool IsActiveItself() const { return activeItself_; }
    /// Active together with all its parents.
    bool IsActive() const { return active_; }

    // Placement in the world.

    Pose WorldPose() const;
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetX(double x);
    void SetY(double y);
    void SetZ(double z);
    /// Moves along the world's axes.
    void Move(const Vec3& offset) { SetPosition(Position() + offset); }
    /// Turns about one of its own axes.
    void Turn(double degrees, const Vec3& ownAxis);
    /// Swings about a world axis through a world point.
    void Orbit(const Vec3& point, const Vec3& axis, double degrees);
    void LookAt(const Vec3& point) { SetRotation(LookRotation(point - Position())); }
    Vec3 Right() const { return Rotation() * kAxisX; }
    Vec3 Up() const { return Rotation() * kAxisY; }
    Vec3 Forward() const { return Rotation() * kAxisZ; }
    /// For drawing: the world pose between the one of World::RememberPoses() (0) and the present
    /// one (1). A jump is not blended.
    Pose BlendedPose(double blend) const;

    // Lifetime.

    /// Removes it, with all below it, at the end of the present physics step or frame.
    void Destroy() { DestroyAfter(0); }
    /// Game seconds. The earliest of several requests holds.
    void DestroyAfter(double seconds);
    /// The topmost object above this one, and so this one too, survives scene loads.
    void KeepAcrossLoads();

private:
    friend class World;
    Object(World& world, int id) : world_(world), id_(id) {}
    Component& Attach(std::unique_ptr<Component> component, std::size_t type);
    void Link(Object* parent);
    void RefreshActive();

    World& world_;
    int id_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Pose remembered_;
    bool hasRemembered_ = false;
    bool activeItself_ = true;
    bool active_ = true;
    bool kept_ = false;
    bool doomed_ = false;
};

}  // namespace vandrell
