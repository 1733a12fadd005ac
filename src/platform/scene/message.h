#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace vandrell {

/// A named message and the type of its one argument, if it has one.
template <class Arg = void>
struct Message {
    std::string_view name;
};

using Argument =
    std::variant<std::monostate, int, double, std::string, Vec3, Ref<Object>, Ref<Component>>;

/// Whether a send that finds no receiver writes an error to the log.
enum class Form { Reporting, Silent };

/// Runs the operation of that name on every behaviour of `target`, before returning. An operation
/// without a parameter drops the argument; one that is a sequence is started.
void Deliver(const Ref<Object>& target, std::string_view name, const Argument& argument, Form form);

/// Sends in the reporting form.
inline void Send(const Ref<Object>& target, Message<> message) {
    Deliver(target, message.name, {}, Form::Reporting);
}
template <class Arg>
void Send(const Ref<Object>& target, Message<Arg> message, std::type_identity_t<Arg> argument) {
    Deliver(target, message.name, Argument(std::in_place_type<Arg>, std::move(argument)),
            Form::Reporting);
}

/// Sends in the silent form: a missing target or receiver is no error.
inline void SendSilent(const Ref<Object>& target, Message<> message) {
    Deliver(target, message.name, {}, Form::Silent);
}
template <class Arg>
void SendSilent(const Ref<Object>& target, Message<Arg> message,
                std::type_identity_t<Arg> argument) {
    Deliver(target, message.name, Argument(std::in_place_type<Arg>, std::move(argument)),
            Form::Silent);
}

}  // namespace vandrell
