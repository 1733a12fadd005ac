#pragma once

namespace vandrell {

/// Something that may happen at most once in so many game seconds.
class Cooldown {
public:
    /// Whether it may happen now. If so, the next time lies `seconds` ahead.
    bool Take(double now, double seconds) {
        if (now <= ends_) return false;
        ends_ = now + seconds;
        return true;
    }

private:
    double ends_ = 0;
};

}  // namespace vandrell
