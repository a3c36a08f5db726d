/*
 * Checks a pad that takes money in portions towards a station's next level and raises the level
 * about a second after the price is paid. FakeStation supplies the prices and counts the upgrade
 * calls; Pad in the fixture wires a station, a label and a fill area to a new pad and runs one
 * frame. The tests then pay directly, let time run past the cooldown or the wait, and read the
 * label, the saved text and the buy events collected in buys.
 */
#include "floor/upgrader.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/publisher_link.h"
#include "floor/station_stats.h"
#include "floor/world_label.h"
#include "framework/game_saver.h"
#include "support/floor_world.h"
#include "ui/money_text.h"

namespace ps {
namespace {

// A station with a fixed price list: prices[i] buys level i + 1; past the list it is maxed.
class FakeStation : public Component, public IUpgradeable {
 public:
  std::vector<int64_t> prices{100, 200};
  int32_t level = 0;
  int raised = 0;   // Upgrade(false)
  int applied = 0;  // Upgrade(true)

  // Tells the two kinds of call apart: false raises the level, true only asks the station to apply
  // a level that was raised elsewhere, so level stays as it is.
  void Upgrade(bool skipStatUpgrade) override {
    if (skipStatUpgrade) {
      ++applied;
      return;
    }
    ++raised;
    ++level;
  }
  int64_t GetCurrentPrice() override { return GetCurrentOriginalPrice(); }
  int64_t GetCurrentOriginalPrice() override {
    // With prices 100 and 200, level 0 costs 100, level 1 costs 200 and level 2 gives 0, which the
    // pad takes as the sign of a maxed station.
    return level < static_cast<int32_t>(prices.size()) ? prices[static_cast<size_t>(level)] : 0;
  }
  int32_t GetCurrentLevel() override { return level; }
  TileInfoUpgradeData GetTileInfo() override { return {}; }
  std::string GetType() override { return "juice"; }
  // The pad's save key is this id followed by "-upgr"; Save and Saved in the fixture spell it out
  // and must change together with it.
  std::string GetSaveDataId() override { return "juiceStation"; }
};

class UpgraderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor.world.CreateObject("saver").AddComponent<GameSaver>();
    PublisherLink::SetBuyEventSender([this](const std::string& text) { buys.push_back(text); });
    floor.Run(1.3);  // past the start-up frame
  }
  // The sender holds a pointer to this fixture, so it has to be replaced before the fixture is
  // destroyed; otherwise a later buy event would write into a dead object.
  void TearDown() override { PublisherLink::SetBuyEventSender({}); }

  // The saved price is read while the pad starts, so a test that wants one must call Save before
  // Pad. Each call points station, label and fill at the newest objects.
  Upgrader& Pad(std::vector<int64_t> prices = {100, 200}, int32_t level = 0, FakeStation* second = nullptr) {
    floor.world.BeginBatch();
    station = &floor.world.CreateObject("station").AddComponent<FakeStation>();
    station->prices = std::move(prices);
    station->level = level;
    label = &floor.world.CreateObject("label").AddComponent<WorldLabel>();
    fill = &floor.world.CreateObject("fill").AddComponent<MeshRenderer>();
    Upgrader& pad = floor.world.CreateObject("pad").AddComponent<Upgrader>();
    pad.targetObject = station->gameObject();
    if (second) pad.targetObjects.push_back(second->gameObject());
    pad.text = *label;
    pad.dropAreaRenderer = *fill;
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
    return pad;
  }
  void Save(const std::string& text) { GameSaver::Instance()->SetData("juiceStation-upgr", text); }
  const std::string* Saved() { return GameSaver::Instance()->GetData("juiceStation-upgr"); }

  FloorWorld floor;
  FakeStation* station = nullptr;
  WorldLabel* label = nullptr;
  MeshRenderer* fill = nullptr;
  std::vector<std::string> buys;
};

TEST_F(UpgraderTest, ARestoredRemainingPriceCountsOnlyWhenItIsAPositiveWholeNumber) {
  // Absent comes first: a destroyed pad writes its price for the next one.
  const struct {
    const char* saved;  // nullptr: nothing stored
    int64_t price;
  } cases[] = {{nullptr, 100}, {"350", 350}, {"0", 100},
               {"-20", 100},   {"", 100},    {"abc", 100},
               {"35x", 100},   {"3.5", 100}, {"99999999999999999999", INT64_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved ? c.saved : "absent");
    if (c.saved) Save(c.saved);
    Upgrader& pad = Pad();
    EXPECT_EQ(pad.GetCurrentPrice(), c.price);
    EXPECT_EQ(pad.GetOriginalPrice(), 100);
    // The old pad has to be gone before the next row stores its text, because the pads of all rows
    // share one save key. The frame lets the destruction take effect.
    floor.world.Destroy(pad.gameObject());
    floor.world.Frame(FloorWorld::kFrame);
  }
}

TEST_F(UpgraderTest, AHalfPaidPadShowsItsRestAndSavesItAsDecimalTextOnSaveData) {
  Save("350");
  Upgrader& pad = Pad({400});
  EXPECT_EQ(label->text, MoneyToString(350));
  // The fill shows the paid share: with 350 of 400 still open it is 1 - 0.875 = 0.125.
  EXPECT_FLOAT_EQ(fill->material.value, 1.0f - 350.0f / 400.0f);
  pad.Pay(120);
  EXPECT_EQ(*Saved(), "350");  // written only when the game saves
  Hub::emit(HubEvent::SaveData);
  EXPECT_EQ(*Saved(), "230");
}

TEST_F(UpgraderTest, APaidOffPadUpgradesOnceHoweverManyPiecesStillArrive) {
  Upgrader& pad = Pad();
  floor.Run(1.3);  // the enabling cooldown
  ASSERT_TRUE(pad.CanPay());
  for (int i = 0; i < 10; ++i) pad.Pay(10);  // exactly the price
  // These 15 must be lost. Were they counted towards the next level, its price below would be 185
  // instead of 200, and a second upgrade could start during the wait.
  for (int i = 0; i < 5; ++i) pad.Pay(3);    // pieces that were already in the air
  floor.Run(0.1);
  EXPECT_EQ(label->text, "...");
  EXPECT_EQ(station->raised, 0);  // the new level comes a second later
  floor.Run(1.0);
  EXPECT_EQ(station->raised, 1);
  EXPECT_EQ(buys, std::vector<std::string>{"juice-Upgrade-1"});
  EXPECT_EQ(pad.GetCurrentPrice(), 200);
  EXPECT_FALSE(pad.CanPay());  // the cooldown after an upgrade
  floor.Run(1.3);
  EXPECT_EQ(label->text, MoneyToString(200));
  EXPECT_TRUE(pad.CanPay());
  EXPECT_EQ(station->raised, 1);
}

TEST_F(UpgraderTest, ASaveWithinTheWaitSettlesThePaidLevelFirst) {
  Upgrader& pad = Pad();
  // Pay takes the money although the enabling cooldown is still running; callers are expected to
  // ask CanPay first.
  pad.Pay(100);
  floor.Run(0.3);
  Hub::emit(HubEvent::SaveData);
  EXPECT_EQ(station->raised, 1);
  // The saved text is the full price of the new level, which shows that the level was raised
  // before the price was written. The wait must then not raise it again, hence the unchanged
  // counts two seconds later.
  EXPECT_EQ(*Saved(), "200");
  floor.Run(2);
  EXPECT_EQ(station->raised, 1);
  EXPECT_EQ(buys.size(), 1u);
}

TEST_F(UpgraderTest, FurtherStationsApplyTheSharedLevelWithoutRaisingIt) {
  floor.world.BeginBatch();
  FakeStation& second = floor.world.CreateObject("second").AddComponent<FakeStation>();
  floor.world.EndBatch();
  Upgrader& pad = Pad({100}, 0, &second);
  pad.Pay(100);
  floor.Run(1.1);
  EXPECT_EQ(station->raised, 1);
  EXPECT_EQ(second.raised, 0);
  // The main station has already raised the level, so a further one gets Upgrade(true). Raising it
  // here too would count one payment twice.
  EXPECT_EQ(second.applied, 1);
}

TEST_F(UpgraderTest, AMaxedPadShowsMaxIsFullAndRefusesPayment) {
  Upgrader& pad = Pad({100}, 1);
  EXPECT_EQ(label->text, "MAX");
  // The paid share cannot be calculated from a price of 0, as it would be 0 / 0, so a maxed pad
  // shows a fixed full area.
  EXPECT_FLOAT_EQ(fill->material.value, 1.0f);
  EXPECT_EQ(pad.GetCurrentPrice(), 0);
  pad.Pay(50);
  floor.Run(1.5);
  EXPECT_TRUE(floor.Warned("upgrade is already max level"));
  EXPECT_EQ(station->raised, 0);
  EXPECT_EQ(label->text, "MAX");
  EXPECT_TRUE(buys.empty());
}

TEST_F(UpgraderTest, TheFillAreaSwellsUnderThePlayerUnlessThePadIsMaxed) {
  GameObject& player = floor.world.CreateObject("player");
  player.SetTag("Player");
  player.transform().SetPosition({100, 0, 0});  // contacts come from the test alone
  Collider& body = player.AddComponent<SphereCollider>();
  // The price list has one entry, so level 0 still has something to buy and level 1 is maxed.
  // Leaving must bring the scale back to 1 in both cases.
  for (const auto& [level, swollen] : {std::pair{0, 1.12f}, {1, 1.0f}}) {
    SCOPED_TRACE(level);
    Upgrader& pad = Pad({100}, level);
    pad.OnTriggerEnter(body);
    floor.Run(0.3);
    EXPECT_NEAR(fill->transform().localScale().x, swollen, 1e-4);
    pad.OnTriggerExit(body);
    floor.Run(0.3);
    EXPECT_NEAR(fill->transform().localScale().x, 1.0f, 1e-4);
  }
}

TEST_F(UpgraderTest, AListedObjectWithoutAStationLeavesAnEmptyPlace) {
  floor.world.BeginBatch();
  GameObject& plain = floor.world.CreateObject("plain");
  floor.world.EndBatch();
  floor.world.BeginBatch();
  FakeStation& first = floor.world.CreateObject("station").AddComponent<FakeStation>();
  // Wired by hand because Pad accepts only a FakeStation as the second target, and this test needs
  // an object without one.
  Upgrader& pad = floor.world.CreateObject("pad").AddComponent<Upgrader>();
  pad.targetObject = first.gameObject();
  pad.targetObjects.push_back(plain);
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  ASSERT_EQ(pad.targets().size(), 2u);
  // The missing station keeps its position as a null entry instead of being dropped, so whoever
  // walks through targets() has to check for null. The payment below shows that the upgrade passes
  // over it and still raises the first station.
  EXPECT_EQ(pad.targets()[1], nullptr);
  EXPECT_FALSE(floor.errors.empty());
  pad.Pay(100);
  floor.Run(1.1);
  EXPECT_EQ(first.raised, 1);
}

}  // namespace
}  // namespace ps
