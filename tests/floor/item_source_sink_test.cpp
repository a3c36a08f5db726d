/*
 * Checks the piles that hold items: sources that spawn or give them out, sinks that take them in,
 * and the helpers attached to both. Each test builds its objects through Make, moves items by
 * direct calls, and uses frames only where spawning, flight or a delay needs time. Items in flight
 * already take up room but are not ready until they land, and many of the counts and events below
 * turn on that difference.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/add_initial_items.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/selective_item_sink.h"
#include "floor/thrash_bin.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class SourceSinkTest : public ::testing::Test {
 protected:
  // Built in a batch, so that the fields set here are seen when it wakes.
  template <class T, class Setup>
  T& Make(const char* name, Setup setup) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.CreateObject(name);
    T& t = object.AddComponent<T>();
    // The setup also gets the object, so that it can add further components, such as a collider or
    // a filler, inside the same batch.
    setup(t, object);
    floor.world.EndBatch();
    return t;
  }
  // With the default transfer, None, an added item can be picked in the same frame; tests that
  // need a flight pass BezierJump.
  ItemSource& Source(int maxItems, bool spawn, ItemStackTransformType transfer = ItemStackTransformType::None) {
    return Make<ItemSource>("source", [&](ItemSource& s, GameObject&) {
      s.maxItems = maxItems;
      s.spawnAutomatically = spawn;
      s.itemStackTransformType = transfer;
      s.itemTemplate = floor.ItemTemplate(ItemType::Tomato);
    });
  }
  // Starts hidden, so that finding it active later proves that the sink showed it.
  GameObject& Marker() {
    GameObject& m = floor.world.CreateObject("marker");
    m.SetActive(false);
    return m;
  }
  FloorWorld floor;
};

TEST_F(SourceSinkTest, ASpawningSourceFillsItsRoomAndWaitsItsDelayBetweenTries) {
  ItemSource& source = Source(1, true);
  int spawned = 0;
  source.OnItemSpawned.Add(nullptr, [&] { ++spawned; });
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_EQ(spawned, 1);  // the first try is at once
  floor.Run(2.9);
  EXPECT_EQ(spawned, 1);  // full: the try at 2 s spawns nothing
  // Picking at about 2.9 s frees the room but triggers no spawn by itself: the source waits for
  // its next regular try.
  ASSERT_NE(source.PickUpItem(true, 0), nullptr);
  floor.Run(0.9);
  EXPECT_EQ(spawned, 1);
  floor.Run(0.2);
  EXPECT_EQ(spawned, 2);  // the try at 4 s
}

TEST_F(SourceSinkTest, ASourceCountsFlyingItemsForRoomAndItsLabel) {
  auto& label = floor.world.CreateObject("label").AddComponent<WorldLabel>();
  ItemSource& source = Make<ItemSource>("source", [&](ItemSource& s, GameObject&) {
    s.maxItems = 3;
    s.spawnAutomatically = false;
    s.itemStackTransformType = ItemStackTransformType::BezierJump;
    s.capacityText = label;
  });
  // The last argument places the item at once, so it is ready; the next call leaves it out and the
  // item flies. One is ready and two are counted, which still leaves room in a pile of three.
  source.AddItem(floor.MakeItem(ItemType::Tomato), -1, true);
  source.AddItem(floor.MakeItem(ItemType::Tomato));
  EXPECT_TRUE(source.CanReceive());
  EXPECT_EQ(source.GetReadyCount(), 1);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  EXPECT_EQ(label.text, "2/3");
}

// The first argument separates the callers: false stands for the player and reaches the tutorial
// listener, true does not. Both raise the pickup event, but only when an item was really taken.
TEST_F(SourceSinkTest, PickingByKindTakesTheHighestMatchAndTellsTheTutorialOfThePlayerOnly) {
  ItemSource& source = Source(5, false);
  int tutorial = 0, pickups = 0;
  source.AddTutorialEventListener([&] { ++tutorial; });
  source.OnItemPickup.Add(nullptr, [&](Item*) { ++pickups; });
  EXPECT_EQ(source.PickUpItem(false, 0), nullptr);  // empty: no event, no tutorial
  EXPECT_EQ(pickups + tutorial, 0);
  Item& low = floor.MakeItem(ItemType::Tomato);
  Item& high = floor.MakeItem(ItemType::Tomato);
  source.AddItem(low);
  source.AddItem(floor.MakeItem(ItemType::Cheese));
  source.AddItem(high);
  // The stack is tomato, cheese, tomato from the bottom up. The search runs from the top, so the
  // last tomato goes first and the next pick reaches past the cheese to the lower one.
  EXPECT_EQ(source.PickUpItem(false, ItemType::Tomato), &high);
  EXPECT_EQ(tutorial, 1);
  EXPECT_EQ(source.PickUpItem(true, ItemType::Tomato), &low);
  EXPECT_EQ(tutorial, 1);
  EXPECT_EQ(pickups, 2);
  EXPECT_EQ(source.PickUpItem(true, ItemType::Pizza), nullptr);
}

// The sink's room is its target's room: 3 places less 2 items leaves 1. The item goes on to the
// target within the AddItem call, so both events have come in order before any frame runs, and the
// sink's own stack stays empty.
TEST_F(SourceSinkTest, ASinkThatForwardsHasRoomWhileItsTargetDoes) {
  ItemSource& target = Source(3, false);
  target.AddItem(floor.MakeItem(ItemType::Tomato));
  target.AddItem(floor.MakeItem(ItemType::Tomato));
  GameObject& marker = Marker();
  ItemSink& sink = Make<ItemSink>("counter", [&](ItemSink& s, GameObject&) {
    s.itemType = ItemType::Tomato;
    s.targetSource = target;
    s.maxIndicator = marker;
  });
  floor.world.Frame(FloorWorld::kFrame);  // started
  std::vector<std::string> events;
  sink.OnItemIncoming.Add(nullptr, [&](Item*) { events.emplace_back("incoming"); });
  sink.OnItemAdded.Add(nullptr, [&](Item*) { events.emplace_back("added"); });
  EXPECT_EQ(sink.CanReceiveAmount(), 1);
  sink.AddItem(true, floor.MakeItem(ItemType::Tomato), false);
  EXPECT_EQ((std::vector<std::string>{"incoming", "added"}), events);
  EXPECT_EQ(sink.CanReceiveAmount(), 0);
  EXPECT_EQ(target.GetAllItemCount(), 3);
  EXPECT_EQ(sink.GetItemStack().GetAllItemCount(), 0);
  EXPECT_EQ(sink.GetReadyItemCount(), 1);
  EXPECT_TRUE(floor.Warned("ItemSink: GetReadyItemCount() checked with targetSource attached: source"));
  // The marker appears about half a second after the target fills up: hidden at 0.45 s, shown at
  // 0.55 s.
  floor.Run(0.45);
  EXPECT_FALSE(marker.activeSelf());
  floor.Run(0.1);
  EXPECT_TRUE(marker.activeSelf());
}

TEST_F(SourceSinkTest, AFullSinkShowsItsMarkerLateAndHidesItAtOnceWhenEmptied) {
  GameObject& marker = Marker();
  ItemSink& sink = Make<ItemSink>("sink", [&](ItemSink& s, GameObject&) {
    s.itemType = ItemType::Tomato;
    s.maxIndicator = marker;
  });
  floor.world.Frame(FloorWorld::kFrame);  // started
  int added = 0, removed = 0;
  sink.OnItemAdded.Add(nullptr, [&](Item*) { ++added; });
  sink.OnItemRemoved.Add(nullptr, [&](Item*) { ++removed; });
  for (int i = 0; i < 3; ++i) sink.AddItem(true, floor.MakeItem(ItemType::Tomato), true);
  // These two are sent flying, while the three above are placed at once. Together they fill the
  // default room of 5, though the added event has come only three times so far.
  for (int i = 0; i < 2; ++i) sink.AddItem(true, floor.MakeItem(ItemType::Tomato), false);
  EXPECT_EQ(sink.CanReceiveAmount(), 0);
  EXPECT_EQ(added, 3);  // the two in flight have not landed
  floor.Run(0.45);
  EXPECT_FALSE(marker.activeSelf());
  floor.Run(0.1);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(added, 5);
  // Taking an item hides the marker and raises the removed event inside the call, with no delay
  // like the one for showing it.
  ASSERT_NE(sink.GetItem(-1), nullptr);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_EQ(removed, 1);
}

// Under an inactive parent the components do not wake, so their piles must be ready for use on the
// first call. An untouched sink already reports its default room of 5, and taking from it gives
// null.
TEST_F(SourceSinkTest, PilesOfObjectsThatNeverWokeCanBeUsedAtOnce) {
  GameObject& lockedRoom = floor.world.CreateObject("locked room");
  lockedRoom.SetActive(false);
  auto& source = floor.world.CreateObject("source", &lockedRoom.transform()).AddComponent<ItemSource>();
  auto& sink = floor.world.CreateObject("sink", &lockedRoom.transform()).AddComponent<ItemSink>();
  source.maxItems = 2;
  EXPECT_TRUE(source.CanReceive());
  source.AddItem(floor.MakeItem(ItemType::Tomato), -1, true);
  EXPECT_EQ(source.GetReadyCount(), 1);
  EXPECT_EQ(sink.CanReceiveAmount(), 5);
  EXPECT_EQ(sink.GetItem(0), nullptr);
}

TEST_F(SourceSinkTest, ABinPlaysItsEffectWhenAnItemLandsInIt) {
  ItemSink& sink = Make<ItemSink>("bin", [](ItemSink& s, GameObject&) { s.itemType = ItemType::DirtyCup; });
  auto& effect = sink.gameObject().AddComponent<FeedbackPlayer>();
  // A duration of 5 s keeps the effect running well past the last check, so it cannot start and
  // finish unnoticed.
  effect.entries.push_back(FeedbackEntry{.duration = 5, .action = PunchFeedback{}});
  auto& bin = sink.gameObject().AddComponent<ThrashBin>();
  // Both links are set before the first frame, so that they are in place when the bin starts.
  bin.sink = sink;
  bin.player = effect;
  floor.world.Frame(FloorWorld::kFrame);
  sink.AddItem(true, floor.MakeItem(ItemType::DirtyCup), false);
  floor.Run(0.3);
  EXPECT_FALSE(effect.IsPlaying());  // still dropping in
  floor.Run(0.3);
  EXPECT_TRUE(effect.IsPlaying());
}

// The black list decides first, then a filled white list admits only its own types. The allow-all
// flag counts only when the white list is empty, which is why Pizza is refused in the fifth row
// although the flag is on.
TEST_F(SourceSinkTest, ASelectiveSinkWeighsItsBlackListOverItsWhiteList) {
  using Types = std::vector<ItemType>;
  struct Case {
    Types white, black;
    bool allowAll;
    ItemType type;
    bool accepted;
  };
  const Case cases[] = {
      {{}, {ItemType::Cheese}, true, ItemType::Tomato, true},
      {{}, {ItemType::Cheese}, true, ItemType::Cheese, false},
      {{}, {}, false, ItemType::Tomato, false},
      {{ItemType::Tomato}, {}, true, ItemType::Tomato, true},
      {{ItemType::Tomato}, {}, true, ItemType::Pizza, false},
      {{ItemType::Tomato}, {ItemType::Tomato}, true, ItemType::Tomato, false},
  };
  for (const Case& c : cases) {
    // A fresh sink for each row, so that no list carries over from the one before.
    SelectiveItemSink& sink = Make<SelectiveItemSink>("selective", [&](SelectiveItemSink& s, GameObject&) {
      s.whiteList = c.white;
      s.blackList = c.black;
      s.allowAllIfWhiteListEmpty = c.allowAll;
    });
    EXPECT_EQ(sink.CanReceiveItemType(c.type), c.accepted) << ItemTypeName(c.type);
  }
}

// The source would normally let items fly in, so three ready items after two frames show that the
// filler places them directly.
TEST_F(SourceSinkTest, InitialItemsArriveOneFrameAfterTheFirstEnableOnly) {
  AddInitialItems* filler = nullptr;
  ItemSource& source = Make<ItemSource>("source", [&](ItemSource& s, GameObject& o) {
    s.maxItems = 5;
    s.spawnAutomatically = false;
    s.itemStackTransformType = ItemStackTransformType::BezierJump;
    filler = &o.AddComponent<AddInitialItems>();
    filler->count = 3;
    filler->itemTemplate = floor.ItemTemplate(ItemType::CleanPlates);
  });
  EXPECT_EQ(source.GetAllItemCount(), 0);
  floor.world.Frame(FloorWorld::kFrame);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_EQ(source.GetReadyCount(), 3);  // teleported, not flown
  // Switching the object off and on must not fill it again: the count stays at 3 although there is
  // room for 2 more. AddItemsNow has no such limit and takes up that room.
  source.gameObject().SetActive(false);
  source.gameObject().SetActive(true);
  floor.Run(0.1);
  EXPECT_EQ(source.GetAllItemCount(), 3);
  filler->AddItemsNow(2);
  EXPECT_EQ(source.GetReadyCount(), 5);
}

// The object holds no item source, so the filler has nowhere to put its items and names the object
// in a warning.
TEST_F(SourceSinkTest, InitialItemsWithoutATargetWarn) {
  floor.world.CreateObject("lonely").AddComponent<AddInitialItems>().count = 2;
  floor.Run(0.1);
  EXPECT_TRUE(floor.Warned("No target item source found on lonely"));
}

// The delay is about 1.5 s, bracketed by checks at 1.45 s and 1.55 s. Enabling the object again
// turns the trigger off at once and starts the whole wait anew.
TEST_F(SourceSinkTest, TheTriggerStaysOffForTheActivateDelayAfterEveryEnable) {
  ItemSink& sink =
      Make<ItemSink>("sink", [](ItemSink&, GameObject& o) { o.AddComponent<BoxCollider>().isTrigger = true; });
  Collider& trigger = *sink.gameObject().GetComponent<Collider>();
  EXPECT_FALSE(trigger.enabled());
  floor.Run(1.45);
  EXPECT_FALSE(trigger.enabled());
  floor.Run(0.1);
  EXPECT_TRUE(trigger.enabled());
  sink.gameObject().SetActive(false);
  sink.gameObject().SetActive(true);
  EXPECT_FALSE(trigger.enabled());
  floor.Run(1.55);
  EXPECT_TRUE(trigger.enabled());
}

}  // namespace
}  // namespace ps
