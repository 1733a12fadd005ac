#pragma once

namespace vandrell {

/// A face that a component may add when its object stands in for one that lives elsewhere, such
/// as another peer's car, so that the rest of the game can ask after it without knowing how it is
/// fed.
class StandIn {
public:
    /// Its owner has stopped telling it what to do, and it goes on by its last news.
    virtual bool IsGone() const = 0;

protected:
    StandIn() = default;
    StandIn(const StandIn&) = default;
    StandIn& operator=(const StandIn&) = default;
    ~StandIn() = default;
};

}  // namespace vandrell
