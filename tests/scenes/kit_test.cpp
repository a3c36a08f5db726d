/*
 * Builds stations, pads, piles and tables one small scene at a time through the kit's Place
 * functions, and checks how they behave once the world has run. A test hands a build callback and
 * a starting balance to MoneyScene, keeps pointers to what the callback placed, then lets seconds
 * or frames pass before it reads counts, levels or stored money. Where a result must survive a
 * restart, the same callback goes to Continue, which builds the objects anew, so the later checks
 * rest on what was saved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/add_initial_items.h"
#include "floor/bot_location.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/cooker.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/enter_zone.h"
#include "floor/grow_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money_pile.h"
#include "floor/money_scene.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "scenes/kit/items.h"
#include "scenes/kit/money.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"

namespace ps {
namespace {

// The returned item belongs to an object in the given world, so it must not be used after that
// world is gone. The template has to leave an Item on the object, as the component is dereferenced
// at once.
Item& Make(World& world, ItemType type) {
  GameObject& object = world.CreateObject("item");
  kit::ItemTemplate(type).build(object);
  return *object.GetComponent<Item>();
}

TEST(KitItemTest, EveryKindGetsItsModelAndASizeFromIt) {
  const struct {
    ItemType type;
    const char* model;
  } cases[] = {{ItemType::Tomato, "item_tomato"},
               {ItemType::DirtyPlates, "item_dirty_plates"},
               {ItemType::SushiMaki1, "item_sushi_maki1"},
               {ItemType::IcecreamCone, "item_icecream_cone"},
               {ItemType::Juice2, "item_juice2"}};
  MoneyScene scene;
  // Cheese gets no row here on purpose: the check for a value of zero further down depends on it.
  scene.Open(0, [](World& w) { kit::ItemValues(w, {{ItemType::Tomato, 2}, {ItemType::Pizza, 10}}); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(kit::ItemModelName(c.type), c.model);
    Item& item = Make(*scene.world, c.type);
    EXPECT_EQ(item.itemType, c.type);
    ASSERT_TRUE(item.model);
    EXPECT_EQ(item.model->gameObject().name(), c.model);
    // Hand-sized: a plate stack or a cup, not a crate and not a crumb.
    EXPECT_GT(item.size.y, 0.05f);
    EXPECT_LT(item.size.y, 0.9f);
    // The longer of the two floor sides counts, whichever way the model lies: 0.3 by 0.9 passes,
    // 0.3 by 1.0 does not.
    EXPECT_LE(std::max(item.size.x, item.size.z), 0.95f);
  }
  // Values are relative rewards: a dish is worth more than its ingredient, a kind without a row nothing.
  const double tomato = Make(*scene.world, ItemType::Tomato).value();
  EXPECT_GT(tomato, 0);
  EXPECT_GT(Make(*scene.world, ItemType::Pizza).value(), tomato);
  EXPECT_EQ(Make(*scene.world, ItemType::Cheese).value(), 0);
  // A kind without art still makes a usable item.
  Item& bare = Make(*scene.world, ItemType::DogFood);
  EXPECT_TRUE(bare.model);
  EXPECT_GT(bare.size.y, 0);
}

class KitTest : public ::testing::Test {
 protected:
  // The test framework makes a new fixture for each test, so no test sees another's MoneyScene.
  MoneyScene scene;
};

TEST_F(KitTest, ASpawnerFillsThePileOnItsTrayUpToItsRoom) {
  std::unique_ptr<kit::Spawner> spawner;
  scene.Open(0, [&](World& w) {
    spawner = std::make_unique<kit::Spawner>(
        kit::PlaceSpawner(w, {{2, 0, 1}, 90}, "juice_press1", ItemType::Juice1, kit::SpawnerStats("juice1"), "juice"));
  });
  ASSERT_TRUE(spawner);
  // Long enough to fill the tray and to show that it stops: with no limit, the count would go past
  // six.
  scene.Seconds(25);
  ItemSource& output = spawner->output;
  EXPECT_EQ(output.GetReadyCount(), 6);  // the first level's room
  EXPECT_EQ(output.GetAllItemCount(), 6);
  Item* bottom = output.PeekItem(0);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->itemType, ItemType::Juice1);
  EXPECT_NEAR(bottom->transform().position().y, 0.82f, 0.02f) << "the pile stands on the tray";
  // Staff stand on open floor in front of the tray, outside every solid box of the station.
  const Vec3 staff = spawner->staffSpot.position();
  EXPECT_NEAR(staff.y, 0, 1e-4f);
  // The station stands at x 2, z 1, so this is the staff's distance from it along the floor. A
  // spot at x 3.2, z 1 would be 1.2 away and pass.
  EXPECT_GT(glm::length(Vec2{staff.x - 2, staff.z - 1}), 1.0f);
}

TEST_F(KitTest, EachMachineWorksItsInputIntoItsProduct) {
  std::unique_ptr<kit::CookingStation> cook;
  std::unique_ptr<kit::WashStation> wash;
  std::unique_ptr<kit::FillStation> fill;
  std::unique_ptr<kit::Field> field;
  ThrashBin* bin = nullptr;
  // All the machines share one world, at least four units apart, so each wait below runs every one
  // of them at the same time.
  scene.Open(0, [&](World& w) {
    cook = std::make_unique<kit::CookingStation>(
        kit::PlaceCookingStation(w, {{-4, 0, 4}}, {{ItemType::Tomato, 1}, {ItemType::Cheese, 2}}, ItemType::Pizza,
                                 kit::MachineStats("pizza", 2), "pizza"));
    wash = std::make_unique<kit::WashStation>(kit::PlaceDishWasher(w, {{0, 0, 4}}, kit::MachineStats("wash"), "wash"));
    fill = std::make_unique<kit::FillStation>(
        kit::PlaceDrinkFiller(w, {{4, 0, 4}}, ItemType::BeerCup, kit::MachineStats("beer"), "beer"));
    field = std::make_unique<kit::Field>(
        kit::PlaceField(w, {{-4, 0, -4}}, ItemType::Corn, 3, kit::SpawnerStats("corn"), "corn"));
    bin = &kit::PlaceBin(w, {{4, 0, -4}});
  });
  World& w = *scene.world;
  ASSERT_EQ(cook->inputs.size(), 2u);
  // One tomato and one cheese leave the recipe a single cheese short, so the first wait must
  // produce nothing.
  cook->inputs[0]->AddItem(true, Make(w, ItemType::Tomato), true);
  cook->inputs[1]->AddItem(true, Make(w, ItemType::Cheese), true);
  wash->input.AddItem(true, Make(w, ItemType::DirtyCup), true);
  EXPECT_FALSE(wash->input.CanReceiveItemType(ItemType::Tomato));
  scene.Seconds(8);
  EXPECT_EQ(cook->output.GetReadyCount(), 0) << "the recipe wants two cheese";
  cook->inputs[1]->AddItem(true, Make(w, ItemType::Cheese), true);
  scene.Seconds(10);
  // Exactly one pizza can come out, since only one tomato was put in. The washer and the filler
  // have had 18 seconds by now, the eight before this wait included.
  ASSERT_EQ(cook->output.GetReadyCount(), 1);
  EXPECT_EQ(cook->output.PeekItem(0)->itemType, ItemType::Pizza);
  ASSERT_EQ(wash->output.GetReadyCount(), 1);
  EXPECT_EQ(wash->output.PeekItem(0)->itemType, ItemType::CleanCup);
  // The filler brings its own cups (half its sink's room) and fills them all.
  EXPECT_EQ(fill->output.GetReadyCount(), 3);
  EXPECT_EQ(fill->output.PeekItem(0)->itemType, ItemType::BeerCup);
  // The field's crops stand ready; one picked grows back after the level's delay.
  ASSERT_EQ(field->output.GetReadyCount(), 3);
  // Picking takes the corn off the field's count but leaves the item alive; the same one is thrown
  // into the bin below.
  Item* picked = field->output.PickUpItem(true, -1);
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->itemType, ItemType::Corn);
  EXPECT_EQ(field->output.GetReadyCount(), 2);
  scene.Seconds(4);
  EXPECT_EQ(field->output.GetReadyCount(), 3);
  // The bin takes any kind and thuds for each.
  ItemSink& bin_sink = *bin->sink;
  ASSERT_TRUE(bin_sink.CanReceiveItemType(ItemType::Pizza));
  // Silence before the drop proves that the sound found after it comes from the drop.
  EXPECT_FALSE(bin->player->IsPlaying());
  bin_sink.AddItem(true, *picked, true);
  scene.Frames(1);
  EXPECT_EQ(bin_sink.GetReadyItemCount(), 1);
  EXPECT_TRUE(bin->player->IsPlaying());
}

TEST_F(KitTest, APadBoughtWithThePlayersMoneyUpgradesItsStationOnce) {
  ConveyorSource* station = nullptr;
  Upgrader* pad = nullptr;
  auto build = [&](World& w) {
    kit::Spawner s = kit::PlaceSpawner(w, {{0, 0, 3}}, "ingredient_crate_tomato", ItemType::Tomato,
                                       kit::SpawnerStats("tomato"), "t");
    // The local s ends with the callback, so this address has to be that of the component in the
    // world, not of a copy inside s.
    station = &s.station;
    pad = &kit::PlaceUpgradePad(w, {{0, 0, 0}}, {&s.station.gameObject()}, "item_tomato");
  };
  scene.Open(100, build);  // enough for the first level (30) and part of the second (90)
  scene.Seconds(1.5);      // the pad's cooldown after enabling
  const int64_t price = pad->GetCurrentPrice();
  ASSERT_GT(price, 0);
  ASSERT_EQ(station->GetCurrentLevel(), 0);
  scene.wallet().StartPayment(*pad);
  scene.Seconds(6);
  EXPECT_EQ(station->GetCurrentLevel(), 1);
  // A second wait shows that the pad does not upgrade again: the 70 left after the first level
  // cannot cover the 90 of the next.
  scene.Seconds(3);
  EXPECT_EQ(station->GetCurrentLevel(), 1);
  EXPECT_EQ(scene.StoredMoney(), 0);
  EXPECT_EQ(pad->GetOriginalPrice(), 90);
  // With a first price of 30, 100 - 30 = 70 goes into the second level, which leaves 90 - 70 = 20
  // to pay.
  EXPECT_EQ(pad->GetCurrentPrice(), 90 - (100 - price)) << "the rest went into the next level";
}

TEST_F(KitTest, APaidRoomOpensAndStaysOpenAfterTheGameIsReopened) {
  GameObject* contents = nullptr;
  LockedRoom* room = nullptr;
  // Runs once for Open and once for Continue, and sets both pointers again each time, so the
  // checks after the reopening look at the new room and not at the old one.
  auto build = [&](World& w) {
    contents = &w.CreateObject("Terrace");
    room = &kit::PlaceLockedRoom(w, {{0, 0, 0}}, *contents, {{{0, 0, 1.5f}}}, Price::Absolute(300), "room-terrace",
                                 "terrace");
  };
  scene.Open(1000, build);
  scene.Seconds(1);
  EXPECT_FALSE(contents->activeSelf());
  scene.wallet().StartPayment(*room);
  scene.Seconds(6);
  EXPECT_TRUE(contents->activeSelf());
  // 1000 less the room's 300. The same 700 after the reopening shows that the room is not charged
  // twice.
  EXPECT_EQ(scene.StoredMoney(), 700);
  scene.Continue(build);
  scene.Seconds(1);
  EXPECT_TRUE(contents->activeSelf());
  EXPECT_EQ(room->GetCurrentPrice(), 0);
  EXPECT_EQ(scene.StoredMoney(), 700);
}

TEST_F(KitTest, TheTipJarTakesTipsAndItsPadPaysThePlayer) {
  TipJar* jar = nullptr;
  scene.Open(50, [&](World& w) {
    jar = &kit::PlaceTipJar(w, {{3, 0, 0}}, Reward::Absolute(1000), Reward::Absolute(0), Reward::Absolute(100),
                            "tipjar-test");
  });
  jar->ThrowMoney({0, 1, -2}, 120);
  scene.Seconds(1);
  EXPECT_EQ(jar->moneyInJar, 120);
  // The collect pad is looked at only after this further wait, when the thrown tips already count
  // as in the jar.
  scene.Seconds(3);
  ASSERT_TRUE(jar->collectEnterZone);
  EnterZone* pad = jar->collectEnterZone.Get();
  EXPECT_TRUE(pad->IsEnabled());
  // The collect pad opens the jar itself.
  ASSERT_EQ(pad->targetObject.Get(), &jar->gameObject());
  // Builds without the older feedback ring and sparkle at a collection.
  Transform* sparkles = jar->transform().Find("Sparkles");
  ASSERT_NE(sparkles, nullptr);
  const ParticleSystem* shine = sparkles->gameObject().GetComponent<ParticleSystem>();
  EXPECT_FALSE(shine->isPlaying());
  // Entering is called directly, with no player walking there, so the sparkle can be checked at
  // once. The money is checked two seconds later: the 50 from the start plus 120 in tips make 170.
  pad->Enter();
  EXPECT_TRUE(shine->isPlaying());
  scene.Seconds(2);
  EXPECT_EQ(jar->moneyInJar, 0);
  EXPECT_EQ(scene.StoredMoney(), 170);
}

TEST_F(KitTest, AMoneyPileIsTakenWhole) {
  MoneyPile* pile = nullptr;
  scene.Open(0, [&](World& w) { pile = &kit::PlaceMoneyPile(w, {{0, 0, 2}}, "pile-test"); });
  // Five throws of 20 each make the 100 expected below.
  for (int i = 0; i < 5; ++i) pile->ThrowMoney({0, 1, 0}, 20, 20);
  scene.Seconds(1);
  EXPECT_EQ(pile->savedData.currentValue, 100);
  // The pieces lie on the pallet, inside the walk-in trigger.
  for (const Ref<Money>& m : pile->moneys) EXPECT_NEAR(m->transform().position().z, 2, 0.5f);
  pile->Take();
  scene.Seconds(2);
  EXPECT_EQ(scene.StoredMoney(), 100);
}

TEST_F(KitTest, ATakenGiftLeavesNoEmptyPalletBehindNowOrInALaterGame) {
  CollectableMoneyPile* gift = nullptr;
  auto build = [&](World& w) { gift = &kit::PlaceMoneyGift(w, {{0, 0, 2}}, 60, "gift-test"); };
  // Looks the part up afresh through gift, so after Continue it searches the newly built pile. A
  // missing part counts as not shown, and so does one under an inactive parent.
  const auto shown = [&](const char* part) {
    Transform* t = gift->transform().Find(part);
    return t && t->gameObject().activeInHierarchy();
  };
  scene.Open(0, build);
  scene.Seconds(4);
  ASSERT_EQ(gift->currentValue, 60);
  EXPECT_TRUE(shown("Pallet"));
  EXPECT_TRUE(shown("Amount"));
  gift->Take();
  scene.Seconds(2);
  EXPECT_EQ(scene.StoredMoney(), 60);
  EXPECT_FALSE(shown("Pallet"));
  EXPECT_FALSE(shown("Amount"));
  scene.Continue(build);
  // Only a tenth of a second, so a pallet that shows at first and is hidden later would fail.
  scene.Seconds(0.1);
  EXPECT_FALSE(shown("Pallet"));
  EXPECT_FALSE(shown("Amount"));
  // Still 60 and not 120: a gift once taken does not pay again in the next game.
  EXPECT_EQ(scene.StoredMoney(), 60);
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

TEST_F(KitTest, TablesAnnounceTheirSeatAndSeatCustomersOnOpenFloor) {
  std::vector<BotLocation*> announced;
  std::unique_ptr<kit::TableParts> dining, bar;
  scene.Open(0, [&](World& w) {
    dining = std::make_unique<kit::TableParts>(kit::Table(w, {.at = {{0, 0, 0}, 90}}));
    bar = std::make_unique<kit::TableParts>(
        kit::Table(w, {.at = {{4, 0, 0}}, .type = BotLocationType::BarTable, .seededDish = ItemType::DirtyPlates}));
  });
  // The listener is added after Open has built the tables, so it hears both seats only because
  // they announce themselves once the world runs.
  Hub::on(HubEvent::RegisterBotLocation,
          HubListener(nullptr, 7, [&](const HubPayload& p) { announced.push_back(PayloadObject<BotLocation>(p)); }));
  scene.Seconds(1);
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_EQ(bar->seat.type, BotLocationType::BarTable);
  EXPECT_EQ(dining->seat.gameObject().GetComponent<ItemSource>(), &dining->top) << "a seat's dishes stay on its top";
  for (const kit::TableParts* t : {dining.get(), bar.get()}) {
    // The spot where a customer stands lies on the floor, outside the furniture's solid box.
    const auto* box = t->root.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box's centre and size are in the table's own axes, and the dining table is turned by 90
    // degrees, so the spot is brought into those axes before it is compared.
    const Vec3 local = t->root.transform().InverseTransformPoint(t->sitSpot.position());
    EXPECT_NEAR(t->sitSpot.position().y, 0, 1e-4f);
    // Being clear along one axis is enough to stand outside a box. For a box 1 wide centred on 0,
    // the limit is 0.5 + 0.3 = 0.8: a spot at 0.9 passes, while one at 0.7 must be clear along the
    // other axis.
    EXPECT_TRUE(std::abs(local.x - box->center.x) > box->size.x / 2 + 0.3f ||
                std::abs(local.z - box->center.z) > box->size.z / 2 + 0.3f)
        << local.x << "," << local.z;
    EXPECT_TRUE(t->seat.targetLocation);
  }
  // Only the bar table was given a seeded dish, so the filler is looked for on its top alone.
  EXPECT_TRUE(bar->top.gameObject().GetComponent<AddInitialItems>()) << "the seeded dish's filler";
}

}  // namespace
}  // namespace ps
