#pragma once
// Scene kit: the counters customers queue at, the customer figure every restaurant copies, and the juice bar's
// customer manager with its spawn point, lobby queue, way out, standing area and drink lines.
#include <string>
#include <vector>

#include "actors/base_customer.h"
#include "engine/render/draw.h"
#include "engine/scene/world.h"
#include "floor/item_type.h"
#include "scenes/kit/kit.h"

namespace ps {

class ItemSink;
class ItemSource;
class LineManager;
class ObjectPooler;
class TutorialCustomerManager;

namespace kit {

struct CounterDef {
  ItemType item = ItemType::Juice1;
  Spot at;               // the counter's middle on the floor; its line runs out along the spot's -z
  int32_t capacity = 8;  // items on the counter top
  int32_t linePlaces = 5;
  float lineGap = 0.6f;  // from the counter's front to the head of the line, metres
};

// A serving counter: the player drops into its sink from behind (the spot's +z side); the sink forwards into a
// source only bots and customers take from, which is the parent of the queue in front.
struct CounterParts {
  GameObject& root;
  ItemSink& sink;
  ItemSource& source;
  LineManager& line;
};
CounterParts Counter(World& world, const CounterDef& def);

// The customer of every restaurant: a figure dressed at random for each copy, its animator, a walking agent, a
// manual-only stacker carried in front of the chest, the carry animation, a money emitter, and the right hand's
// grip. The build adds the restaurant's customer component; a customer who eats is given the figures' shared fat
// chest to put on its body once it has eaten.
struct CustomerParts {
  BaseCustomer& customer;
  Transform& rightHand;
  Mesh fatBody;
};
CustomerParts BuildCustomer(GameObject& object, BaseCustomer& customer);
template <class CustomerT>
Template CustomerTemplate(std::string name = "Customer") {
  return Template{std::move(name), [](GameObject& object) {
                    CustomerT& customer = object.AddComponent<CustomerT>();
                    CustomerParts parts = BuildCustomer(object, customer);
                    if constexpr (requires { customer.rightHand; }) customer.rightHand = parts.rightHand;
                    if constexpr (requires { customer.fatMesh; }) customer.fatMesh = parts.fatBody;
                  }};
}

struct TutorialCustomersDef {
  Vec3 spawn;    // outside, where customers appear
  Spot lobby;    // head of the lobby queue; the queue runs out along the spot's +z
  Vec3 leave;    // outside, where customers walk away to
  Vec3 topLeft;  // opposite corners of the standing area on the floor
  Vec3 bottomRight;
  std::vector<LineManager*> drinkLines;
  ObjectPooler* moneyPool = nullptr;
  int32_t lobbyPlaces = 5;
  int32_t initialCustomers = 0;
  // How far from a customer its bill lands, metres: keep the standing area at least the larger one from the
  // walls, so that no money lands behind them.
  float paymentRadiusMin = 1.5f;
  float paymentRadiusMax = 2.5f;
};
TutorialCustomerManager& TutorialCustomers(World& world, const TutorialCustomersDef& def);

}  // namespace kit
}  // namespace ps
