/*
 * Builds what customers queue at and the customers themselves: a counter whose sink feeds a source
 * with a line in front, a walking figure, and the juice bar's manager. Counters come first,
 * because their lines reach the manager through the definition's drinkLines. The manager gets a
 * template instead of finished customers: each copy runs BuildCustomer, which adds the parts and
 * then stores references to them in the customer component.
 */
#include "scenes/kit/customers.h"

#include "actors/line_manager.h"
#include "actors/standing_footprint.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/render/character_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/layers.h"
#include "floor/carry_animation_controller.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money_emitter.h"
#include "floor/object_pooler.h"
#include "floor/stacker.h"
#include "restaurants/tutorial/tutorial_customer_manager.h"
#include "scenes/kit/pile_layout.h"

namespace ps::kit {
namespace {

// The counter model: 2.1 wide, 0.82 deep, its top at 0.95.
constexpr Vec3 kCounterSize{2.1f, 1.0f, 0.82f};
// Five centimetres below the top of the collision block, which is 1.0 high; the pile starts at
// this height.
constexpr float kCounterTop = 0.95f;
constexpr Vec2 kCounterTopArea{1.9f, 0.7f};  // what the dishes on the counter are laid out over
// The counter's back is at 0.41 and the drop area is 1.0 deep, so the area spans 0.45 to 1.45 from
// the middle: just clear of the block. A deeper drop area needs a larger value here.
constexpr float kServeSide = 0.95f;          // the player's spot behind the counter, from its middle
constexpr Vec3 kDropArea{1.8f, 1.2f, 1.0f};  // where the player stands to drop, behind the counter

constexpr float kCustomerSpeed = 2.4f;  // m/s, an unhurried walk
constexpr float kCustomerRadius = 0.35f;
constexpr float kCustomerHeight = 1.9f;
// Where a cup sits in the right hand, in the wrist's frame: while the drinking motion holds the hand at the mouth,
// the cup stands in front of the chin with its straw at the lips, tipped 15 degrees towards them.
constexpr Vec3 kGripPosition{0.1188f, 0.4109f, -0.1532f};
// Rounded to four places, so its length is only nearly 1; it is normalised where it is applied.
const Quat kGripRotation{0.0867f, 0.8899f, -0.0825f, 0.4402f};
constexpr Vec3 kPaymentStart{0, 1.1f, 0};

}  // namespace

CounterParts Counter(World& world, const CounterDef& def) {
  GameObject& root = Empty(world, "Counter", def.at);
  // Only the model gets the half turn; the objects below stay on the spot's own axes, with
  // customers at -z and the player at +z.
  Model(world, "counter", {.position = {0, 0, 0}, .yaw = 180, .parent = &root.transform()});
  Block(root, kCounterSize, {0, kCounterSize.y / 2, 0});

  // The source stands on the customers' side, where the head of the line is; its pile is up on the top.
  GameObject& sourceObject = Empty(
      world, "CounterSource", {.position = {0, 0, -(kCounterSize.z / 2 + def.lineGap)}, .parent = &root.transform()});
  // Cancels the source's offset: with the default lineGap the source is at z -1.01 and the pile at
  // +1.01 from it, so the pile sits over the counter's middle. Change both offsets together.
  GameObject& pile =
      Empty(world, "Pile",
            {.position = {0, kCounterTop, kCounterSize.z / 2 + def.lineGap}, .parent = &sourceObject.transform()});
  auto& source = sourceObject.AddComponent<ItemSource>();
  source.onlyForBots = true;
  // The source makes nothing by itself; its stock is what the sink forwards.
  source.spawnAutomatically = false;
  source.maxItems = def.capacity;
  source.itemStackType = ItemStackType::RandomPile;
  source.itemStackTransformType = ItemStackTransformType::BezierJump;
  source.itemStackLocation = pile.transform();
  LayOut(source, kCounterTopArea);

  // The line runs out from the source along the counter's -z.
  GameObject& lineObject =
      Empty(world, "Line", {.position = {0, 0, 0}, .yaw = 180, .parent = &sourceObject.transform()});
  // Being a child of the source, the queue moves with it when lineGap changes.
  auto& line = lineObject.AddComponent<LineManager>();
  line.maxCount = def.linePlaces;
  line.targetObject = sourceObject;

  GameObject& sinkObject = Empty(world, "CounterSink", {.position = {0, 0, kServeSide}, .parent = &root.transform()});
  auto& drop = sinkObject.AddComponent<BoxCollider>();
  drop.isTrigger = true;
  drop.size = kDropArea;
  drop.center = {0, kDropArea.y / 2, 0};
  auto& sink = sinkObject.AddComponent<ItemSink>();
  sink.itemType = def.item;
  sink.maxCapacity = def.capacity;
  sink.targetSource = source;
  // The same transform as the source's stack location, so both ends of the counter share one pile.
  sink.itemTargetLocation = pile.transform();
  return {root, sink, source, line};
}

// Expects `customer` to be on `object` already and fills its references last, once the parts
// exist, so the component can't rely on them at the moment it is added.
CustomerParts BuildCustomer(GameObject& object, BaseCustomer& customer) {
  World& world = object.world();
  object.SetLayer(Layers::Define("Customer"));
  object.SetTag("Customer");  // doors open for it
  GameObject& figure = world.CreateObject("Figure", &object.transform());
  BuildCharacter(figure, RandomCustomerLook(world.random()));
  auto& animator = figure.AddComponent<Animator>();
  animator.SetController("customer");

  // Found by the standing area's spot search; a trigger, so the player walks through customers.
  auto& body = object.AddComponent<CapsuleCollider>();
  body.isTrigger = true;
  body.radius = kCustomerRadius;
  body.height = kCustomerHeight;
  // The object's origin is at the feet, so the capsule is raised by half its height, 0.95.
  body.center = {0, kCustomerHeight / 2, 0};

  auto& agent = object.AddComponent<NavMeshAgent>();
  agent.speed = kCustomerSpeed;
  agent.radius = kCustomerRadius;
  // Agent and footprint both start off, so a fresh copy neither steers nor blocks the way until
  // one of them is enabled.
  agent.SetEnabled(false);

  auto& footprint = object.AddComponent<NavMeshObstacle>();
  footprint.shape = NavMeshObstacle::Shape::Cylinder;
  footprint.radius = kCustomerRadius;
  footprint.height = kCustomerHeight;
  footprint.center = {0, kCustomerHeight / 2, 0};
  footprint.yieldsToJammed = true;
  footprint.SetEnabled(false);
  auto& standing = object.AddComponent<StandingFootprint>();
  standing.agent = agent;
  standing.obstacle = footprint;

  auto& carry = object.AddComponent<CarryAnimationController>();
  carry.animator = animator;

  // Bones are found by path, so BuildCharacter has to run first and these names must match its
  // skeleton. A missing bone is tolerated: the stack then hangs from the customer's root.
  Transform* chest = figure.transform().Find("Hips/Spine/Chest");
  Transform* carryRoot = chest ? chest->Find("CarryRoot") : nullptr;
  auto& stacker = object.AddComponent<Stacker>();
  stacker.isBot = true;
  stacker.manualOnly = true;
  stacker.maxStackSize = 0;
  stacker.carryAnimationController = carry;
  stacker.stackRoot = carryRoot ? carryRoot : &object.transform();

  auto& emitter = object.AddComponent<MoneyEmitter>();
  emitter.moneySpawnOffset = kPaymentStart;

  Transform* hand = chest ? chest->Find("UpperArm.R/LowerArm.R/Hand.R") : nullptr;
  // Created even without a hand bone, on the customer's root in that case, because the returned
  // parts hold a reference to it.
  GameObject& grip = world.CreateObject("Grip", hand ? hand : &object.transform());
  grip.transform().SetLocalPosition(kGripPosition);
  grip.transform().SetLocalRotation(glm::normalize(kGripRotation));

  customer.animator = animator;
  customer.agent = agent;
  customer.carryAnimationController = carry;
  customer.moneyEmitter = emitter;
  customer.stacker = stacker;
  // Both renderer fields name the chest's renderer; without a chest the first keeps its default
  // and the second copies that.
  if (chest) customer.skinnedMeshRenderer = chest->gameObject().GetComponent<MeshRenderer>();
  customer.meshRenderer = customer.skinnedMeshRenderer;
  return {customer, grip.transform(), world.Get<ModelLibrary>().FatChest()};
}

TutorialCustomerManager& TutorialCustomers(World& world, const TutorialCustomersDef& def) {
  GameObject& root = world.CreateObject("Customers");
  GameObject& spawn = Marker(world, "CustomerSpawn", {.position = def.spawn});
  GameObject& leave = Marker(world, "CustomerLeave", {.position = def.leave});
  GameObject& topLeft = Empty(world, "StandingAreaTopLeft", {.position = def.topLeft});
  GameObject& bottomRight = Empty(world, "StandingAreaBottomRight", {.position = def.bottomRight});
  auto& lobby = Empty(world, "LobbyLine", def.lobby).AddComponent<LineManager>();
  lobby.maxCount = def.lobbyPlaces;

  auto& manager = root.AddComponent<TutorialCustomerManager>();
  const Template customer = CustomerTemplate<TutorialCustomer>("TutorialCustomer");
  // The inner build runs first because it adds the MoneyEmitter whose radii are set here; by
  // default a bill lands 1.5 to 2.5 metres away. Both captures are copies, since the template can
  // run after this function has returned and `def` is gone.
  manager.customerTemplate = Template{customer.name, [customer, def](GameObject& object) {
                                        customer.build(object);
                                        if (auto* emitter = object.GetComponent<MoneyEmitter>()) {
                                          emitter->randomTargetRadiusMin = def.paymentRadiusMin;
                                          emitter->randomTargetRadiusMax = def.paymentRadiusMax;
                                        }
                                      }};
  manager.spawnLocation = spawn.transform();
  manager.leaveLocation = leave.transform();
  manager.initialCustomers = def.initialCustomers;
  manager.prePopulate = false;  // the juice bar opens empty
  manager.moneyPooler = def.moneyPool;
  manager.lobbyLineManager = lobby;
  manager.topLeft = topLeft.transform();
  manager.bottomRight = bottomRight.transform();
  // The order of drinkLines is kept in foodLines. The pointers are not owned here, so the
  // counters' lines must live as long as the manager uses them.
  for (LineManager* line : def.drinkLines) manager.foodLines.emplace_back(line);
  return manager;
}

}  // namespace ps::kit
