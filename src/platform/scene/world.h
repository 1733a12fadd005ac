#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/signal.h"
#include "platform/scene/behaviour.h"

namespace vandrell {

/// Real seconds of one frame, and game seconds of one physics step.
inline constexpr double kTick = 1.0 / 60;

struct Scene {
    std::string name;
    std::function<void(World&)> build;
};
using SceneCatalog = std::vector<Scene>;

class Scheduler;

/// The running game: the objects of the present scene, the clock and the services.
class World {
public:
    World(SceneCatalog scenes, std::uint64_t seed);
    ~World();

    // Objects.

    /// A new empty object. Its components' creation steps run once the scene or template that is
    /// being built is whole.
    Object& Create(std::string name, const Vec3& position = Vec3(0));
    /// Builds a template at a position, with the template's own rotation unless one is given. In a
    /// running scene its creation steps have run when this returns.
    Object& Spawn(const Template& kind, const Vec3& position,
                  const std::optional<Quat>& rotation = {});
    /// The first active object with that tag, or null.
    Object* FindTagged(std::string_view tag) const;
    std::vector<Ref<Object>> AllTagged(std::string_view tag) const;
    /// The first object of that name, active or not, or null.
    Object* FindNamed(std::string_view name) const;
    /// Every object, oldest first.
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
    /// The first component of exactly that class on an active object, or null.
    template <class T>
    T* Find() const {
        for (Component* component : OfType(detail::TypeIndex<T>())) {
            if (component->Owner().IsActive()) return static_cast<T*>(component);
        }
        return nullptr;
    }
    /// Calls `visit` with every live component of exactly that class, oldest first.
    template <class T, class Visit>
    void ForEachLive(Visit&& visit) const {
        const std::size_t type = detail::TypeIndex<T>();
        for (std::size_t i = 0; i < OfType(type).size(); ++i) {
            Component* component = OfType(type)[i];
            if (component->IsLive()) visit(static_cast<T&>(*component));
        }
    }

    // Scenes.

    const SceneCatalog& Scenes() const { return scenes_; }
    bool HasScene(std::string_view name) const;
    const std::string& SceneName() const { return sceneName_; }
    /// Replaces the scene at the end of this frame. An unknown name is logged and changes nothing.
    bool LoadScene(std::string_view name);
    /// As LoadScene, but the present scene runs on for a moment, so a loading panel is seen.
    bool LoadSceneSoon(std::string_view name);
    bool IsLoading() const { return !nextScene_.empty(); }
    /// Loads at once. Only for the first scene and for tools: never inside a frame.
    bool OpenScene(std::string_view name);

    // Time.

    /// Game seconds since the game began.
    double Now() const { return now_; }
    double SecondsInScene() const { return now_ - sceneBegan_; }
    /// Seconds since the game began, whatever the time scale.
    double RealSeconds() const { return static_cast<double>(frame_) * kTick; }
    double DeltaTime() const { return delta_; }
    std::int64_t Frame() const { return frame_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale; }

    /// The generator for everything that decides a run.
    Random& Chance() { return chance_; }
    /// The generator for particles and other decoration, so that they never change a run.
    Random& DecorChance() { return decorChance_; }

    // Services.

    /// Makes `service` the one that `Use<S>()` finds. Services go in reverse order of arrival.
    template <class S>
    S& AddService(std::unique_ptr<S> service) {
        return static_cast<S&>(Register(std::move(service), detail::TypeIndex<S>()));
    }
    template <class S>
    S& Use() const {
        return static_cast<S&>(FindService(detail::TypeIndex<S>()));
    }

    // Driving it.

    void RunFrame();
    /// Notes every pose, for Object::BlendedPose. A window calls it before each frame.
    void RememberPoses();
    void SetFocused(bool focused);
    /// Asks whatever runs the frames to stop and call Quit().
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Tells the behaviours, then the services, that the game is closing.
    void Quit();
    /// Calls each behaviour of an object; one that uses an empty Ref is logged and the rest go on.
    static void Tell(Object& object, const std::function<void(Behaviour&)>& call);
    /// The same for every behaviour on an active object.
    void TellAll(const std::function<void(Behaviour&)>& call);

    /// The last scene is gone, and the next is about to be built.
    Signal<> SceneClosed;
    /// Every named message, just before it is delivered: target, name and argument.
    Signal<Object&, std::string_view, const Argument&> MessageSent;

private:
    friend class Behaviour;
    friend class Component;
    friend class Object;

    struct Demolition {
        Ref<Object> object;
        double due;
    };

    const std::vector<Component*>& OfType(std::size_t type) const;
    Service& Register(std::unique_ptr<Service> service, std::size_t type);
    Service& FindService(std::size_t type) const;
    void Adopt(Component& component, std::size_t type);
    bool RequestScene(std::string_view name, int frames);
    void CreateFrom(std::size_t first);
    void StartPending();
    void CallStarted(void (Behaviour::*call)());
    void RunSteps(double seconds);
    void DestroyDue();
    void Doom(Object& object);
    void RemoveDoomed();

    SceneCatalog scenes_;
    std::string sceneName_;
    std::string nextScene_;
    int framesUntilLoad_ = 0;
    bool buildingScene_ = false;

    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> servicesByType_;
    std::unique_ptr<Scheduler> scheduler_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::vector<Component*>> componentsByType_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Component>> uncreated_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Demolition> demolitions_;
    int nextId_ = 1;

    Random chance_;
    Random decorChance_;
    std::int64_t frame_ = 0;
    double now_ = 0;
    double sceneBegan_ = 0;
    double delta_ = kTick;
    double timeScale_ = 1;
    double unstepped_ = 0;
    bool focused_ = true;
    bool quitRequested_ = false;
};

}  // namespace vandrell
