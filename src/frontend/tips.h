#pragma once

#include <span>
#include <string_view>

#include "core/levels.h"

namespace vandrell {

/// A set of tips, numbered from 1, and the key that holds the number of the next one to show.
struct TipFamily {
    std::string_view key;
    std::span<const std::string_view> texts;

    int Count() const { return static_cast<int>(texts.size()); }
    std::string_view Text(int number) const { return texts[number - 1]; }
    /// The stored number, or 1 when there is no such tip.
    int Stored(const Prefs& prefs) const;
};

TipFamily TipsFor(Vehicle vehicle);

}  // namespace vandrell
