#pragma once
// The developer menu of the settings (its panel is part of the settings menu's screen), and the order in which
// its "complete restaurant" button opens the scene's locks.
#include <vector>

#include "engine/core/ref.h"

namespace ps {

class DebugUI;
class GameObject;
class GenericLock;
class World;

namespace kit {

DebugUI& DeveloperMenu(GameObject& hud);

// Every lock of the scene in the order a player meets them: by the level from which each can be seen (a level
// sign's own; a lock inside what another lock hides, no earlier than that one), a hiding lock before those it
// hides, and otherwise as the floor plan placed them.
std::vector<Ref<GenericLock>> LocksInFinishingOrder(const World& world);

}  // namespace kit
}  // namespace ps
