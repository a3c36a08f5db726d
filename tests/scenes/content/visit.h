#pragma once
// One restaurant of the road opened from a data folder of its own as the game opens it, the stages its floor plan
// is checked at, and what its desks hire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/hiring_manager.h"
#include "actors/staff_type.h"
#include "app/register_scenes.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/item_type.h"
#include "floor/locked_room.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/mission_manager.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/kit/developer_menu.h"
#include "scenes/kit/road.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::content {

// The loading cover lifts and the first customers set off.
inline constexpr double kCoverSeconds = 3;
// The start's own reports, before the missions are restored at 1.5 s.
inline constexpr double kStartReportSeconds = 1.2;
// As the developer menu waits: a paid room's reveal runs.
inline constexpr double kPayRoomSeconds = 1;
inline constexpr double kOpenLockSeconds = 0.2;

// The restaurants of the road that the game registers.
std::vector<const kit::RoadStop*> RegisteredStops();

// An object as the floor plan nests it, "Room/Counter/CounterSource".
std::string PathOf(const GameObject& object);
std::string PathOf(const Component& c);

// The board a bot takes its places from: most kinds share one per staff type, a restaurant's own bots have their
// own.
enum class Board { ByStaffType, BakeryCoffee, BakeryIcecream, MexicanBar };

// A desk's bot as the rules see it.
struct Employee {
  StaffType type = StaffType::PlatesFiller;
  Board board = Board::ByStaffType;
  float radius = 0;    // its walking agent's
  float stopping = 0;  // its walking agent's stopping distance
  bool manualOnly = false;
  std::vector<ItemType> whiteList;
  bool stacksByContact = false;  // it switches its stacker to automatic at tables
  bool usesFarms = false;        // a cook that picks its crops from the fields instead of the shared board's crates
  std::string name;
};

// What the desk's bots are, read from a copy of its template built switched off.
Employee EmployeeOf(World& world, const HiringManager& desk);

// One restaurant opened from its data folder as the game opens it.
class Visit {
 public:
  explicit Visit(const kit::RoadStop& stop) : stop(stop) {}

  // A start: the scene built from the data folder, the start's own mission reports caught, the cover lifted.
  void Open() {
    pilot.reset();
    world.reset();
    world = MakeHeadlessWorld({.seed = 5, .dataDir = data.path()});
    RegisterScenes(*world);
    world->OpenSceneNow(stop.scene);
    DataHandler::Instance()->SetData(DataType::LastOpenedScene, std::string(stop.scene));
    CatchStartReports();
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(kStartReportSeconds);
    KeepStartReports();
    pilot->Wait(kCoverSeconds - kStartReportSeconds);
  }

  // Every lock opened in the developer menu's order, the tutorial done and the top level reached; then, after a
  // restart, one hire at every desk and a restart again.
  void Finish() {
    for (const Ref<GenericLock>& lock : kit::LocksInFinishingOrder(*world)) {
      GenericLock* open = lock.Get();
      if (!open || open->isUnlocked) continue;
      if (auto* room = dynamic_cast<LockedRoom*>(open)) {
        room->Pay(room->GetCurrentPrice());
        pilot->Wait(kPayRoomSeconds);
      } else {
        open->Unlock(/*skip=*/true);
        pilot->Wait(kOpenLockSeconds);
      }
    }
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ReachLevel();
    Open();
    for (HiringManager* desk : world->FindObjectsOfType<HiringManager>(true))
      if (desk->hiringStats) desk->hiringStats->SetStaffHired(std::max(desk->hiringStats->GetStaffHired(), 1));
    Open();
  }

  // The kinds reported while the scene started, read from a catch-all list that stood in for the persisting
  // trackers meanwhile.
  std::vector<MissionItem> startReports;
  std::vector<MissionTracker> persisting;  // the scene's own persisting trackers

  const kit::RoadStop& stop;
  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;

 private:
  // Every kind a report can name, at -1 so that any report shows; a report changes only the first that matches.
  void CatchStartReports() {
    MissionManager* missions = MissionManager::Instance();
    persisting = missions ? missions->persistingTrackers : std::vector<MissionTracker>{};
    if (!missions) return;
    std::vector<MissionTracker> all;
    for (int32_t type = 0; type < kMissionTypeCount; ++type)
      for (int32_t target = 0; target < kMissionTargetTypeCount; ++target)
        for (int32_t item = 0; item < kItemTypeCount; ++item) {
          MissionTracker t;
          t.missionItem.missionType = static_cast<MissionType>(type);
          t.missionItem.missionTargetType = static_cast<MissionTargetType>(target);
          t.missionItem.itemType = static_cast<ItemType>(item);
          t.currentValue = -1;
          all.push_back(t);
        }
    missions->persistingTrackers = std::move(all);
  }
  // The scene's own trackers back, with what the start reported to them.
  void KeepStartReports() {
    startReports.clear();
    MissionManager* missions = MissionManager::Instance();
    if (!missions) return;
    for (const MissionTracker& t : missions->persistingTrackers)
      if (t.currentValue >= 0) startReports.push_back(t.missionItem);
    std::vector<MissionTracker> own = persisting;
    for (MissionTracker& p : own)
      for (const MissionTracker& t : missions->persistingTrackers)
        if (t.currentValue >= 0 && p.missionItem.SameKind(t.missionItem))
          p.currentValue = std::max(p.currentValue, t.currentValue);
    missions->persistingTrackers = std::move(own);
  }
};

// A scene at one stage of the walk; failures name it, the object and the rule.
struct Stage {
  World& world;
  std::string where;  // "Buffet at its start"
  std::vector<Employee> staff;
  std::string Fail(const std::string& object, const std::string& rule) const {
    return where + ": " + object + ": " + rule;
  }
  template <class T>
  std::vector<T*> Active() const {
    return world.FindObjectsOfType<T>();
  }
  template <class T>
  std::vector<T*> All() const {
    return world.FindObjectsOfType<T>(true);
  }
};

Stage StageOf(Visit& visit, const char* when);

// Every restaurant of the road, walked one by one.
class ContentTest : public ::testing::TestWithParam<const kit::RoadStop*> {};

}  // namespace ps::content
