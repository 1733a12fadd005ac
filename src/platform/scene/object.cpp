/*
 * Keeps the tree of objects, their active state and their placement. Only `local` is stored: world
 * poses are worked out on each call by climbing the parents, and the world setters convert back
 * into the parent's space. Active state flows the other way, from parent to children, and is
 * cached in `active_`. Link changes only the tree, so its callers follow it with RefreshActive.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace vandrell {
namespace {

// No vehicle or shot covers this many units in one frame, so anything that does was placed there.
constexpr double kJump = 12;

}  // namespace

Component& Object::Attach(std::unique_ptr<Component> component, std::size_t type) {
    Component& added = *components_.emplace_back(std::move(component));
    // Owner and world are set before Adopt, so the component can already reach both when the world
    // takes it over.
    added.owner_ = this;
    added.world_ = &world_;
    world_.Adopt(added, type);
    return added;
}

Object& Object::AddChild(std::string childName, const Vec3& localPosition) {
    Object& child = world_.Create(std::move(childName), localPosition);
    child.layer = layer;
    child.Link(this);
    // A new object starts out active, so under an inactive parent this is what turns it off.
    child.RefreshActive();
    return child;
}

Object* Object::FindChild(std::string_view childName) const {
    for (Object* child : children_) {
        if (child->name == childName) return child;
        if (Object* below = child->FindChild(childName)) return below;
    }
    return nullptr;
}

bool Object::IsBelow(const Object& ancestor) const {
    return parent_ && (parent_ == &ancestor || parent_->IsBelow(ancestor));
}

void Object::Link(Object* parent) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
}

void Object::SetParent(Object* parent) {
    // Read before Link, because the world pose depends on the old parent. The new parent must not
    // be this object or one below it, or the climb through the parents would never end.
    const Pose pose = WorldPose();
    Link(parent);
    SetPosition(pose.position);
    SetRotation(pose.rotation);
    // A world scale of 6 under a parent of scale 2 becomes a local scale of 3.
    local.scale = parent ? pose.scale / parent->WorldPose().scale : pose.scale;
    RefreshActive();
}

void Object::SetActive(bool active) {
    activeItself_ = active;
    RefreshActive();
}

void Object::SetTreeActive(bool active) {
    SetActive(active);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->SetTreeActive(active);
}

void Object::RefreshActive() {
    // Reads the parent's cached flag, so a parent must store its own before it refreshes its
    // children. When the result is unchanged the walk stops here, as nothing below depends on
    // anything else that changed above.
    const bool active = activeItself_ && (!parent_ || parent_->active_);
    if (active == active_) return;
    active_ = active;
    // By index: a component may add others as it wakes.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

Pose Object::WorldPose() const {
    if (!parent_) return local;
    const Pose above = parent_->WorldPose();
    return {above.ToWorld(local.position), above.rotation * local.rotation,
            above.scale * local.scale};
}

Vec3 Object::Position() const {
    return parent_ ? parent_->WorldPose().ToWorld(local.position) : local.position;
}

Quat Object::Rotation() const {
    return parent_ ? parent_->Rotation() * local.rotation : local.rotation;
}

void Object::SetPosition(const Vec3& position) {
    local.position = parent_ ? parent_->WorldPose().ToLocal(position) : position;
}

void Object::SetRotation(const Quat& rotation) {
    // For a unit quaternion the conjugate is the inverse, so this takes the parent's rotation off
    // the left.
    local.rotation = parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation;
}

void Object::SetX(double x) {
    const Vec3 at = Position();
    SetPosition({x, at.y, at.z});
}

void Object::SetY(double y) {
    const Vec3 at = Position();
    SetPosition({at.x, y, at.z});
}

void Object::SetZ(double z) {
    const Vec3 at = Position();
    SetPosition({at.x, at.y, z});
}

void Object::Turn(double degrees, const Vec3& ownAxis) {
    // Multiplying on the right turns about the object's own axis; normalizing keeps rounding
    // errors from building up over many small turns.
    local.rotation = glm::normalize(local.rotation * AngleAxis(degrees, ownAxis));
}

void Object::Orbit(const Vec3& point, const Vec3& axis, double degrees) {
    const Quat swing = AngleAxis(degrees, axis);
    // The offset from the point is swung and added back, then the object turns by the same angle,
    // so it keeps the same side towards the point.
    SetPosition(point + swing * (Position() - point));
    SetRotation(glm::normalize(swing * Rotation()));
}

Pose Object::BlendedPose(double blend) const {
    const Pose now = WorldPose();
    // From x = 0 to x = 10, a blend of 0.25 draws at 2.5; from 0 to 13 exceeds kJump and draws at
    // 13 at once. An object with no remembered pose is also drawn where it is.
    if (!hasRemembered_ || blend >= 1 ||
        glm::distance(remembered_.position, now.position) > kJump) {
        return now;
    }
    return {Lerp(remembered_.position, now.position, blend),
            glm::slerp(remembered_.rotation, now.rotation, blend), now.scale};
}

void Object::DestroyAfter(double seconds) {
    world_.demolitions_.push_back({this, world_.Now() + seconds});
}

void Object::KeepAcrossLoads() {
    if (parent_) {
        parent_->KeepAcrossLoads();
    } else {
        kept_ = true;
    }
}

}  // namespace vandrell
