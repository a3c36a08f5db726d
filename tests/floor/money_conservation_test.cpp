// Money is never made or lost between its saved places: whatever frame the game quits or changes scene in, the
// stored money, the piles, the jar and what was paid into receivers add up to what was emitted.
#include <gtest/gtest.h>

#include "floor/money_emitter.h"
#include "floor/money_pile.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "money_scene.h"

namespace ps {
namespace {

struct Floor {
  TestReceiver* receiver = nullptr;
  MoneyEmitter* emitter = nullptr;
  MoneyPile* pile = nullptr;
  TipJar* jar = nullptr;

  MoneyScene::Builder Builder() {
    return [this](World& w) {
      receiver = &w.CreateObject("pad").AddComponent<TestReceiver>();
      receiver->transform().SetPosition({0, 0, 3});
      receiver->price = 600;
      emitter = &AddWithPool<MoneyEmitter>(w, "table", {0, 0, -6});
      pile = &AddWithPool<MoneyPile>(w, "pile", {6, 0, 0});
      jar = &AddWithPool<TipJar>(w, "jar", {-6, 0, 0});
      jar->maxMoneyInJar = Reward::Absolute(1000);
      jar->maxMoneyInJarPerLevel = Reward::Absolute(0);
    };
  }
  template <class T>
  static T& AddWithPool(World& w, const char* name, const Vec3& at) {
    GameObject& g = w.CreateObject(name);
    g.transform().SetPosition(at);
    auto& pool = w.CreateObject(std::string(name) + "Pool").AddComponent<ObjectPooler>();
    pool.objectToPool = BarePieceTemplate();
    T& t = g.AddComponent<T>();
    t.pooler = &pool;
    return t;
  }
};

TEST(MoneyConservation, SavedPlacesAddUpToWhatWasEmittedWhateverFrameTheGameEndsIn) {
  constexpr int64_t kStartMoney = 500;
  const int quitFrames[] = {0, 1, 2, 3, 4, 5, 7, 10, 14, 20, 27, 35, 45, 60, 75, 90, 120, 200};
  for (const bool travel : {false, true})
    for (const int quitFrame : quitFrames) {
      SCOPED_TRACE(testing::Message() << (travel ? "scene change" : "quit") << " after frame " << quitFrame);
      MoneyScene scene;
      Floor floor;
      scene.Open(kStartMoney, floor.Builder());
      // Customers pay, the money robot fills the pile, leaving customers tip.
      floor.emitter->EmitMoney(1000);
      floor.emitter->EmitMoney(37, 3);
      for (int i = 0; i < 10; ++i) floor.pile->ThrowMoney({6, 2, -2}, 20, 20);
      for (int i = 0; i < 3; ++i) floor.jar->ThrowMoney({-6, 2, 2}, 50);
      scene.Seconds(1.5);
      EXPECT_EQ(scene.CollectEverything(), 8);  // six pieces and two
      scene.Seconds(1.7);
      const int64_t emitted = kStartMoney + 1000 + 37 + 200 + 150;
      ASSERT_EQ(scene.StoredMoney() + floor.pile->savedData.currentValue + floor.jar->moneyInJar, emitted);

      // The player pays into a pad, takes the pile and empties the jar, all at once; then the game ends or travels.
      scene.wallet().StartPayment(*floor.receiver);
      floor.pile->Take();
      floor.jar->OnEnter();
      scene.Frames(quitFrame);
      const int purchases = floor.receiver->purchases;
      if (travel)
        scene.ChangeScene();
      else
        scene.Quit();

      const std::optional<MoneyPile::SavedData> pile = MoneyPile::SavedData::Parse(scene.Saved("MoneyPile"));
      ASSERT_TRUE(pile.has_value());
      const int64_t paid = scene.SavedNumber("receiver");
      EXPECT_EQ(scene.StoredMoney() + pile->currentValue + scene.SavedNumber("TipJar") + paid, emitted);
      EXPECT_LE(paid, 600) << "nothing is paid beyond the price";
      EXPECT_LE(purchases, 1);
    }
}

// A station whose next level costs more than the player holds, so that every unit paid stays in the pad.
class DearStation : public Component, public IUpgradeable {
 public:
  static constexpr int64_t kPrice = 600;
  void Upgrade(bool /*skipStatUpgrade*/) override {}
  int64_t GetCurrentPrice() override { return kPrice; }
  int64_t GetCurrentOriginalPrice() override { return kPrice; }
  int32_t GetCurrentLevel() override { return 0; }
  TileInfoUpgradeData GetTileInfo() override { return {}; }
  std::string GetType() override { return "dear"; }
  std::string GetSaveDataId() override { return "dear"; }
};

// A pause is the last save a phone may give before the game is closed.
TEST(MoneyConservation, APadThatHearsTheSaveBeforeTheWalletStillSavesWhatWasOnItsWayToIt) {
  constexpr int64_t kStartMoney = 500;
  for (const int pauseFrame : {2, 5, 8, 11, 16, 23, 30}) {
    SCOPED_TRACE(testing::Message() << "pause after frame " << pauseFrame);
    MoneyScene scene;
    Upgrader* pad = nullptr;
    scene.beforePlayer = [&pad](World& w) {
      GameObject& station = w.CreateObject("station");
      station.AddComponent<DearStation>();
      pad = &w.CreateObject("pad").AddComponent<Upgrader>();
      pad->targetObject = station;
    };
    scene.Open(kStartMoney);
    scene.Seconds(1.3);  // the pad takes money from 1.2 s after it is enabled
    scene.wallet().StartPayment(*pad);
    scene.Frames(pauseFrame);
    ASSERT_LT(scene.StoredMoney(), kStartMoney) << "money has left the wallet";
    GameHandler::Instance()->OnApplicationPause(true);
    const int64_t paid = DearStation::kPrice - scene.SavedNumber("dear-upgr");
    EXPECT_EQ(scene.StoredMoney() + paid, kStartMoney);
  }
}

// A station of one level bought for 100, whose level is kept in the per-object store as a stat asset keeps it.
class CheapStation : public Component, public IUpgradeable {
 public:
  static constexpr int64_t kPrice = 100;
  int32_t level = 0;
  void Upgrade(bool skipStatUpgrade) override {
    if (skipStatUpgrade || level > 0) return;
    level = 1;
    GameSaver::Instance()->SetData("cheap", "1");
  }
  int64_t GetCurrentPrice() override { return GetCurrentOriginalPrice(); }
  int64_t GetCurrentOriginalPrice() override { return level == 0 ? kPrice : 0; }
  int32_t GetCurrentLevel() override { return level; }
  TileInfoUpgradeData GetTileInfo() override { return {}; }
  std::string GetType() override { return "cheap"; }
  std::string GetSaveDataId() override { return "cheap"; }
};

// Travel saves when the scene's game object is destroyed; a pad inside a room is destroyed before it.
TEST(MoneyConservation, APadInsideARoomKeepsWhatWasPaidIntoItWhenTheSceneChanges) {
  constexpr int64_t kStartMoney = 500;
  for (const int travelFrame : {2, 5, 8, 11, 16, 23, 30}) {
    SCOPED_TRACE(testing::Message() << "scene change after frame " << travelFrame);
    MoneyScene scene;
    Upgrader* pad = nullptr;
    scene.beforePlayer = [&pad](World& w) {
      GameObject& room = w.CreateObject("room");
      GameObject& station = w.CreateObject("station", &room.transform());
      station.AddComponent<DearStation>();
      pad = &w.CreateObject("pad", &room.transform()).AddComponent<Upgrader>();
      pad->targetObject = station;
    };
    scene.Open(kStartMoney);
    scene.Seconds(1.3);
    scene.wallet().StartPayment(*pad);
    scene.Frames(travelFrame);
    ASSERT_LT(scene.StoredMoney(), kStartMoney) << "money has left the wallet";
    scene.ChangeScene();
    const std::string left = scene.Saved("dear-upgr");
    ASSERT_FALSE(left.empty()) << "the pad's remaining price was not saved";
    EXPECT_EQ(scene.StoredMoney() + DearStation::kPrice - std::stoll(left), kStartMoney);
  }

  // Paid off, and the scene changes within the second before the new level.
  MoneyScene scene;
  Upgrader* pad = nullptr;
  scene.beforePlayer = [&pad](World& w) {
    GameObject& room = w.CreateObject("room");
    GameObject& station = w.CreateObject("station", &room.transform());
    station.AddComponent<CheapStation>();
    pad = &w.CreateObject("pad", &room.transform()).AddComponent<Upgrader>();
    pad->targetObject = station;
  };
  scene.Open(kStartMoney);
  scene.Seconds(1.3);
  pad->Pay(CheapStation::kPrice);
  scene.Seconds(0.3);
  scene.ChangeScene();
  EXPECT_EQ(scene.Saved("cheap"), "1") << "the level that was paid for";
  EXPECT_EQ(scene.Saved("cheap-upgr"), "0") << "a maxed station has nothing left to pay";
}

}  // namespace
}  // namespace ps
