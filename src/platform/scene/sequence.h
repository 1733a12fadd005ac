#pragma once

#include <coroutine>
#include <utility>

namespace vandrell {

/// `co_await Wait{0.5};` resumes after that much game time, in a later frame at the earliest.
struct Wait {
    double seconds;
};
/// `co_await NextFrame{};`
struct NextFrame {};
/// `co_await EndOfFrame{};` resumes after this frame's late calls.
struct EndOfFrame {};

/// A timed sequence: a coroutine that a behaviour runs with Start(). It may wait on the three
/// types above and on another sequence, which then runs inside it. It ends with its object.
///
/// Take parameters by value, and hold objects in a Ref across a wait. A lambda that captures must
/// not be a sequence: its captures do not outlive the first wait.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    /// What a suspended sequence waits for.
    struct Pause {
        double seconds = 0;
        bool endOfFrame = false;
    };

    /// For the world: runs to the next wait, which it stores. False once the sequence has ended.
    bool Resume(Pause& next);

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Sequence::promise_type {
    Pause pause;
    Sequence inner{Handle{}};

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(Wait wait) { return Until({wait.seconds, false}); }
    std::suspend_always await_transform(NextFrame) { return Until({0, false}); }
    std::suspend_always await_transform(EndOfFrame) { return Until({0, true}); }
    std::suspend_always await_transform(Sequence sequence) {
        inner = std::move(sequence);
        return {};
    }

private:
    std::suspend_always Until(Pause next) {
        pause = next;
        return {};
    }
};

}  // namespace vandrell
