#pragma once

#include "platform/scene/world.h"
#include "scenes/ui/builders.h"

namespace vandrell {

class RoomJoiner;

/// The matchmaking screen and the chase.
void AddOnlineScenes(SceneCatalog& scenes);

void BuildMatchmaking(World& world);
void BuildOnlineChase(World& world);

/// One line of a lobby's list, hidden, over the empty place that it fills.
RoomJoiner& AddRoomEntry(Object& list, const Layout& layout);

}  // namespace vandrell
