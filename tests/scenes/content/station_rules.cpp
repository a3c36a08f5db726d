// What makes what, and what shows when: counters, stations and their spawners, desks and what their bots look for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/bakery_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "actors/mexican_staff_manager.h"
#include "actors/money_collector_manager.h"
#include "actors/sushi_staff_manager.h"
#include "actors/template_item_type.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money_pile.h"
#include "floor/sushi_conveyor.h"
#include "floor/thrash_bin.h"
#include "floor/worker_conveyor.h"
#include "scenes/content/floor_rules.h"

namespace ps::content {
namespace {

// The locks an object waits for: those that reveal it or anything it stands in, and the locks those wait for.
class Reveals {
 public:
  // Turns the locks' lists round, from "lock reveals object" to "object is revealed by lock". The
  // three lists count alike here, because they differ in how an object is shown and not in which
  // lock shows it. One object may stand in the lists of several locks, hence the multimap.
  explicit Reveals(const World& world) {
    for (GenericLock* lock : world.FindObjectsOfType<GenericLock>(true))
      for (const auto* list : {&lock->toEnableEarly, &lock->toEnable, &lock->toEnableWithScaleUp})
        for (const Ref<GameObject>& object : *list)
          if (object) revealers_.emplace(object.Get(), lock);
  }
  // Answers are kept in the memo, so an instance is valid only while the locks' lists and the
  // parents stay as they are; each rule builds its own. The returned reference stays good while
  // further objects are looked up, because a std::map does not move its entries.
  const std::set<const GenericLock*>& Of(const GameObject& object) {
    if (auto found = memo_.find(&object); found != memo_.end()) return found->second;
    // The empty entry also ends the recursion: if lock L stands inside the object it reveals,
    // asking for L's object climbs back to this one and finds the entry instead of calling itself
    // without end.
    memo_[&object] = {};  // a lock inside what it reveals waits for nothing more
    std::set<const GenericLock*> locks;
    // Climbs from the object itself to the root, since a child cannot show while a parent is
    // hidden. A crate revealed by lock B in a room revealed by lock A waits for {A, B}, and if B
    // itself waits for lock C, for {A, B, C}.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      const auto [first, last] = revealers_.equal_range(&t->gameObject());
      for (auto it = first; it != last; ++it) {
        locks.insert(it->second);
        const std::set<const GenericLock*>& outer = Of(it->second->gameObject());
        locks.insert(outer.begin(), outer.end());
      }
    }
    return memo_[&object] = std::move(locks);
  }
  // Whether `early` shows whenever `late` does, whatever order the player buys in.
  bool NoLater(const GameObject& early, const GameObject& late) {
    // True when the locks of `early` are a subset of those of `late`. With {A} against {A, B} it
    // holds; with {A, B} against {A} it does not, as the player may open A and leave B. An object
    // that waits for no lock is never later than another.
    const std::set<const GenericLock*>& a = Of(early);
    const std::set<const GenericLock*>& b = Of(late);
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
  }

 private:
  std::multimap<const GameObject*, GenericLock*> revealers_;
  std::map<const GameObject*, std::set<const GenericLock*>> memo_;
};

// The first spawner of each kind on a board's list, as the board answers.
std::map<ItemType, const ConveyorSource*> FirstSpawners(World& world, const std::vector<Ref<ConveyorSource>>& list) {
  std::map<ItemType, const ConveyorSource*> first;
  // try_emplace keeps the entry already there, so a second spawner of the same kind on the list is
  // ignored, whatever lock it waits for.
  for (const Ref<ConveyorSource>& spawner : list)
    if (spawner) first.try_emplace(TemplateItemType(world, spawner->itemTemplate), spawner.Get());
  return first;
}

// What the bots of each kind look for on their boards: every single place, and at least one of each list.
struct Wanted {
  // Each of these has to show no later than the desk.
  std::vector<const GameObject*> each;
  // Each inner list needs one member that shows no later than the desk. An empty inner list
  // therefore fails, while having no inner list asks for nothing.
  std::vector<std::vector<const GameObject*>> oneOf;
};

template <class T>
std::vector<const GameObject*> ObjectsOf(const std::vector<Ref<T>>& list) {
  std::vector<const GameObject*> objects;
  // Unset entries are dropped, so a list made up of them becomes empty and counts as having no
  // place at all.
  for (const Ref<T>& entry : list)
    if (entry) objects.push_back(&entry->gameObject());
  return objects;
}

// The bot's board is looked at first, and the boards with needs of their own return from there.
// Only Board::ByStaffType goes on to the second switch, where the staff type decides. A missing
// manager leaves the result empty, which EveryDeskShowsAfterWhatItsBotsLookFor reports.
Wanted WantedBy(const Employee& bot) {
  Wanted w;
  const auto single = [&](const auto& ref) {
    if (ref) w.each.push_back(&ref->gameObject());
  };
  const CommonStaffManager* board = CommonStaffManager::Instance();
  const BakeryStaffManager* bakery = BakeryStaffManager::Instance();
  switch (bot.board) {
    case Board::ByStaffType:
      break;
    case Board::BakeryCoffee:  // cups from the shared board, coffee from the bakery's
      if (!board || !bakery) return w;
      single(board->plateFillerCheckPoint);
      single(bakery->coffeeSink);
      w.oneOf = {ObjectsOf(board->cleanPlateSources), ObjectsOf(board->cleanPlateSink),
                 ObjectsOf(bakery->coffeeSources)};
      return w;
    case Board::BakeryIcecream:  // cones from the first cone crate of the shared board, the rest from the bakery's
      if (!board || !bakery) return w;
      single(bakery->icecreamServerCheckpoint);
      single(bakery->icecreamSink);
      for (const Ref<ConveyorSource>& crate : board->incredientsSources)
        if (crate && TemplateItemType(crate->world(), crate->itemTemplate) == ItemType::IcecreamCone) {
          single(crate);
          // Only the first cone crate matters, so the search stops here. A later one that shows
          // earlier would not help these bots.
          break;
        }
      w.oneOf = {ObjectsOf(bakery->icecreamCookers)};
      return w;
    case Board::MexicanBar:  // the sauce cooker, its crates, counter and bin from its own board, the bar tables
      // The two halves are gathered independently, so the result stays empty only if neither the
      // sauce board nor the bar's board gives anything.
      if (const MexicanStaffManager* sauce = MexicanStaffManager::Instance()) {
        single(sauce->baklavaCooker);
        single(sauce->baklavaSink);
        single(sauce->thrashBin);
        // All of these crates go into the list of single places, because the cooker needs each of
        // its ingredients and not just one of them.
        for (const Ref<ConveyorSource>& crate : sauce->incredientsSources) single(crate);
      }
      if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
        single(bar->drinkServerCheckPoint);
        w.oneOf = {ObjectsOf(bar->drinkTableSources)};
      }
      return w;
  }
  switch (bot.type) {
    case StaffType::PlatesFiller:
      if (!board) break;
      single(board->plateFillerCheckPoint);
      w.oneOf = {ObjectsOf(board->cleanPlateSources), ObjectsOf(board->cleanPlateSink)};
      break;
    case StaffType::TableCleaner:
      if (!board) break;
      single(board->tableCleanerCheckPoint);
      w.oneOf = {ObjectsOf(board->dirtyPlatesSinks)};
      break;
    case StaffType::CookerFiller:
      if (!board) break;
      single(board->cookerFillerCheckPoint);
      w.oneOf = {ObjectsOf(board->allCookers)};
      break;
    case StaffType::BuffetFiller:
      // The food board wins when a scene has both. The belts are asked only when there is no food
      // board.
      if (const FoodFillerStaffManager* food = FoodFillerStaffManager::Instance()) {
        single(food->buffetFillerCheckPoint);
        w.oneOf = {ObjectsOf(food->foodSinks)};
      } else if (const SushiStaffManager* belts = SushiStaffManager::Instance()) {
        single(belts->buffetFillerCheckPoint);
        w.oneOf = {ObjectsOf(belts->sushiConveyors)};
      }
      break;
    case StaffType::DrinkFiller:
      if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
        single(bar->drinkServerCheckPoint);
        single(bar->cleanCupSink);
        single(bar->drinkCupSource);
        single(bar->drinkCupSink);
        w.oneOf = {ObjectsOf(bar->drinkTableSources)};
      }
      break;
    case StaffType::MoneyCollector:
      if (const MoneyCollectorManager* robots = MoneyCollectorManager::Instance()) {
        single(robots->moneyPile);
        w.oneOf = {ObjectsOf(robots->moneyCheckLocations)};
      }
      break;
  }
  return w;
}

}  // namespace

// A sink is taken for a counter when it has a target source, and sinks without one are passed
// over. The first loop looks at each object in the scene, since the combination it forbids is a
// fault wherever it stands.
void CountersAreASinkForwardingIntoTheSourceOfTheirLine(const Stage& stage) {
  for (const std::unique_ptr<GameObject>& object : stage.world.objects())
    if (object && object->GetComponent<ItemSource>() && object->GetComponent<ItemSink>())
      ADD_FAILURE() << stage.Fail(PathOf(*object), "is both a source and a sink, and is never treated as a sink");
  const std::vector<LineManager*> lines = stage.All<LineManager>();
  for (ItemSink* sink : stage.All<ItemSink>()) {
    const ItemSource* source = sink->targetSource.Get();
    if (!source) continue;
    EXPECT_TRUE(source->onlyForBots) << stage.Fail(PathOf(*source), "a counter's source is only for bots");
    // Both links are needed: the line is a direct child of the source, and its target is that same
    // source's object. A line placed deeper in the hierarchy, or aimed at another counter, does
    // not count.
    const bool parentsLine = std::any_of(lines.begin(), lines.end(), [&](const LineManager* line) {
      return line->transform().parent() == &source->transform() && line->targetObject.Get() == &source->gameObject();
    });
    EXPECT_TRUE(parentsLine) << stage.Fail(PathOf(*source), "a counter's source is the parent of its line");
  }
}

// Fills `makers` with what makes each product, spawners first and stations after, while checking
// that each station's inputs show in time. The second half then uses the finished map for
// duplicates and counters, so it has to come after both loops. The test runs this at the start
// only, while the locks are still to be opened.
void EachProductHasOneStationRevealedWithItsSpawnersAndCounters(const Stage& stage) {
  Reveals reveals(stage.world);
  std::map<ItemType, std::vector<const Component*>> makers;
  for (ConveyorSource* spawner : stage.All<ConveyorSource>())
    makers[TemplateItemType(stage.world, spawner->itemTemplate)].push_back(spawner);
  const CommonStaffManager* board = CommonStaffManager::Instance();
  const MexicanStaffManager* sauceBoard = MexicanStaffManager::Instance();
  const FarmStaffManager* farms = FarmStaffManager::Instance();
  // Without a board the list is empty, so each input looked up in it is reported as having no
  // spawner, and no pointer to the board is followed.
  const std::map<ItemType, const ConveyorSource*> shared =
      FirstSpawners(stage.world, board ? board->incredientsSources : std::vector<Ref<ConveyorSource>>{});
  const std::map<ItemType, const ConveyorSource*> sauce =
      FirstSpawners(stage.world, sauceBoard ? sauceBoard->incredientsSources : std::vector<Ref<ConveyorSource>>{});
  const bool cooksPickCrops =
      std::any_of(stage.staff.begin(), stage.staff.end(), [](const Employee& e) { return e.usesFarms; });
  // The sources below the fields the farm board lists for a kind, found as the board finds them.
  const auto fieldsOf = [&](ItemType kind) {
    // A kind may have several rows on the farm board, and the sources of all of them are
    // collected. The result is empty if there is no farm board or no row of the kind.
    std::vector<const ItemSource*> fields;
    if (farms)
      for (const FarmStaffManagerData& row : farms->farmStaffManagerData)
        if (row.itemType == kind && row.farmRoots)
          for (ItemSource* s : row.farmRoots->gameObject().GetComponentsInChildren<ItemSource>(true))
            fields.push_back(s);
    return fields;
  };
  for (WorkerConveyor* line : stage.All<WorkerConveyor>()) {
    makers[TemplateItemType(stage.world, line->newItem)].push_back(line);
    const bool sauceCooker = sauceBoard && sauceBoard->baklavaCooker.Get() == line;
    // The sauce cooker keeps to its own crates even in a scene where the cooks pick crops.
    const bool fromFields = !sauceCooker && cooksPickCrops;
    const std::map<ItemType, const ConveyorSource*>& crates = sauceCooker ? sauce : shared;
    const char* boardName = sauceCooker ? "the bar's board" : "the shared board";
    for (const WorkerSinkSetup& row : line->sinkSetups) {
      // A row without a sink names no input kind, so there is nothing to look for.
      if (!row.sink) continue;
      const ItemType kind = row.sink->itemType;
      if (fromFields) {
        const std::vector<const ItemSource*> fields = fieldsOf(kind);
        if (fields.empty())
          ADD_FAILURE() << stage.Fail(PathOf(*line),
                                      std::string("no field of ") + ItemTypeName(kind) + " is on the farm board");
        else
          EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [&](const ItemSource* f) {
            // One field that shows in time is enough, whereas a crate is held to the first spawner
            // of its kind below.
            return reveals.NoLater(f->gameObject(), line->gameObject());
          })) << stage.Fail(PathOf(*line), std::string("a field of ") + ItemTypeName(kind) + " shows no later");
        // Crops replace the crates altogether: a crate of the same kind on the shared board
        // neither helps nor is checked.
        continue;
      }
      const auto spawner = crates.find(kind);
      if (spawner == crates.end())
        ADD_FAILURE() << stage.Fail(PathOf(*line),
                                    std::string("no spawner of ") + ItemTypeName(kind) + " is on " + boardName);
      else
        EXPECT_TRUE(reveals.NoLater(spawner->second->gameObject(), line->gameObject()))
            << stage.Fail(PathOf(*spawner->second), std::string("the spawner of ") + ItemTypeName(kind) +
                                                        " shows no later than " + PathOf(*line));
    }
  }
  for (const auto& [product, stations] : makers) {
    // Only the first two makers are named, however many there are. With a spawner and a station
    // for one product, the spawner is stations[0], as the spawners were entered first, and the
    // station is reported.
    if (stations.size() > 1)
      ADD_FAILURE() << stage.Fail(PathOf(*stations[1]), std::string("one station makes ") + ItemTypeName(product) +
                                                            ", and " + PathOf(*stations[0]) + " does already");
    // The counter must be there by the time its product can be made, or the goods would have
    // nowhere to go. It is compared with stations[0], the first maker entered.
    for (ItemSink* counter : stage.All<ItemSink>())
      if (counter->targetSource && counter->itemType == product)
        EXPECT_TRUE(reveals.NoLater(counter->gameObject(), stations[0]->gameObject()))
            << stage.Fail(PathOf(*counter), "a counter shows no later than the station that makes its " +
                                                std::string(ItemTypeName(product)) + ", " + PathOf(*stations[0]));
  }
  if (board)
    for (const Ref<WorkerConveyor>& line : board->allCookers)
      if (line)
        EXPECT_EQ(line->sinkSetups.size(), 2u)
            << stage.Fail(PathOf(*line), "a station on the shared board has two recipe rows");
}

// Also run only at the start: it compares what reveals the desk with what reveals each place, so
// it covers any buying order without opening a lock.
void EveryDeskShowsAfterWhatItsBotsLookFor(const Stage& stage) {
  Reveals reveals(stage.world);
  const std::vector<HiringManager*> desks = stage.All<HiringManager>();
  for (size_t i = 0; i < desks.size(); ++i) {
    const GameObject& desk = desks[i]->gameObject();
    // Desks and staff are matched by index, so stage.staff must hold one entry for each desk, in
    // the order All returns them.
    const Employee& bot = stage.staff[i];
    const Wanted wanted = WantedBy(bot);
    // Nothing wanted would let both loops below pass without a check, so it is reported as a
    // failure here.
    if (wanted.each.empty() && wanted.oneOf.empty())
      ADD_FAILURE() << stage.Fail(PathOf(desk), "hires " + bot.name + ", whose board is missing");
    for (const GameObject* place : wanted.each)
      EXPECT_TRUE(reveals.NoLater(*place, desk))
          << stage.Fail(PathOf(desk), "shows before " + PathOf(*place) + ", which its bots look for");
    // The chosen place must itself be certain to show in time. If a desk waits for {A} and two
    // tables wait for {A, B} and {A, C}, neither counts, because the player can open A alone.
    for (const std::vector<const GameObject*>& list : wanted.oneOf)
      EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const GameObject* p) { return reveals.NoLater(*p, desk); }))
          << stage.Fail(PathOf(desk), "shows before any of the " + std::to_string(list.size()) +
                                          " places of a kind its bots look for");
  }
}

}  // namespace ps::content
