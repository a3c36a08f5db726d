#pragma once
// Delivery orders in a restaurant: the delivery spot (its floor marking, the sink the goods are dropped into
// and the order sign over it), the road the van drives along (made drivable), the van template with its horn,
// the camera shots of the first order, and the delivery screen on the HUD.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw.h"
#include "floor/item_type.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/kit.h"

namespace ps {

class DeliveryManager;
class DeliveryUI;
class GameObject;
class SelectiveItemSink;
class World;

namespace kit {

// Where the van comes from, where it parks beside the spot (facing `loadYaw` degrees) and where it leaves to;
// the kit lays a drivable strip of `width` metres under the straight lines between them.
struct DeliveryRoad {
  Vec3 spawn{0, 0, 0};
  Vec3 load{0, 0, 0};
  float loadYaw = 90;
  Vec3 exit{0, 0, 0};
  float width = 3;
};

// The road of a restaurant on the street: the van comes from beyond one end of `building` along the street's
// middle at `roadZ`, parks beside `spot` and leaves beyond the other end. `fromLowX`: it comes from the end of
// the lower x.
DeliveryRoad StreetRoad(const Area& building, float roadZ, Vec3 spot, bool fromLowX = true);

// One kind the restaurant can be asked for, orderable while `needEnabled` (its station) is active.
struct DeliveryOrderOption {
  ItemType item = ItemType::Any;
  GameObject* needEnabled = nullptr;
};

struct DeliveriesSetup {
  Spot spot;  // the spot's middle on the floor, where the goods are dropped
  DeliveryRoad road;
  std::vector<DeliveryOrderOption> options;  // in the order the screen lists them
};

struct DeliveriesParts {
  DeliveryManager* manager = nullptr;
  DeliveryUI* screen = nullptr;
  SelectiveItemSink* sink = nullptr;
  GameObject* spotModel = nullptr;
};

// Build it after the HUD and the stations it names, in the same batch.
DeliveriesParts Deliveries(World& world, GameObject& hud, const DeliveriesSetup& setup);

// A round badge in the colour of the kind's model: the icon of a kind on the order sign and the screen.
Texture ItemIcon(World& world, ItemType type);

}  // namespace kit
}  // namespace ps
