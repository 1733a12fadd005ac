#pragma once

#include "platform/scene/world.h"

namespace vandrell::gl {

/// A scene with one of each thing that takes a shader of its own.
Scene Rehearsal();

}  // namespace vandrell::gl
