// The sushi bar's customers and their manager: how long a bill is eaten, and which announced spots become
// seats (only those at a belt) or tea tables, with the arrival rate and the free seats they give.
#include <gtest/gtest.h>

#include "floor/bot_location.h"
#include "floor/sushi_conveyor.h"
#include "restaurants/sushi/sushi_customer.h"
#include "restaurants/sushi/sushi_customer_manager.h"
#include "support/floor_world.h"

namespace ps {
namespace {

TEST(SushiCustomerMeal, ABillOfTenTruncatedRewardModifiersIsEatenLonger) {
  const struct {
    int64_t bill;
    double modifier;
    float seconds;
  } cases[] = {{30, 4.7, 2.5f}, {40, 4.7, 4.0f}, {400, 4.7, 4.0f}, {30, 0.8, 2.5f}, {-5, 4.7, 2.5f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SushiCustomer::EatSeconds(c.bill, c.modifier), c.seconds) << c.bill << " at " << c.modifier;
}

TEST(SushiCustomerManagerSeats, OnlySpotsAtABeltAreSeatsAndBarTablesAreTeaTables) {
  FloorWorld f;
  f.world.BeginBatch();
  auto& manager = f.world.CreateObject("customers").AddComponent<SushiCustomerManager>();
  GameObject& belt = f.world.CreateObject("belt");
  belt.AddComponent<SushiConveyor>();
  const auto spot = [&](BotLocationType type, Transform* parent) -> BotLocation& {
    auto& seat = f.world.CreateObject("spot", parent).AddComponent<BotLocation>();
    seat.type = type;
    return seat;
  };
  BotLocation& a = spot(BotLocationType::Table, &belt.transform());
  BotLocation& b = spot(BotLocationType::Table, &belt.transform());
  spot(BotLocationType::Table, nullptr);  // a table away from any belt
  BotLocation& tea = spot(BotLocationType::BarTable, nullptr);
  f.world.EndBatch();
  f.Run(1);
  ASSERT_EQ(manager.tables.size(), 2u);
  EXPECT_TRUE(manager.tables[0].belt.Is(belt.GetComponent<SushiConveyor>()));
  EXPECT_EQ(manager.teaTables.size(), 1u);
  EXPECT_FLOAT_EQ(manager.GetTargetCustomersPerMinute(), 8);
  a.Reserve();
  EXPECT_EQ(manager.GetSpaceInRestaurant(), 1);
  EXPECT_TRUE(manager.CanTakeCustomer());
  EXPECT_TRUE(manager.GetFreeTable().seat.Is(&b));
  b.Reserve();
  EXPECT_FALSE(manager.CanTakeCustomer());
  EXPECT_FALSE(manager.GetFreeTable().seat);
  // Reserved seats still ask for customers; only a seat that goes away does not.
  EXPECT_FLOAT_EQ(manager.GetTargetCustomersPerMinute(), 8);
  EXPECT_EQ(manager.GetFreeTeaTable(), &tea);
  a.gameObject().SetActive(false);
  tea.gameObject().SetActive(false);
  EXPECT_EQ(manager.tables.size(), 1u);
  EXPECT_EQ(manager.GetFreeTeaTableAmount(), 0);
  EXPECT_EQ(manager.GetFortuneLineManager(), nullptr);
}

}  // namespace
}  // namespace ps
