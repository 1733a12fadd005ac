// The world's frame, its scenes and its services.
#include "platform/scene/world.h"

#include <algorithm>
#include <utility>

#include "platform/scene/guarded.h"
#include "platform/scene/scheduler.h"

namespace vandrell {
namespace {

// Long enough for a loading panel to be seen, short enough not to be waited for.
constexpr int kFramesBeforeSoftLoad = 20;

}  // namespace

// The two generators take the seed and its bitwise complement, so one number fixes both while they
// start from different values.
World::World(SceneCatalog scenes, std::uint64_t seed)
    : scenes_(std::move(scenes)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      chance_(seed),
      decorChance_(~seed) {}

// Every object is doomed before the first is freed, so an OnDestroy can still reach the other
// objects and the services. The services are then popped from the back one at a time, because a
// vector's own destructor promises no order.
World::~World() {
    for (std::size_t i = 0; i < objects_.size(); ++i) Doom(*objects_[i]);
    RemoveDoomed();
    while (!services_.empty()) services_.pop_back();
}

// Adding a second service under the same type changes what lookups find, but the first stays in
// services_ and still receives its hooks.
Service& World::Register(std::unique_ptr<Service> service, std::size_t type) {
    if (servicesByType_.size() <= type) servicesByType_.resize(type + 1);
    servicesByType_[type] = service.get();
    return *services_.emplace_back(std::move(service));
}

Service& World::FindService(std::size_t type) const {
    if (type >= servicesByType_.size() || !servicesByType_[type]) {
        throw std::logic_error("this world has no such service");
    }
    return *servicesByType_[type];
}

bool World::HasScene(std::string_view name) const {
    return std::ranges::find(scenes_, name, &Scene::name) != scenes_.end();
}

bool World::RequestScene(std::string_view name, int frames) {
    if (!HasScene(name)) {
        log::Error("There is no scene \"{}\"", name);
        return false;
    }
    // Asking again, as an impatient player does, must not put the load off.
    framesUntilLoad_ = IsLoading() ? std::min(frames, framesUntilLoad_) : frames;
    // The last name wins, with the shorter countdown: LoadScene after LoadSceneSoon cuts the 20
    // frames to 0, so the load comes at the next check in RunFrame.
    nextScene_ = name;
    return true;
}

bool World::LoadScene(std::string_view name) {
    return RequestScene(name, 0);
}

bool World::LoadSceneSoon(std::string_view name) {
    return RequestScene(name, kFramesBeforeSoftLoad);
}

bool World::OpenScene(std::string_view name) {
    if (!RequestScene(std::string(name), 0)) return false;
    // Emptied before anything else is called, so that an OnDestroy, the builder or OnSceneLoaded
    // can request a further scene without its name being wiped afterwards.
    std::string next = std::exchange(nextScene_, {});

    // Only roots are examined, since Doom takes the children along; whatever hangs below a kept
    // root therefore stays too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->parent_ && !objects_[i]->kept_) Doom(*objects_[i]);
    }
    RemoveDoomed();

    SceneClosed.Raise();
    sceneName_ = std::move(next);
    sceneBegan_ = now_;
    unstepped_ = 0;
    // While this is set, Spawn leaves its creation steps in the queue, and the CreateFrom below
    // runs them once the whole scene stands.
    buildingScene_ = true;
    std::ranges::find(scenes_, sceneName_, &Scene::name)->build(*this);
    buildingScene_ = false;
    CreateFrom(0);
    TellAll([this](Behaviour& each) { each.OnSceneLoaded(sceneName_); });
    StartPending();
    return true;
}

void World::RunFrame() {
    ++frame_;
    for (const auto& service : services_) service->BeginFrame();
    const double seconds = kTick * timeScale_;
    now_ += seconds;
    RunSteps(seconds);

    delta_ = seconds;
    CallStarted(&Behaviour::OnFrame);
    scheduler_->RunDue();
    for (const auto& service : services_) service->Advance(seconds);
    CallStarted(&Behaviour::OnLateFrame);
    scheduler_->RunEndOfFrame();
    scheduler_->Sweep();
    DestroyDue();

    if (IsLoading() && framesUntilLoad_-- <= 0) OpenScene(nextScene_);
    for (const auto& service : services_) service->EndFrame();
}

// Turns scaled time into whole steps and carries the rest over in unstepped_. At a time scale of
// 0.5 each frame adds half a tick, so every second frame steps; at 2 a frame steps twice, and at 0
// not at all. RunFrame sets delta_ back to the scaled time afterwards.
void World::RunSteps(double seconds) {
    delta_ = kTick;
    for (unstepped_ += seconds; unstepped_ >= kTick - kTimeSlack; unstepped_ -= kTick) {
        CallStarted(&Behaviour::OnStep);
        CreateFrom(0);
        for (const auto& service : services_) service->Step(kTick);
        DestroyDue();
    }
}

void World::CallStarted(void (Behaviour::*call)()) {
    StartPending();
    // Walks by index because a call may add behaviours and move the vector's storage. Those
    // newcomers are reached by this loop but skipped, as started_ stays false until the next
    // StartPending.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& each = *behaviours_[i];
        if (each.started_ && each.IsLive()) Guarded(each, [&] { (each.*call)(); });
    }
}

void World::Tell(Object& object, const std::function<void(Behaviour&)>& call) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* each = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            Guarded(*each, [&] { call(*each); });
        }
    }
}

void World::TellAll(const std::function<void(Behaviour&)>& call) {
    // The count is taken first, so behaviours added by these calls are not told. Unlike
    // CallStarted, this does not ask for started_ or IsLive, only for an active object.
    for (std::size_t i = 0, count = behaviours_.size(); i < count; ++i) {
        Behaviour& each = *behaviours_[i];
        if (each.Owner().IsActive()) Guarded(each, [&] { call(each); });
    }
}

void World::SetFocused(bool focused) {
    if (std::exchange(focused_, focused) == focused) return;
    TellAll([focused](Behaviour& each) { each.OnFocus(focused); });
}

void World::Quit() {
    TellAll([](Behaviour& each) { each.OnQuit(); });
    for (const auto& service : services_) service->Quit();
}

}  // namespace vandrell
