/*
 * Checks how a BotLocation announces itself through the Hub and how its pile gets a first plate.
 * The fixture records register and unregister events, and its seats hold a source that spawns
 * nothing by itself, so a plate found there comes from seeding. Simulated time moves through
 * floor.Run, and the checks fall on either side of the half-second announcement.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/item_manager.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class SeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The listeners are in place before a test builds a seat, so no announcement is missed. They
    // capture this and write to the fixture's members.
    Hub::on(HubEvent::RegisterBotLocation, HubListener(nullptr, 1, [this](const HubPayload& p) {
              registered.push_back(PayloadObject<BotLocation>(p));
            }));
    Hub::on(HubEvent::UnregisterBotLocation, HubListener(nullptr, 2, [this](const HubPayload&) { ++unregistered; }));
  }
  // A seat whose pile starts with one plate through its filler.
  BotLocation& Seat(const char* name, BotLocationType type) {
    // The batch holds back waking until the source and the type are set; EndBatch then lets the
    // seat start with its final fields.
    floor.world.BeginBatch();
    GameObject& o = floor.world.CreateObject(name);
    auto& source = o.AddComponent<ItemSource>();
    source.spawnAutomatically = false;
    source.maxItems = 5;
    o.AddComponent<AddInitialItems>().itemTemplate = floor.ItemTemplate(ItemType::DirtyPlates);
    auto& seat = o.AddComponent<BotLocation>();
    seat.type = type;
    floor.world.EndBatch();
    return seat;
  }
  static int Plates(BotLocation& seat) { return seat.gameObject().GetComponent<ItemSource>()->GetAllItemCount(); }
  FloorWorld floor;
  std::vector<BotLocation*> registered;
  int unregistered = 0;
};

TEST_F(SeatTest, ASeatAnnouncesItselfHalfASecondAfterEnableUnlessDisabledBefore) {
  BotLocation& kept = Seat("kept", BotLocationType::Table);
  BotLocation& gone = Seat("gone", BotLocationType::BarTable);
  floor.Run(0.3);
  // At 0.3 s neither seat has registered, yet disabling one already raises an unregister event.
  gone.gameObject().SetActive(false);
  EXPECT_EQ(unregistered, 1);
  floor.Run(0.3);
  EXPECT_EQ(registered, std::vector<BotLocation*>{&kept});
  gone.gameObject().SetActive(true);
  // Enabling starts the half second anew: the 0.3 s before the disable do not count.
  floor.Run(0.6);
  EXPECT_EQ(registered, (std::vector<BotLocation*>{&kept, &gone}));
}

TEST_F(SeatTest, StartUpSeedingReservesListedSeatsBelowTheLevelAndFillsEachAnnouncedTable) {
  struct Case {
    int untilLevel;  // the player is at level 0
    bool seeded;
  };
  // Level 0 is below 1, so the first case seeds the listed seat; it is not below 0, so the second
  // leaves it empty and free.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    BotLocation& listed = Seat("listed", BotLocationType::BarTable);
    BotLocation& table = Seat("table", BotLocationType::Table);
    floor.world.BeginBatch();
    auto& manager = floor.world.CreateObject("items").AddComponent<ItemManager>();
    manager.untilLevel = c.untilLevel;
    manager.addInitialItemsOnstart = {listed};
    manager.addInitialItemsTables = {table.gameObject().GetComponent<AddInitialItems>()};
    floor.world.EndBatch();
    floor.Run(0.6);
    EXPECT_EQ(listed.IsReserved(), c.seeded);
    EXPECT_EQ(Plates(listed), c.seeded ? 1 : 0);
    EXPECT_EQ(Plates(table), 1);  // its own announcement, whatever the level
    EXPECT_FALSE(table.IsReserved());
    // The next round reuses the same names and expects fresh counts, so this round's objects go
    // first.
    for (GameObject* o : {&listed.gameObject(), &table.gameObject(), &manager.gameObject()}) floor.world.Destroy(*o);
    floor.Run(0.1);
  }
}

}  // namespace
}  // namespace ps
