#pragma once
// What the player pays into or stands on: upgrade pads, paid rooms, level locks and the tip jar.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/price.h"
#include "scenes/kit/kit.h"

namespace ps {

class ExperienceLock;
class LockedRoom;
class TipJar;
class Upgrader;

namespace kit {

// The upgrade pad of one or more stations that share a level table: a rounded, outlined floor tile with
// `iconModel` standing on it as the picture of what it buys, the price in front and a fill that grows as it is
// paid. The stations punch and sparkle when their level rises.
Upgrader& PlaceUpgradePad(World& world, const Spot& at, const std::vector<GameObject*>& stations,
                          const std::string& iconModel);

// A paid room: `contents` (built by the plan, typically a child object holding the room) stays hidden until
// the pad at `at` is paid off; the fences at `fences` stand until then. `saveId` keeps the remaining price
// and must be unique in the whole game.
LockedRoom& PlaceLockedRoom(World& world, const Spot& at, GameObject& contents, const std::vector<Spot>& fences,
                            Price price, const std::string& saveId, const std::string& eventId);

// A sign that keeps `contents` hidden until the player reaches `level` (0-based; the sign shows it 1-based).
ExperienceLock& PlaceLevelLock(World& world, const Spot& at, GameObject& contents, int32_t level);

// The tip jar on its stand, with the collect pad in front and the rewarded pad that doubles a filled jar
// beside it. Its maximum grows per player level; `saveId` keeps its content.
TipJar& PlaceTipJar(World& world, const Spot& at, Reward maximum, Reward maximumPerLevel, Reward minimumForOffer,
                    const std::string& saveId);

}  // namespace kit
}  // namespace ps
