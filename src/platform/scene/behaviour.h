#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/random.h"
#include "platform/scene/message.h"
#include "platform/scene/object.h"
#include "platform/scene/sequence.h"

namespace vandrell {

class Behaviour;

/// A touch between two solid colliders, as one of the two objects is told of it.
struct Contact {
    Ref<Object> other;
    Vec3 point{0};             ///< World position.
    Vec3 normal{0};            ///< Unit length, pointing into the object that is told.
    Vec3 relativeVelocity{0};  ///< The other's velocity less its own, before the impact; units/s.
};

/// One row of a behaviour's table of named operations. Make it with On().
struct Operation {
    std::string_view name;
    /// False when the operation needs an argument that the message did not bring.
    std::function<bool(Behaviour&, const Argument&)> run;
};
using Operations = std::vector<Operation>;

/// The base of the game's own components. A behaviour that is not live gets no start, frame or
/// step calls; messages, contacts, repeating calls and running sequences still reach it.
class Behaviour : public Component {
public:
    /// What this class answers by name: messages, repeating calls and button bindings.
    ///
    ///     const Operations& Car::Answers() const {
    ///         static const Operations table{
    ///             On(msg::GoLeft, &Car::GoLeft),
    ///             On(msg::NextCar, &Car::NextCar),  // a Sequence: it is started
    ///             On(msg::HitCar, [](Car& car, int points) { car.run_.Pay(points); }),
    ///             On("MenuClicked", &Car::MenuClicked),
    ///         };
    ///         return table;
    ///     }
    virtual const Operations& Answers() const;

    /// Once, before its first frame or step, after every creation step of its scene or template.
    virtual void OnStart() {}
    virtual void OnStep() {}
    virtual void OnFrame() {}
    /// After every OnFrame and due sequence of the frame.
    virtual void OnLateFrame() {}
    virtual void OnContact(const Contact& /*contact*/) {}
    virtual void OnContactEnd(Object& /*other*/) {}
    /// Began to overlap `other`, and at least one of the two colliders is a trigger.
    virtual void OnTrigger(Object& /*other*/) {}
    /// A scene has been built and created, not yet started. Kept objects hear it too.
    virtual void OnSceneLoaded(const std::string& /*scene*/) {}
    /// False when the window is minimised or the app goes to the background.
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// Runs a sequence up to its first wait now, and the rest as its waits fall due.
    void Start(Sequence sequence);
    void StopSequences();
    /// Calls one of its own operations after `first` game seconds, then every `period`.
    void Repeat(Message<> operation, double first, double period);
    void CancelRepeat(Message<> operation);
    void CancelRepeats();

    /// Game seconds since the game began; the time scale slows them.
    double Now() const;
    /// Game seconds of the present frame, or of the step inside OnStep and contacts.
    double DeltaTime() const;
    const std::string& SceneName() const;
    /// The generator for everything that decides a run.
    Random& Chance() const;

private:
    friend class World;
    bool started_ = false;
};

namespace detail {
template <class F>
struct Receiver : Receiver<decltype(&F::operator())> {};
template <class R, class C>
struct Receiver<R (C::*)()> {
    using Class = C;
    using Param = void;
};
template <class R, class C, class P>
struct Receiver<R (C::*)(P)> {
    using Class = C;
    using Param = std::remove_cvref_t<P>;
};
template <class R, class C>
struct Receiver<R (C::*)() const> : Receiver<R (C::*)()> {};
template <class R, class C, class P>
struct Receiver<R (C::*)(P) const> : Receiver<R (C::*)(P)> {};
template <class R, class Lambda, class C>
struct Receiver<R (Lambda::*)(C&) const> : Receiver<R (C::*)()> {};
template <class R, class Lambda, class C, class P>
struct Receiver<R (Lambda::*)(C&, P) const> : Receiver<R (C::*)(P)> {};

template <class F, class C, class... Args>
void RunOrStart(const F& function, C& self, const Args&... args) {
    if constexpr (std::is_same_v<std::invoke_result_t<F, C&, const Args&...>, Sequence>) {
        self.Start(std::invoke(function, self, args...));
    } else {
        std::invoke(function, self, args...);
    }
}
}  // namespace detail

/// Binds a name to a member function, or to a lambda whose first parameter is the behaviour.
template <class F>
Operation On(std::string_view name, F function) {
    using Class = typename detail::Receiver<F>::Class;
    using Param = typename detail::Receiver<F>::Param;
    return {name, [function](Behaviour& self, [[maybe_unused]] const Argument& argument) {
                if constexpr (std::is_void_v<Param>) {
                    detail::RunOrStart(function, static_cast<Class&>(self));
                    return true;
                } else {
                    const Param* value = std::get_if<Param>(&argument);
                    if (value) detail::RunOrStart(function, static_cast<Class&>(self), *value);
                    return value != nullptr;
                }
            }};
}

template <class Arg, class F>
Operation On(Message<Arg> message, F function) {
    using Param = typename detail::Receiver<F>::Param;
    static_assert(std::is_void_v<Param> || std::is_same_v<Param, Arg>,
                  "the receiver takes the message's argument type, or nothing");
    return On(message.name, function);
}

}  // namespace vandrell
