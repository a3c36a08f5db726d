#pragma once
// Decorations and staged set pieces: the swing doors every restaurant has in its doorways, potted plants, and
// the pieces a
// scene may stage for a moment (a rain cloud, a money throw, a trip over a wet floor, a kitchen fire).
#include <cstdint>

#include "scenes/kit/kit.h"

namespace ps {

class AdsMoneyEmitter;
class AdsPlatesFalling;
class DoubleDoor;
class FireTriggerAds;
class ItemSink;
class RainCloud;

namespace kit {

// Swing doors in a doorway, their front (+z) facing into the room: the frame with its two leaves, and the
// trigger round the doorway in which the player and customers push them open.
DoubleDoor& SwingDoors(World& world, const Spot& at);

// A potted plant standing on the floor at `at`, solid to walkers.
void Plant(World& world, Vec3 at);

// A rain cloud hanging `height` metres over the spot, dripping onto the floor below.
RainCloud& DrippingCloud(World& world, const Spot& at, float height = 2.6f);

struct MoneyThrowOptions {
  int32_t value = 1;    // the amount thrown
  int32_t pieces = 20;  // the piece parameter of the throw
  float delay = 0;      // seconds after the scene's start pause
};
// Money thrown onto the floor round the spot once, shortly after the scene starts.
AdsMoneyEmitter& MoneyThrow(World& world, const Spot& at, const MoneyThrowOptions& options = {});

// A wet patch of floor with its warning sign: the player who walks in slips, falls and loses its pile, whose
// plates shatter on the floor. The floor must be tagged "Ground" (the kit's floors are).
AdsPlatesFalling& WetFloor(World& world, const Spot& at);

// A fire over the spot that flares up once `watched` holds enough items.
FireTriggerAds& KitchenFire(World& world, const Spot& at, ItemSink& watched);

}  // namespace kit
}  // namespace ps
