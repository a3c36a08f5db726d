#pragma once
// A shipped restaurant opened from a data folder of its own, with one finger that taps through its level-ups: what
// the restaurants' scene tests start from, and the looks they take at the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/item.h"
#include "floor/item_type.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {

class RestaurantSceneTest : public ::testing::Test {
 protected:
  static constexpr double kReachSeconds = 5;  // a walk that takes longer ran into the furniture

  RestaurantSceneTest(std::string scene, SceneBuilder build) : scene_(std::move(scene)), build_(std::move(build)) {}

  // Opens the restaurant again on the same folder, with a new finger, past the loading cover.
  void Open() {
    pilot.reset();
    world.reset();
    world = OpenHeadlessScene({.seed = 7, .dataDir = data.path()}, scene_, build_);
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);  // the loading cover lifts
  }
  // The last level reached and every room paid, then the game closed and opened from its save. Rooms inside
  // rooms show only once the outer one is bought: they take `payRounds` rounds, each with its reveal's time.
  void OpenUnlocked(int payRounds = 1, double revealSeconds = 1) {
    Open();
    ReachLevel();
    Open();  // the level locks open as the scene starts
    for (int round = 0; round < payRounds; ++round) {
      PayEveryRoom(*world);
      pilot->Wait(revealSeconds);
    }
    Open();
  }

  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  Stacker& Carried() { return *Player().gameObject().GetComponent<Stacker>(); }
  int Carrying(ItemType type) { return Carried().GetITemStack().CountType(type, true); }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  double Now() { return world->time().time; }
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> found;
    for (T* t : world->FindObjectsOfType<T>())
      if (t->gameObject().activeInHierarchy()) found.push_back(t);
    return found;
  }
  // Walks up to a pile from the front and leans in; a pile the front cannot reach (the back tray of a cooking
  // line) is reached from the side.
  void Reach(const Component& pile, const std::function<bool()>& done, bool sideFirst = false) {
    const Vec3 at = pile.transform().position();
    const Vec3 front = at + Vec3{0, 0, -0.95f}, side = at + Vec3{0.9f, 0, 0};
    for (Vec3 from : {sideFirst ? side : front, sideFirst ? front : side}) {
      if (!pilot->WalkTo(Player(), from, 0.25f, kReachSeconds)) continue;
      pilot->Drag({from.x > at.x ? -1.0f : 0.0f, from.x > at.x ? 0.0f : 1.0f}, 0.25);
      if (pilot->RunUntil(done, 4)) return;
    }
  }

  // Items of these kinds wherever they are: in piles, in hands, on tables.
  size_t ItemsOf(std::initializer_list<ItemType> kinds) {
    size_t count = 0;
    for (Item* item : Active<Item>()) count += std::find(kinds.begin(), kinds.end(), item->itemType) != kinds.end();
    return count;
  }
  size_t Tables() {
    size_t count = 0;
    for (BotLocation* seat : Active<BotLocation>()) count += seat->type == BotLocationType::Table;
    return count;
  }
  // Plates and cups are made only at a start and go round, so unless the rooms of tables bring their own, they,
  // not the tables, bound how many guests sit down. Fully bought, at least as many go round as there are tables:
  // when the rooms are bought in play, and at every start after.
  void ExpectAsManyGoingRoundAsTables(std::initializer_list<ItemType> kinds) {
    Open();
    ReachLevel();
    Open();
    const size_t before = ItemsOf(kinds);
    PayEveryRoom(*world);
    pilot->Wait(1);
    EXPECT_GT(ItemsOf(kinds), before);
    EXPECT_GE(ItemsOf(kinds), Tables()) << "bought during play";
    Open();
    EXPECT_GE(ItemsOf(kinds), Tables()) << "at a start";
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;

 private:
  std::string scene_;
  SceneBuilder build_;
};

}  // namespace ps
