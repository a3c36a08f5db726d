#pragma once
// A small restaurant for the money tests: the hub, both stores, the game object, and a player carrying the wallet
// with a pool of bills. Each test adds what it needs; Reopen ends the run the way a quit does and starts the next
// run from what was written to disk.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "floor/money.h"
#include "floor/money_receiver.h"
#include "floor/object_pooler.h"
#include "floor/player_resources.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "support/temp_dir.h"

namespace ps {

// A piece without a model, for tests that need many of them.
inline Template BarePieceTemplate() {
  return Template{"Money", [](GameObject& piece) {
                    piece.SetLayer(Money::Layer());
                    auto& c = piece.AddComponent<SphereCollider>();
                    c.isTrigger = true;
                    c.radius = 0.3f;
                    piece.AddComponent<Money>();
                  }};
}

// What the player pays into: counts a purchase every time a payment takes its remaining price to 0, as an
// upgrade pad does, and keeps what it received in the per-object store as a pad keeps its remaining price.
struct TestReceiver : Component, IMoneyReceiver {
  int64_t price = 100;
  int64_t received = 0;
  int purchases = 0;
  bool accepting = true;
  std::vector<int64_t> payments;
  int64_t GetOriginalPrice() override { return price; }
  int64_t GetCurrentPrice() override { return price - received; }
  Transform& GetPaymentTarget() override { return transform(); }
  bool CanPay() override { return accepting; }
  void Pay(int64_t amount) override {
    const bool wasOpen = GetCurrentPrice() > 0;
    received += amount;
    payments.push_back(amount);
    if (wasOpen && GetCurrentPrice() <= 0) ++purchases;
    if (GameSaver* s = GameSaver::Instance()) s->SetData("receiver", std::to_string(received));
  }
};

class MoneyScene {
 public:
  using Builder = std::function<void(World&)>;
  static constexpr double kFrame = 1.0 / 60;

  // Built before the player, so that it starts, and hears the hub, ahead of the wallet.
  Builder beforePlayer;

  MoneyScene() { std::filesystem::create_directories(dir.path()); }
  ~MoneyScene() {
    if (world) world->Shutdown();
  }

  // A new game: nothing of an earlier run is kept.
  void Open(int64_t storedMoney, Builder extra = {}, Template piece = BarePieceTemplate()) {
    if (world) {
      world->Shutdown();
      world.reset();
      std::filesystem::remove_all(dir.path());
      std::filesystem::create_directories(dir.path());
    }
    Build(storedMoney, std::move(extra), std::move(piece));
  }
  // The next run of the same game, from what the last one saved.
  void Continue(Builder extra = {}, Template piece = BarePieceTemplate()) {
    if (world) world->Shutdown();
    world.reset();
    Build(-1, std::move(extra), std::move(piece));
  }

 private:
  void Build(int64_t storedMoney, Builder extra, Template piece) {
    moneyChanges.clear();
    world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world->RegisterScene("Restaurant", [=, this](World& w) {
      w.CreateObject("hub").AddComponent<Hub>();
      auto& data = w.CreateObject("data").AddComponent<DataHandler>();
      data.initialData = InitialData::Load(w);
      w.CreateObject("saver").AddComponent<GameSaver>();
      auto& game = w.CreateObject("game").AddComponent<GameHandler>();
      auto stats = std::make_shared<CommonLevelStats>();
      stats->saveDataId = "levels";
      game.commonLevelStats = stats;
      if (storedMoney >= 0) data.SetData(DataType::Money, storedMoney);
      if (beforePlayer) beforePlayer(w);
      GameObject& player = w.CreateObject("player");
      player.SetTag("Player");
      auto& pool = w.CreateObject("bills", &player.transform()).AddComponent<ObjectPooler>();
      pool.objectToPool = piece;
      pool.poolSize = 8;
      auto& wallet = player.AddComponent<PlayerResources>();
      wallet.pooler = &pool;
      pool_ = &pool;
      if (extra) extra(w);
    });
    world->OpenSceneNow("Restaurant");
    Hub::on(HubEvent::MoneyChange,
            HubListener(nullptr, 7, [this](const HubPayload& p) { moneyChanges.push_back(PayloadAs<int64_t>(p)); }));
    Frames(1);
  }

 public:
  // Ends the run as a quit does and opens the saved stores of the next run, with nothing else in the scene.
  void Quit() {
    world->Shutdown();
    world.reset();
    world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world->RegisterScene("Stores", StoresScene);
    world->OpenSceneNow("Stores");
  }
  // Travels to a scene holding only the stores, which read what the restaurant saved as it was torn down.
  void ChangeScene() {
    world->RegisterScene("Stores", StoresScene);
    world->LoadScene("Stores");
    Frames(1);
  }
  static void StoresScene(World& w) {
    w.CreateObject("hub").AddComponent<Hub>();
    auto& data = w.CreateObject("data").AddComponent<DataHandler>();
    data.initialData = InitialData::Load(w);
    w.CreateObject("saver").AddComponent<GameSaver>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  PlayerResources& wallet() { return *PlayerResources::Instance(); }
  ObjectPooler& pool() { return *pool_; }
  int64_t StoredMoney() { return DataHandler::Instance()->GetLong(DataType::Money); }
  std::string Saved(const std::string& id) {
    const std::string* s = GameSaver::Instance()->GetData(id);
    return s ? *s : std::string{};
  }
  int64_t SavedNumber(const std::string& id) {
    const std::string s = Saved(id);
    return s.empty() ? 0 : std::stoll(s);
  }

  // Every piece lying collectable on the floor, collected by the wallet as the player's touch would.
  int CollectEverything() {
    int n = 0;
    for (Money* m : world->FindObjectsOfType<Money>())
      if (m->collectable) {
        wallet().OnNotifierTriggerEnter(*m->collectCollider);
        ++n;
      }
    return n;
  }

  TempDir dir;
  std::unique_ptr<World> world;
  std::vector<int64_t> moneyChanges;

 private:
  ObjectPooler* pool_ = nullptr;
};

}  // namespace ps
