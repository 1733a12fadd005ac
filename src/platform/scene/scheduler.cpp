/*
 * Runs sequences and repeating calls when the world's clock reaches them. A sequence runs at once
 * in Start, and Resume then records when it may go on: at a due time, for RunDue, or at the end of
 * a frame, for RunEndOfFrame. An entry is finished or cancelled by emptying its owner, and Sweep
 * erases it later, so neither pass removes entries from the list it is walking.
 */
#include "platform/scene/scheduler.h"

#include "platform/scene/guarded.h"
#include "platform/scene/world.h"

namespace vandrell {

void Scheduler::Start(Behaviour& owner, Sequence sequence) {
    sequences_.push_back({owner, std::move(sequence)});
    Resume(sequences_.back());
}

void Scheduler::Resume(Running& running) {
    Sequence::Pause pause;
    // Stays false if an EmptyRef cuts the sequence short, so it is dropped just like one that has
    // finished.
    bool waiting = false;
    Guarded(*running.owner, [&] { waiting = running.sequence.Resume(pause); });
    if (!waiting) running.owner = nullptr;
    running.due = world_.Now() + pause.seconds;
    running.pausedInFrame = world_.Frame();
    running.endOfFrame = pause.endOfFrame;
}

void Scheduler::StopSequences(const Behaviour& owner) {
    for (Running& running : sequences_) {
        if (running.owner.Get() == &owner) running.owner = nullptr;
    }
}

void Scheduler::Repeat(Behaviour& owner, std::string_view operation, double first, double period) {
    repeats_.push_back({owner, operation, world_.Now() + first, period});
}

void Scheduler::CancelRepeats(const Behaviour& owner, std::optional<std::string_view> operation) {
    for (Repeating& call : repeats_) {
        if (call.owner.Get() == &owner && (!operation || call.operation == *operation)) {
            call.owner = nullptr;
        }
    }
}

void Scheduler::RunDue() {
    const double now = world_.Now() + kTimeSlack;
    for (Repeating& call : repeats_) {
        if (!call.owner || call.due > now) continue;
        // Counted from the due time and not from now, so lateness does not add up: due at 1.0 with
        // a period of 0.5 but run at 1.02, it is next due at 1.5.
        call.due += call.period;
        if (!RunOperation(*call.owner, call.operation, {})) {
            log::Error("{} has no operation \"{}\" to repeat", call.owner->ClassName(),
                       call.operation);
            call.owner = nullptr;
        }
    }
    for (Running& running : sequences_) {
        // The frame check holds back a sequence that paused in this same frame, so even a wait of
        // zero seconds lasts until a later frame.
        if (running.owner && !running.endOfFrame && running.due <= now &&
            running.pausedInFrame < world_.Frame()) {
            Resume(running);
        }
    }
}

void Scheduler::RunEndOfFrame() {
    // Those that begin to wait during this pass wait for the next frame's end.
    auto running = sequences_.begin();
    for (std::size_t left = sequences_.size(); left > 0; --left, ++running) {
        if (running->owner && running->endOfFrame) Resume(*running);
    }
}

// Entries whose owner has been destroyed go too, since their Ref has turned empty by itself.
void Scheduler::Sweep() {
    sequences_.remove_if([](const Running& running) { return !running.owner; });
    repeats_.remove_if([](const Repeating& call) { return !call.owner; });
}

}  // namespace vandrell
