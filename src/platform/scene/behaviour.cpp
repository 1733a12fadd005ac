/*
 * Hands a named message to an object's behaviours and passes a behaviour's timed work to its
 * world's scheduler. Deliver raises MessageSent, then lets World::Tell bring it behaviours for
 * RunOperation, which looks the name up in the table from Answers. The scheduler sends repeating
 * calls through RunOperation too.
 */
#include "platform/scene/behaviour.h"

#include "platform/scene/guarded.h"
#include "platform/scene/scheduler.h"
#include "platform/scene/world.h"

namespace vandrell {

bool RunOperation(Behaviour& behaviour, std::string_view name, const Argument& argument) {
    for (const Operation& operation : behaviour.Answers()) {
        if (operation.name != name) continue;
        // A row that lacks its argument gives false and the search goes on, so one name can have a
        // row for an int and another for no argument. Starting from true makes an operation cut
        // short by an EmptyRef count as received, so no second error follows.
        bool fits = true;
        Guarded(behaviour, [&] { fits = operation.run(behaviour, argument); });
        if (fits) return true;
    }
    return false;
}

void Deliver(const Ref<Object>& target, std::string_view name, const Argument& argument,
             Form form) {
    Object* object = target.Get();
    bool received = false;
    if (object) {
        object->TheWorld().MessageSent.Raise(*object, name, argument);
        // `|=` does not short-circuit, so a behaviour is still told after an earlier one has
        // received the message.
        World::Tell(*object,
                    [&](Behaviour& each) { received |= RunOperation(each, name, argument); });
    }
    if (!received && form == Form::Reporting) {
        log::Error("Message \"{}\" has no receiver on \"{}\"", name,
                   object ? object->name : "a missing object");
    }
}

const Operations& Behaviour::Answers() const {
    static const Operations none;
    return none;
}

void Behaviour::Start(Sequence sequence) {
    TheWorld().scheduler_->Start(*this, std::move(sequence));
}

void Behaviour::StopSequences() {
    TheWorld().scheduler_->StopSequences(*this);
}

void Behaviour::Repeat(Message<> operation, double first, double period) {
    TheWorld().scheduler_->Repeat(*this, operation.name, first, period);
}

void Behaviour::CancelRepeat(Message<> operation) {
    TheWorld().scheduler_->CancelRepeats(*this, operation.name);
}

void Behaviour::CancelRepeats() {
    TheWorld().scheduler_->CancelRepeats(*this, std::nullopt);
}

double Behaviour::Now() const {
    return TheWorld().Now();
}

double Behaviour::DeltaTime() const {
    return TheWorld().DeltaTime();
}

const std::string& Behaviour::SceneName() const {
    return TheWorld().SceneName();
}

Random& Behaviour::Chance() const {
    return TheWorld().Chance();
}

}  // namespace vandrell
