// What every start of a restaurant does alike: the order its components start in, the reports its trackers
// hear, and the stackers its people start with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/base_customer.h"
#include "actors/common_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "actors/staff_base.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/generic_lock.h"
#include "floor/grow_source.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "floor/worker_conveyor.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/boost_manager.h"
#include "progression/delivery_manager.h"
#include "progression/tutorial_event_emitter.h"
#include "scenes/content/floor_rules.h"
#include "ui/floating_ui.h"

namespace ps::content {
namespace {

// An upper limit in the wait for customers, which ends as soon as one is found.
constexpr double kCustomerSeconds = 20;  // the first customers of a restaurant are in by then

// Components of a batch start by execution order, then in creation order.
std::pair<int, uint64_t> StartKey(const Component& c) { return {c.ExecutionOrder(), c.id()}; }

// The cast also accepts classes derived from T, so a rule written for a base class covers its
// subclasses too.
template <class T>
bool Is(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}

// One ordering rule as two tests on a component: whatever passes `earlier` must start before
// whatever passes `later`. The text in `rule` is what a failure prints.
struct StartsBefore {
  const char* rule;
  std::function<bool(const Component&)> earlier, later;
};

}  // namespace

// This rule moves the scene forward while it waits for customers, so it is called last in each
// stage, after the rules that read the scene as it stood. The bots are checked before that wait.
void StackersOfCustomersAndBotsStartManualOnly(Visit& visit, const Stage& stage) {
  for (const Employee& bot : stage.staff) {
    EXPECT_TRUE(bot.manualOnly) << stage.Fail(bot.name, "a bot's stacker starts manual only");
    if (bot.stacksByContact)
      EXPECT_FALSE(bot.whiteList.empty())
          << stage.Fail(bot.name, "a bot that stacks by walking into piles has a white list");
  }
  visit.pilot->RunUntil([&] { return !stage.world.FindObjectsOfType<BaseCustomer>().empty(); }, kCustomerSeconds);
  const std::vector<BaseCustomer*> customers = stage.Active<BaseCustomer>();
  // The wait may run out with nobody there, and the loop below would then pass without checking
  // anyone, so an empty hall is a failure of its own.
  EXPECT_FALSE(customers.empty()) << stage.Fail("customers", "come");
  for (BaseCustomer* customer : customers)
    EXPECT_TRUE(customer->stacker && customer->stacker->manualOnly)
        << stage.Fail(PathOf(*customer), "a customer's stacker is manual only");
}

// Compares two sets by kind, in both directions. With reports {A, C} and trackers {A}, C fails at
// either stage. With reports {A} and trackers {A, B}, B passes at the first start and fails once
// everything is unlocked.
void PersistingTrackersAreExactlyTheKindsEveryStartReports(const Visit& visit, const Stage& stage, bool allShown) {
  for (const MissionItem& reported : visit.startReports) {
    const bool kept = std::any_of(visit.persisting.begin(), visit.persisting.end(),
                                  [&](const MissionTracker& p) { return p.missionItem.SameKind(reported); });
    EXPECT_TRUE(kept) << stage.Fail(std::string(MissionTypeName(reported.missionType)) + " " +
                                        MissionTargetTypeName(reported.missionTargetType) + " " +
                                        ItemTypeName(reported.itemType),
                                    "is reported at the start and has a persisting tracker");
  }
  if (!allShown) return;  // at a first start, nothing is open or hired yet
  for (const MissionTracker& p : visit.persisting) {
    const bool reported = std::any_of(visit.startReports.begin(), visit.startReports.end(),
                                      [&](const MissionItem& r) { return p.missionItem.SameKind(r); });
    EXPECT_TRUE(reported) << stage.Fail(std::string("persisting tracker ") +
                                            MissionTypeName(p.missionItem.missionType) + " " +
                                            MissionTargetTypeName(p.missionItem.missionTargetType),
                                        "is for a kind every start reports");
  }
}

void TheNamedComponentsStartInTheirOrder(const Stage& stage) {
  // Gathers the components of all living objects and sorts them by StartKey, which gives the start
  // order without watching it happen. Keys (-10, 7), (-10, 9) and (0, 3) start in that sequence:
  // the id decides only between equal execution orders.
  std::vector<const Component*> components;
  for (const std::unique_ptr<GameObject>& object : stage.world.objects())
    if (object && object->IsAlive())
      for (const Component* c : object->GetComponents<Component>()) components.push_back(c);
  std::sort(components.begin(), components.end(),
            [](const Component* a, const Component* b) { return StartKey(*a) < StartKey(*b); });
  const std::vector<std::function<bool(const Component&)>> first{Is<Hub>, Is<DataHandler>, Is<GameSaver>,
                                                                 Is<GameHandler>};
  const char* firstNames[] = {"Hub", "DataHandler", "GameSaver", "GameHandler"};
  // The index is tested first, so a scene with fewer than four components fails instead of reading
  // past the end. One component that sorts ahead of the hub shifts the rest by a place, so a
  // single misplaced order can fail several of these checks at once.
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(i < components.size() && first[i](*components[i]))
        << stage.Fail(firstNames[i], "starts as number " + std::to_string(i + 1) + " of the scene");
  const auto hearsBoosts = [](const Component& c) {
    return Is<Stacker>(c) || Is<WorkerConveyor>(c) || Is<PlayerFreeBase>(c) || Is<ConveyorSource>(c) ||
           Is<GrowSource>(c) || Is<ConveyorTransformer>(c);
  };
  // A rule speaks only about components that are present: if nothing matches one of its sides, it
  // holds. Any new rule needs just another row here, as the loops below treat the rows alike.
  const std::vector<StartsBefore> rules{
      {"FloatingUI starts before what floats on it", Is<FloatingUI>,
       [](const Component& c) { return Is<FloatingUIEmitter>(c) || Is<DeliveryManager>(c); }},
      {"StaffAreaPrioritizerManager starts before the staff and their boards", Is<StaffAreaPrioritizerManager>,
       [](const Component& c) {
         return Is<StaffBase>(c) || Is<CommonStaffManager>(c) || Is<FoodFillerStaffManager>(c);
       }},
      {"ControlsUI starts before FocusHandler", Is<ControlsUI>, Is<FocusHandler>},
      {"tutorial emitters start before the locks", Is<TutorialEventEmitter>, Is<GenericLock>},
      {"BoostManager starts after everything that hears BoostChanged", hearsBoosts, Is<BoostManager>},
  };
  for (const StartsBefore& rule : rules)
    for (const Component* early : components) {
      if (!rule.earlier(*early)) continue;
      // Each matching pair is compared, and only a strictly smaller key fails, so a component that
      // passes both tests does not clash with itself. The list is sorted, so the first offender
      // found is the one that starts earliest, and the break keeps it to one failure for each
      // early component and rule.
      for (const Component* late : components)
        if (rule.later(*late) && StartKey(*late) < StartKey(*early)) {
          ADD_FAILURE() << stage.Fail(PathOf(*late) + " before " + PathOf(*early), rule.rule);
          break;
        }
    }
}

}  // namespace ps::content
