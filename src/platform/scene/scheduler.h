#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace vandrell {

/// Game time is a sum of sixtieths, which falls a hair short of the round numbers that waits use.
inline constexpr double kTimeSlack = 1e-7;

/// The world's waiting sequences and repeating calls. Entries are only marked while a pass runs,
/// so whatever it calls may start and stop others.
class Scheduler {
public:
    explicit Scheduler(const World& world) : world_(world) {}

    void Start(Behaviour& owner, Sequence sequence);
    void StopSequences(const Behaviour& owner);
    void Repeat(Behaviour& owner, std::string_view operation, double first, double period);
    /// All of the owner's when no operation is named.
    void CancelRepeats(const Behaviour& owner, std::optional<std::string_view> operation);

    void RunDue();
    void RunEndOfFrame();
    /// Frees what has ended or lost its owner.
    void Sweep();

private:
    struct Running {
        Ref<Behaviour> owner;
        Sequence sequence;
        double due = 0;
        std::int64_t pausedInFrame = 0;
        bool endOfFrame = false;
    };
    struct Repeating {
        Ref<Behaviour> owner;
        std::string_view operation;
        double due;
        double period;
    };

    void Resume(Running& running);

    const World& world_;
    std::list<Running> sequences_;
    std::list<Repeating> repeats_;
};

/// Runs one behaviour's operation of that name. False when it has none that fits the argument.
bool RunOperation(Behaviour& behaviour, std::string_view name, const Argument& argument);

}  // namespace vandrell
