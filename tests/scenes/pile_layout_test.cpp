// How piles sit on the kit's furniture: dishes on a counter and ingredients on a cooking line's trays stay on the
// top in short stacks, and both of a line's trays are reached from in front of it.
#include "scenes/kit/pile_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money_scene.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/items.h"
#include "scenes/kit/staff.h"

namespace ps {
namespace {

constexpr Vec3 kCounterAt{3, 0, 2};
constexpr float kCounterHalfWidth = 1.05f, kCounterHalfDepth = 0.41f;  // the counter model's top
constexpr float kCounterTop = 0.95f;

Item& Drop(World& world, ItemSink& sink, ItemType type) {
  GameObject& object =
      world.Instantiate(kit::ItemTemplate(type), sink.transform().position() + Vec3{0, 1.5f, -1}, Quat{1, 0, 0, 0});
  Item& item = *object.GetComponent<Item>();
  sink.AddItem(/*isBot=*/false, item, false);
  return item;
}

// The highest point of the pile's items above `base`.
float PileHeight(const std::vector<Ref<Item>>& items, float base) {
  float top = base;
  for (const Ref<Item>& item : items) top = std::max(top, item->transform().position().y + item->size.y);
  return top - base;
}

TEST(PileLayoutTest, ACounterFullOfDishesKeepsThemOnItsTopInShortStacks) {
  const struct {
    ItemType dish;
    int count;
    float tallest;  // metres above the top
  } cases[] = {{ItemType::Pizza, 8, 0.5f},
               {ItemType::Hamburger, 8, 0.8f},
               {ItemType::BeerCup, 8, 0.6f},
               {ItemType::CleanPlates, 12, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ItemTypeName(c.dish));
    MoneyScene scene;
    std::optional<kit::CounterParts> counter;
    scene.Open(0, [&](World& w) {
      counter.emplace(kit::Counter(w, {.item = c.dish, .at = {kCounterAt}, .capacity = c.count}));
    });
    for (int i = 0; i < c.count; ++i) Drop(*scene.world, counter->sink, c.dish);
    scene.Seconds(2);
    const std::vector<Ref<Item>>& items = counter->source.Pile().GetItems();
    ASSERT_EQ(static_cast<int>(items.size()), c.count);
    for (const Ref<Item>& item : items) {
      const Vec3 p = item->transform().position() - kCounterAt;
      EXPECT_LE(std::abs(p.x), kCounterHalfWidth) << "a dish beside the counter, at x " << p.x;
      EXPECT_LE(std::abs(p.z), kCounterHalfDepth) << "a dish off the counter's front or back, at z " << p.z;
      EXPECT_GE(p.y, kCounterTop - 0.02f) << "a dish sunk into the counter";
    }
    EXPECT_LT(PileHeight(items, kCounterTop), c.tallest);
    // No two dishes in one place: each has a spot of its own.
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j)
        EXPECT_GT(glm::length(items[i]->transform().position() - items[j]->transform().position()), 0.05f);
  }
}

TEST(PileLayoutTest, ACookingLinesTraysHoldShortStacksAndAreBothReachedFromTheFront) {
  MoneyScene scene;
  std::optional<kit::CookingLine> line;
  scene.Open(0, [&](World& w) {
    line.emplace(kit::PlaceCookingLine(w, {{6, 0, 3}, 180}, {{ItemType::Tomato, 1}, {ItemType::Cheese, 1}},
                                       ItemType::Pizza, kit::CookingLineStats("line", 2)));
  });
  ASSERT_EQ(line->inputs.size(), 2u);
  // A carrier pressed against the line's front, before the tray: half a metre nearer than where staff stand, and
  // nearer again by the room their spot leaves for a walk's offset on a line facing -z.
  Transform& root = *line->staffSpot.parent();
  const float front = line->staffSpot.localPosition().z - 0.5f - (2 * kit::kStaffRadius - kit::kStaffStopping);
  for (ItemSink* tray : line->inputs) {
    SCOPED_TRACE(ItemTypeName(tray->itemType));
    const auto* trigger = tray->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    const Vec3 carrier = root.TransformPoint({tray->transform().localPosition().x, 0.5f, front});
    const Vec3 local = tray->transform().InverseTransformPoint(carrier) - trigger->center;
    EXPECT_LE(std::abs(local.x), trigger->size.x / 2) << "the tray is out of reach from the front";
    EXPECT_LE(std::abs(local.z), trigger->size.z / 2) << "the tray is out of reach from the front";
  }
  // A full tray of tomatoes stays below a carrier's head, on the tray.
  ItemSink& tomatoes = *line->inputs[0];
  const int room = tomatoes.CanReceiveAmount();
  ASSERT_GT(room, 4);
  for (int i = 0; i < room; ++i) Drop(*scene.world, tomatoes, ItemType::Tomato);
  scene.Seconds(2);
  const float trayTop = tomatoes.transform().position().y;
  EXPECT_LT(PileHeight(tomatoes.Pile().GetItems(), trayTop), 1.1f);
  for (const Ref<Item>& item : tomatoes.Pile().GetItems())
    EXPECT_LT(glm::length(Vec2{item->transform().position().x - tomatoes.transform().position().x,
                               item->transform().position().z - tomatoes.transform().position().z}),
              0.6f)
        << "a tomato off its tray";
}

TEST(PileLayoutTest, SlotsFillTheMiddleFirstThenTheRowsThenLayerOnLayer) {
  const Vec2 top{2.0f, 0.5f};
  const Vec3 size{0.6f, 0.3f, 0.4f};  // three across, one row
  EXPECT_EQ(kit::PileLayout::Slot(top, size, 0), Vec3(0, 0, 0));
  EXPECT_GT(kit::PileLayout::Slot(top, size, 1).x, 0.5f);
  EXPECT_LT(kit::PileLayout::Slot(top, size, 2).x, -0.5f);
  EXPECT_EQ(kit::PileLayout::Slot(top, size, 3), Vec3(0, 0.3f, 0)) << "the fourth starts the second layer";
  // An item wider than the top still gets one place a layer rather than none.
  EXPECT_EQ(kit::PileLayout::Slot({0.3f, 0.3f}, {0.9f, 0.1f, 0.9f}, 2), Vec3(0, 0.2f, 0));
}

}  // namespace
}  // namespace ps
