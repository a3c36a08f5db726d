// Plates and cups that go round, and where goods leave the floor: bins, the delivery spot and money pools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/template_item_type.h"
#include "floor/bot_location.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/selective_item_sink.h"
#include "floor/thrash_bin.h"
#include "progression/delivery_manager.h"
#include "progression/delivery_ui.h"
#include "scenes/content/floor_rules.h"

namespace ps::content {
namespace {

// Plates and cups go round as one family each: clean, used, washed. A family whose clean kind a crate makes is
// thrown away after use instead, and never runs short.
ItemType CleanOf(ItemType type) {
  // Clean and dirty share one answer, so DirtyCup and CleanCup both give CleanCup and a family can
  // be looked up by a single key. Any is the answer for goods outside the two families, and
  // GoesRound tests for it.
  if (type == ItemType::CleanPlates || type == ItemType::DirtyPlates) return ItemType::CleanPlates;
  if (type == ItemType::CleanCup || type == ItemType::DirtyCup) return ItemType::CleanCup;
  return ItemType::Any;
}

// The clean kinds of plates or cups that a showing crate makes.
std::set<ItemType> MadeAnew(const Stage& stage) {
  std::set<ItemType> kinds;
  // Only showing crates count, so the set can differ between the two stages of a visit and has to
  // be built again for each.
  for (ConveyorSource* crate : stage.Active<ConveyorSource>())
    if (const ItemType kind = TemplateItemType(stage.world, crate->itemTemplate); CleanOf(kind) == kind)
      kinds.insert(kind);
  return kinds;
}

// With a crate making CleanCup, madeAnew holds CleanCup: DirtyCup maps to it and gives false,
// while DirtyPlates maps to CleanPlates, which is missing from the set, and gives true. Goods
// outside both families map to Any and give false.
bool GoesRound(const std::set<ItemType>& madeAnew, ItemType kind) {
  const ItemType clean = CleanOf(kind);
  return clean != ItemType::Any && !madeAnew.count(clean);
}

// The families of plates and cups that go round in the scene, by their clean kind: one whose items are in play, or
// that the tables are left with.
std::set<ItemType> FamiliesInPlay(const Stage& stage, const std::set<ItemType>& madeAnew) {
  std::set<ItemType> families;
  const auto note = [&](ItemType kind) {
    if (GoesRound(madeAnew, kind)) families.insert(CleanOf(kind));
  };
  for (Item* item : stage.Active<Item>()) note(item->itemType);
  // The template is read instead of the pile, because a table's source may be empty at this moment
  // and still be left with dishes later.
  for (ItemSource* source : stage.Active<ItemSource>())
    if (source->gameObject().GetComponent<BotLocation>()) note(TemplateItemType(stage.world, source->itemTemplate));
  return families;
}

}  // namespace

// Places are summed first, then the items in play, and the two are compared strictly. Say a
// counter's source holds 10, a plain sink 4 and a table 2: that makes 16 places, so 15 plates and
// cups pass and 16 fail, as no place would be free for the next move.
void PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(const Stage& stage) {
  const std::set<ItemType> madeAnew = MadeAnew(stage);
  std::set<ItemType> crateInReach;
  for (ConveyorSource* crate : stage.Active<ConveyorSource>())
    if (madeAnew.count(TemplateItemType(stage.world, crate->itemTemplate)) && crate->itemSource &&
        !crate->itemSource->onlyForBots)
      crateInReach.insert(TemplateItemType(stage.world, crate->itemTemplate));
  const auto circulating = [&](ItemType kind) { return GoesRound(madeAnew, kind); };
  // What enters a bin or the delivery spot leaves the round, so their sinks must not count as
  // places. They are matched by pointer against the active sinks below.
  std::set<const ItemSink*> bins;
  for (ThrashBin* bin : stage.All<ThrashBin>()) bins.insert(bin->sink.Get());
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) bins.insert(delivery->deliverySink.Get());
  std::set<const ItemSource*> fed;  // sources a counter forwards its plates into
  int64_t places = 0;
  std::set<ItemType> used;  // clean kinds that customers or a machine take
  for (ItemSink* sink : stage.Active<ItemSink>()) {
    if (bins.count(sink)) continue;
    bool takes = false;
    // A sink that takes several of the four kinds still adds its capacity once, since the loop
    // only sets a flag.
    for (ItemType kind : {ItemType::CleanPlates, ItemType::DirtyPlates, ItemType::CleanCup, ItemType::DirtyCup}) {
      if (!sink->CanReceiveItemType(kind)) continue;
      // Noted even for a family that a crate makes, so that the reach check at the end also covers
      // the crate.
      if (CleanOf(kind) == kind) used.insert(kind);
      takes |= circulating(kind);
    }
    if (!takes) continue;
    // A forwarding sink is counted through its source, once, even when two sinks feed the same
    // source. Adding the sink's own capacity as well would count one pile twice.
    if (const ItemSource* source = sink->targetSource.Get())
      fed.insert(source);
    else
      places += sink->maxCapacity;
  }
  std::set<const ItemSource*> outputs;  // station outputs of clean plates and cups
  for (ConveyorTransformer* station : stage.Active<ConveyorTransformer>())
    if (station->source && circulating(TemplateItemType(stage.world, station->newItem)))
      outputs.insert(station->source.Get());
  for (ItemSource* source : stage.Active<ItemSource>()) {
    const bool leftOnTable = source->gameObject().GetComponent<BotLocation>() &&
                             circulating(TemplateItemType(stage.world, source->itemTemplate));
    // One condition joins the three reasons, so a source that meets more than one of them is still
    // added once.
    if (fed.count(source) || outputs.count(source) || leftOnTable) places += source->maxItems;
  }
  // The items, and those in a pile the player takes from or in a machine's input whose product the player takes.
  std::map<const Item*, bool> inReach;
  // Each circulating item starts as out of reach. The size of this map is also the item count, so
  // it must be filled before the piles are walked.
  for (Item* item : stage.Active<Item>())
    if (circulating(item->itemType)) inReach[item] = false;
  const auto reach = [&](ItemStack& pile) {
    for (const Ref<Item>& item : pile.GetItems())
      if (auto it = inReach.find(item.Get()); it != inReach.end()) it->second = true;
  };
  for (ItemSource* source : stage.Active<ItemSource>())
    if (!source->onlyForBots) reach(source->Pile());
  for (ConveyorTransformer* station : stage.Active<ConveyorTransformer>())
    if (station->sink && station->source && !station->source->onlyForBots) reach(station->sink->Pile());
  const int64_t items = static_cast<int64_t>(inReach.size());
  // A scene without plates and cups has 0 items and 0 places, and the strict comparison would fail
  // there, so it is skipped. Items with no place at all are still compared and fail.
  if (items > 0 || places > 0)
    EXPECT_LT(items, places) << stage.Fail("plates and cups", std::to_string(items) + " of them go round " +
                                                                  std::to_string(places) + " places, fewer than them");
  // For a family made by a crate, a crate the player may take from is enough. For one that goes
  // round, an item of the clean kind itself must be in reach, so a dirty one does not satisfy
  // this.
  const auto within = [&](ItemType clean) {
    if (madeAnew.count(clean)) return crateInReach.count(clean) > 0;
    return std::any_of(inReach.begin(), inReach.end(),
                       [&](const auto& e) { return e.second && e.first->itemType == clean; });
  };
  if (used.count(ItemType::CleanPlates))
    EXPECT_TRUE(within(ItemType::CleanPlates)) << stage.Fail("plates", "some are within the player's reach");
  if (used.count(ItemType::CleanCup))
    EXPECT_TRUE(within(ItemType::CleanCup)) << stage.Fail("cups", "some are within the player's reach");
}

void DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(const Stage& stage) {
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) {
    SelectiveItemSink* sink = delivery->deliverySink.Get();
    if (!sink) continue;
    // The list is taken out to imitate a moment without orders, and clear() makes it surely empty,
    // as a moved-from vector has no promised content. EXPECT_FALSE does not leave the loop, so the
    // list is put back even after a failure and later rules see the sink unchanged.
    const std::vector<ItemType> ordered = std::move(sink->whiteList);
    sink->whiteList.clear();
    for (int32_t kind = 0; kind < kItemTypeCount; ++kind)
      EXPECT_FALSE(sink->CanReceiveItemType(static_cast<ItemType>(kind))) << stage.Fail(
          PathOf(*sink), std::string("with no order it refuses ") + ItemTypeName(static_cast<ItemType>(kind)));
    sink->whiteList = ordered;
  }
  for (ObjectPooler* pool : stage.Active<ObjectPooler>()) {
    // One pooled object with Money makes the whole pool a money pool. Other pools may keep a fixed
    // size.
    const bool money = std::any_of(pool->pooledObjects().begin(), pool->pooledObjects().end(),
                                   [](const Ref<GameObject>& o) { return o && o->GetComponent<Money>(); });
    if (money) EXPECT_TRUE(pool->poolCanExpand) << stage.Fail(PathOf(*pool), "a money pool may grow");
  }
  const std::set<ItemType> madeAnew = MadeAnew(stage);
  const std::set<ItemType> inPlay = FamiliesInPlay(stage, madeAnew);
  for (ThrashBin* bin : stage.All<ThrashBin>()) {
    ItemSink* sink = bin->sink.Get();
    if (!sink) {
      ADD_FAILURE() << stage.Fail(PathOf(*bin), "a bin has a sink");
      // The sink is dereferenced for each kind below, so a bin without one is reported and
      // skipped.
      continue;
    }
    for (int32_t k = 0; k < kItemTypeCount; ++k) {
      const auto kind = static_cast<ItemType>(k);
      if (kind == ItemType::Any) continue;
      // Three cases: a kind that does not go round must be accepted, including the dirty kind of a
      // family a crate makes; one that goes round and is in play must be refused; one that would
      // go round but has nothing in play is left unchecked.
      if (!GoesRound(madeAnew, kind))
        EXPECT_TRUE(sink->CanReceiveItemType(kind))
            << stage.Fail(PathOf(*bin), std::string("a bin takes ") + ItemTypeName(kind));
      else if (inPlay.count(CleanOf(kind)))
        EXPECT_FALSE(sink->CanReceiveItemType(kind))
            << stage.Fail(PathOf(*bin), std::string("a bin refuses ") + ItemTypeName(kind) + ", which goes round");
    }
  }
}

void EveryKindTheVanOrdersHasASlot(const Stage& stage) {
  const DeliveryUI* screen = DeliveryUI::Instance();
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) {
    std::set<ItemType> kinds;
    // The set merges options of the same kind: three options for two kinds need two slots, not
    // three.
    for (const DeliveryOption& option : delivery->options) kinds.insert(option.itemType);
    const auto slots = [](const Ref<UiElement>& root) { return root ? root->childCount() : 0; };
    const int wanted = static_cast<int>(kinds.size());
    // A missing screen or root counts as zero slots, so it fails as soon as one kind can be
    // ordered and passes when there are no options.
    EXPECT_GE(screen ? slots(screen->itemsRoot) : 0, wanted)
        << stage.Fail("the delivery screen", "has a slot for each of the " + std::to_string(wanted) + " kinds ordered");
    EXPECT_GE(slots(delivery->itemsRoot), wanted)
        << stage.Fail("the order sign", "has a slot for each of the " + std::to_string(wanted) + " kinds ordered");
  }
}

}  // namespace ps::content
