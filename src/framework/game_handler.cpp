#include "framework/game_handler.h"

#include "ads/pelwick_handler.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/common_level_stats.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/util.h"
#include "progression/idle_earnings_ui.h"

namespace ps {

namespace {
constexpr int64_t kNegativeMoneyReplacement = 1'000'000;
constexpr const char* kFirstRestaurant = "JuiceBar";
}  // namespace

void GameHandler::Awake() {
  constexpr int kTweenCapacity = 4000;
  constexpr int kSequenceCapacity = 1000;
  RegisterInstance();
  Tweens& tweens = world().Get<Tweens>();
  tweens.defaultEase = Ease::InOutSine;
  tweens.SetCapacity(kTweenCapacity, kSequenceCapacity);
  Log::SetEnabled(false);
  if (commonLevelStats) commonLevelStats->Initialize();
  world().SetTargetFrameRate(use60FPS ? 60 : 30);
}

void GameHandler::Start() {
  LogInfo("ApplicationLogs");
  StartRoutine(FirstFrame());
  gameStarted_ = false;
  Hub::on(HubEvent::StartMoving, {this, &GameHandler::OnStartMoving});
  DataHandler* data = DataHandler::Instance();
  lastMoneyValue_ = data ? data->GetLong(DataType::Money) : 0;
  Hub::on(HubEvent::MoneyChange, {this, &GameHandler::OnMoneyChange});
  Hub::on(HubEvent::AdsTicketsChange, {this, &GameHandler::OnAdsTicketsChange});
  Hub::on(HubEvent::ContinueClick, {this, &GameHandler::OnContinueClick});
  Hub::on(HubEvent::RetryClicked, HubListener(this, 1, [this](const HubPayload&) { Reload(); }));
  if (commonLevelStats && commonLevelStats->IsFirstOpen()) {
    if (data && data->GetInt(DataType::GlobalLevel) != 0) {
      data->SetData(DataType::GlobalLevel,
                    SaturateToInt32(static_cast<double>(data->GetInt(DataType::GlobalLevel)) + 1));
      if (PelwickHandler* facade = PelwickHandler::Instance()) facade->GlobalLevelUp();
    }
    commonLevelStats->SetFirstOpen(false);
  }
  ConnectPublisher();
}

// The publisher hears level-ups as missions; the hub hears its rewarded readiness. The relay is added at every
// scene start and never removed: after several scenes each report is raised once per scene, which only refreshes.
void GameHandler::ConnectPublisher() {
  const auto facade = [] { return PelwickHandler::Instance(); };
  Hub::on(HubEvent::LevelUpStart, HubListener(this, 2, [facade](const HubPayload&) {
            if (PelwickHandler* f = facade()) f->MissionComplete();
          }));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, 3, [facade](const HubPayload&) {
            if (PelwickHandler* f = facade()) f->MissionStarted();
          }));
  if (PelwickHandler* f = facade())
    f->AddRewardedReadyListener([](bool ready) { Hub::emit(HubEvent::RewardedReady, ready); });
}

Routine GameHandler::FirstFrame() {
  co_await EndOfFrame();
  Hub::emit(HubEvent::LevelLoaded);
  DataHandler* data = DataHandler::Instance();
  int64_t money = data ? data->GetLong(DataType::Money) : 0;
  if (money < 0) {
    data->SetData(DataType::Money, kNegativeMoneyReplacement);
    LogError("Money is negative, setting to 1M");
    money = kNegativeMoneyReplacement;
  }
  Hub::emit(HubEvent::MoneyChange, money);
  Hub::emit(HubEvent::ExperienceChange, commonLevelStats ? commonLevelStats->GetExperience() : 0);
  if (data && data->GetBool(DataType::FirstTimeOpened)) {
    Hub::emit(HubEvent::FirstTimeOpened);
    data->SetData(DataType::FirstTimeOpened, false);
  }
}

void GameHandler::OnStartMoving() {
  if (gameStarted_) return;
  gameStarted_ = true;
  Hub::emit(HubEvent::LevelStarted);
}

void GameHandler::OnMoneyChange(const HubPayload& payload) {
  // A change that carries no total is a raiser's mistake; read as 0 it would wipe the player's money.
  if (!std::holds_alternative<int64_t>(payload) && !std::holds_alternative<int32_t>(payload)) {
    LogError("MoneyChange without a money total");
    return;
  }
  const int64_t total = PayloadAs<int64_t>(payload);
  if (total < 0) {
    LogError("Money is negative: {}", total);
    return;
  }
  DataHandler* data = DataHandler::Instance();
  if (!data) return;
  data->SetData(DataType::Money, total);
  if (lastMoneyValue_ != 0 && total > lastMoneyValue_) {
    const int64_t rise = total - lastMoneyValue_;
    data->SetData(DataType::TotalMoneyCollected, SaturatingAdd(data->GetLong(DataType::TotalMoneyCollected), rise));
  }
  lastMoneyValue_ = total;
}

void GameHandler::OnAdsTicketsChange(const HubPayload& payload) {
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::AdsTickets, PayloadAs<int32_t>(payload));
}

void GameHandler::OnContinueClick() {
  StartRoutine(Util::EndOfFrame([this] { Reload(); }));
}

void GameHandler::Reload() { world().LoadScene(world().activeScene()); }

bool GameHandler::SaveData() { return SaveEverything(); }

bool GameHandler::SaveEverything() {
  LogInfo("Saving Data..");
  Hub::emit(HubEvent::SaveData);
  GameSaver* saver = GameSaver::Instance();
  DataHandler* data = DataHandler::Instance();
  // Both stores are written even when the first fails: each keeps what it could not write marked.
  const bool objects = !saver || saver->SaveState();
  const bool values = !data || data->SaveAllData();
  if (!objects || !values) {
    LogWarning("Some data could not be saved; it is tried again");
    return false;
  }
  LogInfo("All data saved");
  return true;
}

void GameHandler::OnApplicationPause(bool paused) {
  if (paused) SaveData();
}

void GameHandler::OnApplicationQuit() { SaveData(); }

// The last save of the scene, once per scene change and once at the end: every component that hears the save
// still stands and is still subscribed, which it no longer is once the teardown has reached it.
void GameHandler::OnSceneClosing() {
  SaveData();
  closingSaved_ = true;
}

// Destroyed on its own, with the scene going on, the game object still leaves everything saved.
void GameHandler::OnDestroy() {
  if (!closingSaved_) SaveData();
}

double GameHandler::GetPriceModifier() {
  const GameHandler* g = Instance();
  return g && g->commonLevelStats ? g->commonLevelStats->GetPriceModifier() : 1.0;
}

double GameHandler::GetRewardModifier() {
  const GameHandler* g = Instance();
  return g && g->commonLevelStats ? g->commonLevelStats->GetRewardModifier() : 1.0;
}

double GameHandler::GetIncomeMultiplier() {
  // The offline-earnings screen measures the income per minute; a sixth of it is the income of ten seconds.
  constexpr double kTenSecondsPerMinute = 6;
  const IdleEarningsUI* idle = IdleEarningsUI::Instance();
  return idle ? idle->GetIdleIncomePerMinute() / kTenSecondsPerMinute : 1.0;
}

void LoadingScreenHandler::Start() {
  if (const DataHandler* data = DataHandler::Instance();
      data && data->Has(DataType::LastOpenedScene, DataFormatType::String))
    sceneName = data->GetString(DataType::LastOpenedScene);
  // A stored name that no longer exists opens the first restaurant; so does the loading scene's own name, which
  // would otherwise load itself for ever.
  if (!world().HasScene(sceneName) || sceneName == world().activeScene()) {
    LogWarning("LoadingScreenHandler: no scene named {}, opening {}", sceneName, kFirstRestaurant);
    sceneName = kFirstRestaurant;
  }
  StartRoutine(LoadScene());
}

Routine LoadingScreenHandler::LoadScene() {
  const std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(sceneName);
  co_await NextFrame();
  co_await NextFrame();
  while (!load->isDone()) co_await NextFrame();
}

void AppLaunchCounter::Start() {
  if (DataHandler* data = DataHandler::Instance(); data && data->Has(DataType::AppLaunches, DataFormatType::Int))
    data->SetData(DataType::AppLaunches, SaturateToInt32(static_cast<double>(data->GetInt(DataType::AppLaunches)) + 1));
}

void AppLaunchCounter::SaveData() {
  if (DataHandler* data = DataHandler::Instance()) data->SaveAllData();
}

}  // namespace ps
