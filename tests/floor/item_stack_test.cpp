/*
 * Drives an ItemStack through adding, inserting, peeking and removing, and reads the outcome from
 * item positions, the ready and incoming lists, and logged warnings. A test makes a stack over the
 * fixture's root, fills it with landed items or lets some fly in by the stack's transfer type,
 * then runs the world's clock to catch the pile in mid-move or at rest. Counts and heights are
 * often checked before the clock runs, because the stack updates them when a move starts and not
 * when it ends. The last test leaves stacks aside and looks up item values in a table.
 */
#include "floor/item_stack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "floor/item_data_manager.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// Stacks made by one test share the same root, so a loop that measures positions destroys its
// items before the next round.
class ItemStackTest : public ::testing::Test {
 protected:
  ItemStack MakeStack(ItemStackType type, ItemStackTransformType transfer) {
    return ItemStack(root, type, transfer, false);
  }
  // Landed items of height 1 put in place at once.
  std::vector<Item*> Fill(ItemStack& stack, int n, ItemType type = ItemType::Tomato) {
    // The pointers stay usable only while the floor's world keeps the objects; the vector owns
    // nothing.
    std::vector<Item*> items;
    for (int i = 0; i < n; ++i) {
      Item& item = floor.MakeItem(type);
      // Index -1 appends on top, so items[i] is the i-th item from the bottom. The final true
      // skips the stack's transfer, which lets a BezierJump stack be filled without running a
      // frame.
      stack.AddItemToStack(item, -1, true);
      items.push_back(&item);
    }
    return items;
  }
  // Height is read relative to the parent, so it equals the slot height in the pile wherever the
  // root stands.
  static float Y(const Item* item) { return item->transform().localPosition().y; }

  FloorWorld floor;
  // Must stay below floor: members are initialised in declaration order, and this one creates its
  // object in floor's world.
  Transform& root = floor.world.CreateObject("root").transform();
};

// Three items of height 1 rest at 0, 1 and 2, so the next free height is 3.
TEST_F(ItemStackTest, AVerticalPileLaysItemsByHeightAndClosesTheGapOfARemovedOne) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::Teleport);
  const std::vector<Item*> items = Fill(stack, 3);
  EXPECT_FLOAT_EQ(Y(items[0]), 0);
  EXPECT_FLOAT_EQ(Y(items[1]), 1);
  EXPECT_FLOAT_EQ(Y(items[2]), 2);
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 3);

  // The height drops from 3 to 2 with the removal itself, while the two items above still have to
  // slide down.
  EXPECT_EQ(stack.RemoveItemFromStack(0), items[0]);
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 2);

  floor.Run(0.15);
  EXPECT_GT(Y(items[1]), 0.05f);  // still moving down
  // 0.35 s after the removal the slide is over, and the items that stood at 1 and 2 rest at 0 and
  // 1.
  floor.Run(0.2);
  EXPECT_NEAR(Y(items[1]), 0, 1e-4);
  EXPECT_NEAR(Y(items[2]), 1, 1e-4);
}

// Whoever takes an item may move it elsewhere, so a leftover slide of the pile would pull it back.
TEST_F(ItemStackTest, AnItemTakenWhileThePileMovesLeavesItsMoveBehind) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::Teleport);
  const std::vector<Item*> items = Fill(stack, 3);
  stack.RemoveItemFromStack(0);
  // Short enough that the slide begun by the first removal is still running.
  floor.Run(0.1);
  auto& tweens = floor.world.Get<Tweens>();
  ASSERT_EQ(tweens.CountOf(items[1]->transform()), 1);
  EXPECT_EQ(stack.RemoveItemFromStack(0), items[1]);
  EXPECT_EQ(tweens.CountOf(items[1]->transform()), 0);
  // The top item was sliding from 2 to 1 and must now go on to 0. A count of 1 shows that the
  // second slide does not run beside the first.
  EXPECT_EQ(tweens.CountOf(items[2]->transform()), 1);
}

TEST_F(ItemStackTest, AnInsertAtTheBottomLiftsThePileAndLandsAsTheFirstItem) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
  std::vector<Item*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(&floor.MakeItem(ItemType::Tomato));
    stack.AddItemToStack(*items.back(), -1, true);
  }
  Item& cheese = floor.MakeItem(ItemType::Cheese);
  // Starts away from the root so that the item has a real distance to fly.
  cheese.transform().SetPosition({4, 0, 0});
  // Index 0 is the bottom slot. Without the third argument the item travels by the stack's
  // transfer and counts as incoming until it lands.
  stack.AddItemToStack(cheese, 0);
  EXPECT_EQ(stack.GetReadyItemCount(), 3);
  EXPECT_EQ(stack.GetAllItemCount(), 4);
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 4);  // counted from the start of the arrival
  // Longer than the jump, so the arrival and the lift of the pile have both finished.
  floor.Run(0.6);
  ASSERT_EQ(stack.GetItems().size(), 4u);
  EXPECT_TRUE(stack.GetItems()[0].Is(&cheese));
  EXPECT_NEAR(Y(&cheese), 0, 1e-4);
  // The old items moved up by the height of the new one, from 0, 1, 2 to 1, 2, 3.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(items[static_cast<size_t>(i)]), static_cast<float>(i + 1), 1e-4);
}

// Room has to include items in flight, or a pile could be promised more than it holds. Taking has
// to leave them out, since their flight still belongs to the stack.
TEST_F(ItemStackTest, RoomCountsFlyingItemsButOnlyLandedOnesCanBeFoundOrTaken) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
  Fill(stack, 1, ItemType::Tomato);
  Item& flying = floor.MakeItem(ItemType::Cheese);
  stack.AddItemToStack(flying);
  EXPECT_EQ(stack.GetReadyItemCount(), 1);
  EXPECT_EQ(stack.GetAllItemCount(), 2);
  // The second argument decides whether incoming items are searched too: false sees the landed
  // tomato alone, true also finds the flying cheese.
  EXPECT_FALSE(stack.ContainsType(ItemType::Cheese, false));
  EXPECT_TRUE(stack.ContainsType(ItemType::Cheese, true));
  EXPECT_EQ(stack.CountType(ItemType::Cheese, true), 1);
  // The flag does not reach items in flight here: the same call gives null now and the cheese once
  // it has landed.
  EXPECT_EQ(stack.RemoveItemFromStack(ItemType::Cheese, true), nullptr);
  floor.Run(0.6);
  EXPECT_EQ(stack.GetReadyItemCount(), 2);
  EXPECT_EQ(stack.RemoveItemFromStack(ItemType::Cheese, true), &flying);
}

// The rise is not a fixed clearance over the slot: with nothing below, the item peaks at 3.5 and
// lands at 0, while over five items it peaks at 6.5 and lands at 5, which is 1.5 above its slot.
TEST_F(ItemStackTest, LiftAndDropRisesAboveThePileBeforeItDrops) {
  struct Case {
    int landed;
    float expectedPeak;  // with stackLocalScale 1
  };
  for (const Case c : {Case{0, 3.5f}, Case{5, 6.5f}}) {
    ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::LiftAndDrop);
    std::vector<Item*> below;
    for (int i = 0; i < c.landed; ++i) {
      below.push_back(&floor.MakeItem(ItemType::Tomato));
      stack.AddItemToStack(*below.back(), -1, true);
    }
    Item& item = floor.MakeItem(ItemType::Cheese, 0.5f);
    stack.AddItemToStack(item);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
      // Frames are stepped singly because the peak lies between start and landing. Sampling once
      // per frame can miss the exact top, hence the tolerance of 0.01.
      floor.world.Frame(FloorWorld::kFrame);
      peak = std::max(peak, Y(&item));
    }
    EXPECT_NEAR(peak, c.expectedPeak, 0.01f) << c.landed << " below";
    EXPECT_NEAR(Y(&item), static_cast<float>(c.landed), 1e-4) << c.landed << " below";
    EXPECT_EQ(stack.GetReadyItemCount(), c.landed + 1);
    // Both cases hang their items under the same root, so the first pile is cleared away before
    // the second is built.
    for (Item* i : below) floor.world.Destroy(i->gameObject());
    floor.world.Destroy(item.gameObject());
  }
}

TEST_F(ItemStackTest, ALandingPunchesTheModelAndLeavesItsScaleAsItWas) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::LiftAndDrop);
  Item& item = floor.MakeItem(ItemType::Donut);
  Transform& model = floor.world.CreateObject("model", &item.transform()).transform();
  // A scale other than 1 shows that the punch returns to the model's own scale and does not reset
  // it to 1.
  model.SetLocalScale(Vec3{2});
  item.model = model;
  stack.AddItemToStack(item);
  floor.Run(0.52);
  ASSERT_EQ(stack.GetReadyItemCount(), 1);
  // The punch starts with the landing, so a short run after it catches the model in mid-swing; the
  // check accepts a swing in either direction.
  floor.Run(0.05);
  EXPECT_GT(std::abs(model.localScale().x - 2), 0.01f);  // swinging
  floor.Run(0.3);
  EXPECT_NEAR(model.localScale().x, 2, 1e-4);
}

TEST_F(ItemStackTest, EveryArrivalEndsParentedToTheRootAtItsSlotAndAStoppedOneStillLands) {
  // With the root off the origin, local and world positions differ: the slot (0, 1, 0) lies at (2,
  // 1, 0) in the world, so a mix-up of the two would show.
  root.SetPosition({2, 0, 0});
  for (auto transfer :
       {ItemStackTransformType::LiftAndDrop, ItemStackTransformType::Linear, ItemStackTransformType::BezierJump}) {
    for (bool stopEarly : {false, true}) {
      ItemStack stack = MakeStack(ItemStackType::VerticalStack, transfer);
      Item& below = floor.MakeItem(ItemType::Tomato);
      stack.AddItemToStack(below, -1, true);
      Item& item = floor.MakeItem(ItemType::Cheese);
      item.transform().SetPosition({-3, 0, 4});
      int landed = 0;
      // The callback has to run once per arrival, whether the flight ends by itself or is cut
      // short.
      stack.AddItemToStack(item, -1, false, [&] { ++landed; });
      floor.Run(0.1);
      // Killing the tween in mid-flight must still complete the arrival, or the item would stay in
      // the incoming list and take up room for good.
      if (stopEarly) floor.world.Get<Tweens>().Kill(item.transform());
      floor.Run(stopEarly ? 0.02 : 0.5);
      const std::string what = std::to_string(static_cast<int>(transfer)) + (stopEarly ? " stopped" : "");
      EXPECT_EQ(landed, 1) << what;
      EXPECT_EQ(stack.GetReadyItemCount(), 2) << what;
      EXPECT_TRUE(stack.GetIncomingItems().empty()) << what;
      EXPECT_EQ(item.transform().parent(), &root) << what;
      // The slot position is checked only for a flight that ran to its end, since a stopped one
      // was cut off on the way.
      if (!stopEarly) EXPECT_NEAR(glm::distance(item.transform().localPosition(), Vec3(0, 1, 0)), 0, 1e-3) << what;
      for (Item* i : {&below, &item}) floor.world.Destroy(i->gameObject());
    }
  }
}

TEST_F(ItemStackTest, TakingFromAnEmptyPileOrABadIndexNeverFails) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::Teleport);
  EXPECT_EQ(stack.RemoveItemFromStack(0), nullptr);
  EXPECT_TRUE(floor.Warned("no items to remvoe"));
  EXPECT_EQ(stack.PeekItemFromStack(-1), nullptr);
  const std::vector<Item*> items = Fill(stack, 3);
  // Dropped so that the next check can be met only by a message logged from here on.
  floor.warnings.clear();
  // Peeking is strict about an index past the end: 3 of 3 gives null and a warning, whereas -1
  // means the top item.
  EXPECT_EQ(stack.PeekItemFromStack(3), nullptr);
  EXPECT_TRUE(floor.Warned("no item to peek at 3 of 3"));
  EXPECT_EQ(stack.PeekItemFromStack(-1), items[2]);
  // Removing falls back to the top for a bad index in either direction. With three items, 7 takes
  // items[2]; then -4 takes items[1], the top of the two left and not the bottom one. One item of
  // height 1 remains.
  EXPECT_EQ(stack.RemoveItemFromStack(7), items[2]);
  EXPECT_EQ(stack.RemoveItemFromStack(-4), items[1]);
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 1);
}

// The transfer type decides whether a single removed item is shown again: Teleport switches it on,
// None leaves it off.
TEST_F(ItemStackTest, AHiddenPileSwitchesItemsOffAndBackOnWhenTheyLeave) {
  struct Case {
    ItemStackTransformType transfer;
    bool activeAfterRemove;
  };
  for (const Case c : {Case{ItemStackTransformType::Teleport, true}, Case{ItemStackTransformType::None, false}}) {
    ItemStack stack = MakeStack(ItemStackType::Hidden, c.transfer);
    Item& a = floor.MakeItem(ItemType::Tomato);
    Item& b = floor.MakeItem(ItemType::Tomato);
    stack.AddItemToStack(a);
    stack.AddItemToStack(b);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_EQ(stack.RemoveItemFromStack(-1), &b);
    EXPECT_EQ(b.gameObject().activeSelf(), c.activeAfterRemove);
    EXPECT_EQ(stack.RemoveAllItemsFromStack(), std::vector<Item*>{&a});
    EXPECT_TRUE(a.gameObject().activeSelf());  // emptying always shows them again
    EXPECT_FLOAT_EQ(stack.GetStackHeight(), 0);
  }
}

TEST_F(ItemStackTest, AJumpFollowsARootThatMovesDuringTheFlight) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
  Item& item = floor.MakeItem(ItemType::Pizza);
  item.transform().SetPosition({0, 0, 5});
  stack.AddItemToStack(item);
  for (int i = 0; i < 30; ++i) {
    // The root moves before the frame runs, so the jump has to aim at where the root is now. It
    // ends at x = 2.9, far from the 0 where the flight began.
    root.SetPosition({0.1f * static_cast<float>(i), 0, 0});
    floor.world.Frame(FloorWorld::kFrame);
  }
  const Vec3 end = item.transform().position();
  EXPECT_NEAR(end.x, root.position().x, 1e-3);
  EXPECT_NEAR(end.z, 0, 1e-3);
  EXPECT_EQ(stack.GetReadyItemCount(), 1);
}

// Three items go in, one of them still flying. Destroying that one and the bottom one must leave a
// single item with a height of 1.
TEST_F(ItemStackTest, AnItemDestroyedOnItsWayOrInThePileLeavesBothLists) {
  ItemStack stack = MakeStack(ItemStackType::VerticalStack, ItemStackTransformType::BezierJump);
  const std::vector<Item*> landed = Fill(stack, 2);
  Item& flying = floor.MakeItem(ItemType::Cheese);
  stack.AddItemToStack(flying);
  // One frame lets the flight begin, so the destruction hits an item that is truly on its way.
  floor.world.Frame(FloorWorld::kFrame);
  floor.world.Destroy(flying.gameObject());
  floor.world.Destroy(landed[0]->gameObject());
  // Runs past the time the flight would have ended, to show that no late arrival brings the
  // destroyed item back.
  floor.Run(0.6);
  EXPECT_EQ(stack.GetAllItemCount(), 1);
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 1);
  EXPECT_EQ(stack.RemoveItemFromStack(-1), landed[1]);
  EXPECT_EQ(stack.RemoveItemFromStack(-1), nullptr);
}

TEST_F(ItemStackTest, ARandomPileScattersWithinTheItemsLargestExtent) {
  ItemStack stack = MakeStack(ItemStackType::RandomPile, ItemStackTransformType::Teleport);
  // The offset is random, so one draw within the limit would prove little.
  for (int i = 0; i < 20; ++i) {
    Item& item = floor.MakeItem(ItemType::Corn);
    // The largest side is 2, along z, which makes 2 the limit for the horizontal distance from the
    // centre.
    item.size = {0.5f, 0.3f, 2};
    stack.AddItemToStack(item);
    const Vec3 p = item.transform().localPosition();
    EXPECT_LE(std::hypot(p.x, p.z), 2.0f + 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 0);
  }
  EXPECT_FLOAT_EQ(stack.GetStackHeight(), 0.3f);  // the tallest item, not a sum
}

TEST_F(ItemStackTest, AnItemIsWorthItsRowOfTheValueTableOrNothing) {
  Item& tomato = floor.MakeItem(ItemType::Tomato);
  Item& cheese = floor.MakeItem(ItemType::Cheese);
  EXPECT_EQ(tomato.value(), 0.0);  // no table at all
  // The batch holds the table back until its rows are filled in, so it starts with them.
  floor.world.BeginBatch();
  auto& table = floor.world.CreateObject("values").AddComponent<ItemDataManager>();
  // With two rows for one type the first wins: a tomato is worth 12, not 99. Both items were made
  // before the table, so the value is looked up when asked for.
  table.itemValues = {{ItemType::Tomato, Reward::Absolute(12)}, {ItemType::Tomato, Reward::Absolute(99)}};
  floor.world.EndBatch();
  EXPECT_EQ(tomato.value(), 12.0);
  EXPECT_EQ(cheese.value(), 0.0);
}

}  // namespace
}  // namespace ps
