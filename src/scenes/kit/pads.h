#pragma once
// What the player pays into or stands on: upgrade pads, paid rooms, level locks and the tip jar.
#include <functional>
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

// A room a floor plan offers on a pad: its contents stay hidden until the pad is paid off. From level 1 on the
// pad itself appears only once the player has reached the room's level, behind a level sign beside it.
struct RoomOffer {
  std::string id;  // names the room's objects and its save id ("<id>Room")
  int32_t level;
  float price;  // relative to the price modifier
  Vec3 pad;
  Transform* parent = nullptr;       // of the room's object
  Transform* offerParent = nullptr;  // of the pad: inside another room, it shows once that room is bought
};

// Offers `room` on the pad of `offer`; the fences at `fences` stand until it is bought.
LockedRoom& OfferRoom(World& world, const RoomOffer& offer, GameObject& room, const std::vector<Vec3>& fences = {});

// A new room object under the offer's parent, filled by `build`, offered on its pad.
LockedRoom& Room(World& world, const RoomOffer& offer, const std::function<void(Transform&)>& build,
                 const std::vector<Vec3>& fences = {});

// A sign that keeps `contents` hidden until the player reaches `level` (0-based; the sign shows it 1-based).
ExperienceLock& PlaceLevelLock(World& world, const Spot& at, GameObject& contents, int32_t level);

// The tip jar on its stand, with the collect pad in front and the rewarded pad that doubles a filled jar
// beside it. Its maximum grows per player level; `saveId` keeps its content.
TipJar& PlaceTipJar(World& world, const Spot& at, Reward maximum, Reward maximumPerLevel, Reward minimumForOffer,
                    const std::string& saveId);

}  // namespace kit
}  // namespace ps
