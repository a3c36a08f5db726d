#include "bench/game/full_buffet.h"

#include <ctime>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "actors/hiring_manager.h"
#include "actors/staff_base.h"
#include "engine/core/screen.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/player_free_base.h"
#include "framework/game_handler.h"
#include "progression/booster_box_manager.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/buffet/buffet_customer.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/kit/developer_menu.h"
#include "support/finger_pilot.h"

namespace ps::bench {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kFirstDay = (1'767'225'600LL + 62'135'596'800LL) * kTicksPerSecond;  // 2026-01-01, in ticks
constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr double kSettleSeconds = 0.5;    // after an opening, before the save is read again
constexpr double kStartSeconds = 1;       // a desk's own start, before its rows are bought
constexpr float kPlayerTolerance = 0.6f;  // m: near enough to a view's spot
constexpr double kWalkLimit = 30;         // game seconds to any spot of the floor

}  // namespace

FullBuffet::FullBuffet(std::string dataDir, uint64_t seed)
    : dataDir_(std::move(dataDir)), seed_(seed), ticks_(std::make_shared<int64_t>(kFirstDay)) {}

FullBuffet::~FullBuffet() = default;

void FullBuffet::Open() {
  world_.reset();  // the old buffet saves as it goes
  world_ = std::make_unique<World>(WorldConfig{.seed = seed_,
                                               .clock = WallClock::Fixed(ticks_),
                                               .dataDir = dataDir_,
                                               .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  world_->Get<Screen>().Resize(kScreenWidth, kScreenHeight);
  world_->Get<UiPanel>();
  ConnectUiToInput(*world_);
  world_->RegisterScene(kBuffetScene, BuildBuffetScene);
  world_->OpenSceneNow(kBuffetScene);
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FullBuffet::Frame(double delta, FrameTimes* times) {
  const double cpu = ThreadSeconds();
  const auto start = std::chrono::steady_clock::now();
  world_->Frame(delta);
  const double spent = SecondsSince(start);
  if (times) {
    times->wall.push_back(spent);
    times->cpu.push_back(ThreadSeconds() - cpu);
  }
  Tick(delta);
  return spent;
}

void FullBuffet::Tick(double delta) { *ticks_ += static_cast<int64_t>(delta * kTicksPerSecond); }

bool FullBuffet::WalkPlayerTo(Vec3 target, double settle) {
  const PlayerFreeBase* player = world_->FindObjectOfType<PlayerFreeBase>();
  if (!player) return false;
  FingerPilot pilot(*world_);
  pilot.followPaths = true;
  pilot.afterFrame = [this] { Tick(FingerPilot::kFrame); };
  // A desk's pad or a booster box on the way opens a menu, which holds the controls and the camera: it is
  // closed as its own "Done" or close button would.
  pilot.screens = [this] {
    bool closed = false;
    for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>())
      if (desk->inUse) {
        desk->ExitHiringMenu();
        closed = true;
      }
    for (BoosterBoxManager* boxes : world_->FindObjectsOfType<BoosterBoxManager>())
      if (boxes->MenuPending()) {
        boxes->ExitMenu();
        closed = true;
      }
    return closed;
  };
  const bool there = pilot.WalkTo(player->transform(), target, kPlayerTolerance, kWalkLimit);
  pilot.Wait(settle);
  return there;
}

void FullBuffet::Run(double seconds, double delta, FrameTimes* frames) {
  const double end = world_->time().realTime + seconds;
  while (world_->time().realTime < end) Frame(delta, frames);
}

void FullBuffet::BuyEverything(double secondsPerLock, FrameTimes* frames) {
  Open();
  // The top level first, read again from the save, so that every pad is on offer.
  const std::vector<ExperienceData>& levels = ExperienceManager::Instance()->GetExperienceData();
  if (levels.empty()) throw std::runtime_error("the buffet has no experience table");
  GameHandler::Instance()->commonLevelStats->SetExperience(
      levels.back().experienceNeeded, static_cast<int32_t>(levels.size()) - 1, levels.back().title);
  Run(kSettleSeconds, kFrame, nullptr);
  Open();
  Run(kSettleSeconds, kFrame, nullptr);
  TutorialEventManager::Instance()->ForceCompleteTutorial();
  // As the developer menu finishes a restaurant: a room is paid, a sign opened, one after the other.
  for (const Ref<GenericLock>& held : kit::LocksInFinishingOrder(*world_)) {
    GenericLock* lock = held.Get();
    if (!lock || lock->isUnlocked) continue;  // opened with another, or gone with what it hid
    if (auto* room = dynamic_cast<LockedRoom*>(lock))
      room->Pay(room->GetCurrentPrice());
    else
      lock->Unlock(/*skip=*/true);
    Run(kStartSeconds, kFrame, frames);
    HireEveryDesk();
    Run(secondsPerLock - kStartSeconds, kFrame, frames);
  }
}

// Every desk that stands, bought out as its menu's three rows would be: all the staff it offers, with every
// capacity and speed step.
void FullBuffet::HireEveryDesk() {
  for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>()) {
    const HiringStats& stats = *desk->hiringStats;
    while (stats.GetStaffHired() < static_cast<int32_t>(stats.GetHiringDatas().size())) desk->HireAction();
    while (stats.GetCapacityUpgrades() < static_cast<int32_t>(stats.GetCapacityDatas().size()))
      desk->UpgradeCapacityAction();
    while (stats.GetSpeedUpgrades() < static_cast<int32_t>(stats.GetSpeedDatas().size())) desk->UpgradeSpeedAction();
    // The menu shows the rows as bought.
    const int32_t bought[] = {stats.GetStaffHired(), stats.GetCapacityUpgrades(), stats.GetSpeedUpgrades()};
    for (size_t row = 0; row < desk->buttonDatas.size() && row < std::size(bought); ++row)
      desk->buttonDatas[row].levelIndex = bought[row];
  }
}

bool FullBuffet::RunUntilEating(int eating, double limitSeconds, FrameTimes* frames) {
  const double end = world_->time().realTime + limitSeconds;
  while (Count().eating < eating) {
    if (world_->time().realTime >= end) return false;
    Run(1, kFrame, frames);
  }
  return true;
}

Crowd FullBuffet::Count() const {
  Crowd c;
  for (const BuffetCustomer* customer : world_->FindObjectsOfType<BuffetCustomer>()) {
    ++c.customers;
    const BuffetCustomerState state = customer->stateMachine.GetState();
    if (state == BuffetCustomerState::Eat || state == BuffetCustomerState::Drink) ++c.eating;
  }
  for (const HiringManager* desk : world_->FindObjectsOfType<HiringManager>())
    for (const Ref<StaffBase>& employee : desk->employees)
      if (employee) ++c.staff;
  for (const NavMeshAgent* agent : world_->FindObjectsOfType<NavMeshAgent>())
    if (agent->isActiveAndEnabled()) ++c.agents;
  for (const Money* piece : world_->FindObjectsOfType<Money>())
    if (piece->collectable) ++c.moneyLying;
  for (const GenericLock* lock : world_->FindObjectsOfType<GenericLock>(/*includeInactive=*/true))
    if (!lock->isUnlocked) ++c.lockedLeft;
  c.gameHours = world_->time().realTime / 3600;
  return c;
}

}  // namespace ps::bench
