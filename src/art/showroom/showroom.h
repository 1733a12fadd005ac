#pragma once

#include "platform/scene/object.h"

namespace vandrell::art {

/// What a vehicle on show stands on.
enum class Deck { Steel, Water };

inline constexpr float kDeckRadius = 3.5f;

/// A lit round deck on a city square at nightfall, to be seen from -z. The deck's top is at the
/// origin.
void BuildShowroom(Object& room, Deck deck);

}  // namespace vandrell::art
