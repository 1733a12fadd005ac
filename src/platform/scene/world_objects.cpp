// The world's objects: making, finding and removing them.
#include <algorithm>

#include "platform/scene/guarded.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/world.h"

namespace vandrell {

Object& World::Create(std::string name, const Vec3& position) {
    Object& object = *objects_.emplace_back(new Object(*this, nextId_++));
    object.name = std::move(name);
    object.local.position = position;
    return object;
}

Object& World::Spawn(const Template& kind, const Vec3& position,
                     const std::optional<Quat>& rotation) {
    // An empty template is refused before the queue, the flag or the object list has been touched.
    if (!kind) throw EmptyRef();
    const std::size_t first = uncreated_.size();
    // A template may spawn others while it builds. They find the flag already set and leave their
    // entries queued, so the outermost Spawn creates them all in one pass, starting at its own
    // first entry.
    const bool insideBuild = std::exchange(buildingScene_, true);
    Object& object = Create("Object", position);
    kind(object);
    buildingScene_ = insideBuild;
    // Set after the template has run, to override its rotation, and before CreateFrom, so that
    // creation steps already see the final value.
    if (rotation) object.local.rotation = *rotation;
    if (!insideBuild) CreateFrom(first);
    return object;
}

// Only files the component in the lists and calls nothing on it, as its object may still be half
// built. The order of arrival here becomes the order of later calls.
void World::Adopt(Component& component, std::size_t type) {
    if (componentsByType_.size() <= type) componentsByType_.resize(type + 1);
    componentsByType_[type].push_back(&component);
    uncreated_.emplace_back(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        unstarted_.push_back(behaviour);
    }
}

// A creation step may add components, which join this pass, or spawn a template, which runs a pass
// of its own over just the entries that it added.
void World::CreateFrom(std::size_t first) {
    for (std::size_t i = first; i < uncreated_.size(); ++i) {
        Component* component = uncreated_[i].Get();
        if (!component) continue;
        Guarded(*component, [&] { component->OnCreate(); });
        // Marked after the call, whereupon RefreshLive can take it into account. Doom reads the
        // same mark, so a component whose creation step never ran gets no OnDestroy.
        component->created_ = true;
        component->RefreshLive();
    }
    // Cuts off just this pass's entries. If a pass over 5 entries spawns a template with 2
    // components, the nested pass handles indices 5 and 6 and shrinks the list back to 5, and the
    // outer loop goes on undisturbed.
    uncreated_.resize(first);
}

void World::StartPending() {
    CreateFrom(0);
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour& each = *unstarted_[i];
        // A behaviour that is not live stays in the list, and its OnStart comes in the first pass
        // that finds it live.
        if (!each.IsLive()) continue;
        each.started_ = true;
        Guarded(each, [&] { each.OnStart(); });
        // Creates what OnStart has added. New behaviours land at the end of unstarted_, so this
        // same loop starts them as well.
        CreateFrom(0);
    }
    std::erase_if(unstarted_, [](const Behaviour* each) { return each->started_; });
}

const std::vector<Component*>& World::OfType(std::size_t type) const {
    // Gives callers a valid reference for a type of which no component was ever adopted.
    static const std::vector<Component*> none;
    return type < componentsByType_.size() ? componentsByType_[type] : none;
}

Object* World::FindTagged(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object->active_ && object->tag == tag) return object.get();
    }
    return nullptr;
}

std::vector<Ref<Object>> World::AllTagged(std::string_view tag) const {
    std::vector<Ref<Object>> found;
    for (const auto& object : objects_) {
        if (object->active_ && object->tag == tag) found.emplace_back(*object);
    }
    return found;
}

Object* World::FindNamed(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->name == name) return object.get();
    }
    return nullptr;
}

void World::RememberPoses() {
    for (const auto& object : objects_) {
        // An object that is inactive now loses its mark, so a pose from before it was switched off
        // does not count as remembered when it returns.
        object->hasRemembered_ = object->active_;
        if (object->active_) object->remembered_ = object->WorldPose();
    }
}

void World::DestroyDue() {
    const auto due = [this](const Demolition& order) { return order.due <= now_ + kTimeSlack; };
    bool any = false;
    // By index: a component that is being destroyed may ask for more.
    for (std::size_t i = 0; i < demolitions_.size(); ++i) {
        if (!due(demolitions_[i]) || !demolitions_[i].object) continue;
        Doom(*demolitions_[i].object);
        any = true;
    }
    if (any) RemoveDoomed();
}

// Tells the components while everything they may refer to is still there.
void World::Doom(Object& object) {
    // An object can be reached twice, by its own order and through its parent, but its components
    // must hear OnDestroy once.
    if (std::exchange(object.doomed_, true)) return;
    object.SetActive(false);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.created_) Guarded(component, [&] { component.OnDestroy(); });
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) Doom(*object.children_[i]);
}

// The lists of raw pointers are purged first, because the test reads each component's owner and
// that must still exist. Freeing the objects comes next, and only then can the orders and the
// scheduler's entries be recognised by their empty references.
void World::RemoveDoomed() {
    const auto doomed = [](const Component* component) { return component->Owner().doomed_; };
    for (auto& ofType : componentsByType_) std::erase_if(ofType, doomed);
    std::erase_if(behaviours_, doomed);
    std::erase_if(unstarted_, doomed);
    for (const auto& object : objects_) {
        // Cuts the link where just one side goes, so that a surviving parent or child keeps no
        // pointer to a freed object. Pairs that go together need no cutting.
        if (object->parent_ && object->doomed_ != object->parent_->doomed_) object->Link(nullptr);
    }
    std::erase_if(objects_, [](const auto& object) { return object->doomed_; });
    std::erase_if(demolitions_, [](const Demolition& order) { return !order.object; });
    scheduler_->Sweep();
}

}  // namespace vandrell
