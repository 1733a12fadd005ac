#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace vandrell {

/// Thrown on the use of an empty Ref. The world catches it around each call into a behaviour and
/// logs an error, so a slip ends that call and not the game.
struct EmptyRef : std::logic_error {
    EmptyRef() : std::logic_error("used a reference whose target is missing or gone") {}
};

/// The base of everything that a Ref can point at.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

protected:
    ~Referable() = default;

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<void> life_ = std::make_shared<char>();
};

/// A checked handle to an object or a component: it turns empty when the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Referable*>(target)->life_;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const {
        T* target = Get();
        if (!target) throw EmptyRef();
        return *target;
    }
    T* operator->() const { return &**this; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace vandrell
