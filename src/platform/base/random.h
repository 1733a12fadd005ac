#pragma once

#include <cstdint>

namespace vandrell {

/// A seeded generator (SplitMix64). The standard distributions differ between libraries, so the
/// draws are derived here and one seed gives one run everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    /// From `low` up to but never `high`; `low` when the range is empty.
    int Int(int low, int high) {
        if (high <= low) return low;
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
        return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
    }
    /// From `low` to `high`, both included.
    double Real(double low, double high) {
        constexpr double kLargest = (std::uint64_t{1} << 53) - 1;
        return low + (high - low) * (static_cast<double>(Next() >> 11) / kLargest);
    }
    float Float(float low, float high) { return static_cast<float>(Real(low, high)); }

private:
    std::uint64_t Next() {
        std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace vandrell
