#pragma once

#include "platform/render/particles.h"
#include "platform/scene/object.h"

// What stands by the way to be looked at. Each builder adds looks below the object that it is
// given, whose origin is on the ground.
namespace vandrell::art {

/// A chequered gantry over both lanes. Gives its fireworks.
ParticleEmitter& BuildFinishLine(Object& line);
/// A flag on its pole. Gives the cloth, a fine mesh that is a tenth of its size on a child scaled
/// by ten, so that a wave of a hundredth of a unit shows.
MeshRenderer& BuildFlag(Object& pole);
/// A beacon on a post. Gives the head, which is to spin about y.
Object& BuildSirenPole(Object& pole);

}  // namespace vandrell::art
