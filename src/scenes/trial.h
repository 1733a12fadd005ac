#pragma once

namespace vandrell {

class World;

/// A proving ground for the platform: a body on four wheels rams a lighter one.
void BuildTrial(World& world);

}  // namespace vandrell
