/*
 * Builds the robot that gathers thrown money and the board that tells it where to look. The
 * template puts the staff bot, a kinematic body, the pick-up trigger and the carrier on one
 * object, then stacks hidden bills on the figure's rack for the carrier to show. The board is
 * placed once per scene and gets its pile and search places before they are sorted.
 */
#include "scenes/kit/money_robot.h"

#include "actors/bot_money_collector.h"
#include "actors/buffet_money_collector.h"
#include "actors/money_collector_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "floor/money_pile.h"
#include "scenes/kit/staff.h"

namespace ps::kit {
namespace {

constexpr const char* kRack = "Hips/Spine/Chest/MoneyRack";
constexpr float kPickRadius = 0.8f;  // around its feet: a piece it walks past is picked up, one by a wall too
// Height of the trigger's centre. The sphere spans from -0.5 to 1.1, and at floor level it still
// reaches about 0.74 out from the robot.
constexpr float kPickCentre = 0.3f;
constexpr float kBillScale = 0.6f;
constexpr float kTrayTop = 0.02f;  // the rack's tray, above the rack's point

}  // namespace

Template MoneyRobotTemplate(std::string name, const MoneyRobotLook& look) {
  // The look is captured by value, since the template may be used after the caller's own is gone.
  return Template{std::move(name), [look](GameObject& object) {
                    World& world = object.world();
                    auto& bot = object.AddComponent<BuffetMoneyCollector>();
                    BuildStaffBot(object, bot, {.model = look.model, .type = StaffType::MoneyCollector});
                    // Pieces notice a trigger that moves with a body; the robot's walk moves it, never the physics.
                    auto& body = object.AddComponent<Rigidbody>();
                    body.isKinematic = true;
                    body.useGravity = false;
                    auto& pick = object.AddComponent<SphereCollider>();
                    pick.isTrigger = true;
                    pick.radius = kPickRadius;
                    pick.center = {0, kPickCentre, 0};
                    pick.SetEnabled(false);  // the one waiting behind the desk takes nothing; work switches it on
                    auto& carrier = object.AddComponent<BotMoneyCollector>();
                    carrier.collectCollider = pick;

                    // Relies on BuildStaffBot leaving the figure as a child named after its model.
                    Transform* figure = object.transform().Find(look.model);
                    Transform* rack = figure ? figure->Find(kRack) : nullptr;
                    // A figure without the rack is still a complete collector; it just has no
                    // bills to show.
                    if (!rack) return;
                    const Bounds bill = world.Get<ModelLibrary>().Get("bill").bounds;
                    const float layer = (bill.max.y - bill.min.y) * kBillScale;
                    for (int i = 0; i < look.bills; ++i) {
                      GameObject& shown = SpawnModel(world, "bill", rack);
                      // With a bill 0.1 thick a layer is 0.06, so the third bill (i = 2) lies at
                      // 0.02 + 0.12 = 0.14.
                      shown.transform().SetLocalPosition({0, kTrayTop + layer * static_cast<float>(i), 0});
                      shown.transform().SetLocalScale(Vec3{kBillScale});
                      shown.SetActive(false);
                      // Added from the bottom up, so the list's order is the stack's order.
                      carrier.moneyModels.emplace_back(shown.transform());
                    }
                  }};
}

MoneyCollectorManager& MoneyRobotBoard(World& world, const MoneyRobotBoardDef& def) {
  GameObject& root = world.CreateObject("MoneyRobotBoard");
  auto& board = root.AddComponent<MoneyCollectorManager>();
  board.moneyPile = def.pile;
  for (const Vec3& at : def.searchPlaces)
    board.moneyCheckLocations.emplace_back(Marker(world, "MoneySearch", {at, 0, &root.transform()}).transform());
  // Comes last because it needs both the pile and the full list of places.
  board.ArrangeMoneyCheckLocationsByDistance();
  return board;
}

}  // namespace ps::kit
