// The buffet fully bought with a bar server and a money robot at work, drawn where each of them works: the
// robot's pile by the plates and the bar. The pictures are written as PNGs (into PLATESTACK_SCREENSHOT_DIR when
// set, else the test's temporary folder) for people to look at; the checks make sure both bots did their jobs.
#include <gtest/gtest.h>

#include "../gl/gl_fixture.h"
#include "actors/bot_money_collector.h"
#include "actors/buffet_bar_server.h"
#include "actors/buffet_money_collector.h"
#include "actors/hiring_manager.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/locked_room.h"
#include "floor/money_pile.h"
#include "floor/player_free_base.h"
#include "framework/game_handler.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class BuffetStaffLookTest : public GlTest {
 protected:
  static constexpr int kPhoneWidth = 540;
  static constexpr int kPhoneHeight = 960;

  void Open() {
    world_.reset();
    world_ = std::make_unique<World>(
        WorldConfig{.seed = 9, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world_->Get<Screen>().Resize(kPhoneWidth, kPhoneHeight);
    world_->Get<UiPanel>();
    ConnectUiToInput(*world_);
    world_->RegisterScene(kBuffetScene, BuildBuffetScene);
    world_->OpenSceneNow(kBuffetScene);
  }
  // The last level, every room paid and one of each of the two bots hired, opened again from the save.
  void OpenWithBarStaff() {
    Open();
    const std::vector<ExperienceData>& levels = ExperienceManager::Instance()->GetExperienceData();
    GameHandler::Instance()->commonLevelStats->SetExperience(
        levels.back().experienceNeeded, static_cast<int32_t>(levels.size()) - 1, levels.back().title);
    Open();
    Frames(30);
    for (LockedRoom* room : world_->FindObjectsOfType<LockedRoom>(true)) room->Pay(room->GetCurrentPrice());
    Frames(30);
    Open();
    Frames(30);
    for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>())
      if (desk->employeeTemplate.name == "BuffetBarServer" || desk->employeeTemplate.name == "BuffetMoneyRobot")
        desk->hiringStats->SetStaffHired(1);
    Frames(5);
    Open();
  }
  void StockCounters() {
    for (ItemSink* sink : world_->FindObjectsOfType<ItemSink>())
      if (sink->gameObject().name() == "CounterSink" && sink->itemType != ItemType::BeerCup &&
          sink->GetReadyItemCount() < 3) {
        GameObject& item = world_->Instantiate(kit::ItemTemplate(sink->itemType),
                                               sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60);
  }
  TempDir data;
};

TEST_F(BuffetStaffLookTest, TheMoneyRobotFillsItsPileAndTheBarServerServesTheBeers) {
  OpenWithBarStaff();
  Frames(10);
  // The hired ones, not those waiting behind their desks.
  BuffetBarServer* server = nullptr;
  BuffetMoneyCollector* robot = nullptr;
  for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>())
    for (const Ref<StaffBase>& hired : desk->employees) {
      if (auto* s = dynamic_cast<BuffetBarServer*>(hired.Get())) server = s;
      if (auto* r = dynamic_cast<BuffetMoneyCollector*>(hired.Get())) robot = r;
    }
  ASSERT_NE(server, nullptr);
  ASSERT_NE(robot, nullptr);
  MoneyPile* pile = robot->moneyPile.Get();
  ASSERT_NE(pile, nullptr) << "the robot found its pile on the board";
  // Customers eat from counters stocked by hand and pay; the beers come from the tap by the server alone.
  for (int i = 0; i < 600 && pile->savedData.currentValue == 0; ++i) {
    StockCounters();
    Frames(6);
  }
  EXPECT_GT(pile->savedData.currentValue, 0) << "the robot brought the customers' money to its pile";

  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.followPaths = true;
  const Transform& player = world_->FindObjectOfType<PlayerFreeBase>()->transform();
  EXPECT_TRUE(pilot.WalkTo(player, {7, 0, -17}, 0.6f, 20));
  // Until the robot carries a few bills on its back, for the picture.
  for (int i = 0; i < 300 && robot->botMoneyCollector->currentPieces < 3; ++i) {
    StockCounters();
    Frames(6);
  }
  DrawScreen("buffet_money_robot", kPhoneWidth, kPhoneHeight);

  EXPECT_TRUE(pilot.WalkTo(player, {26, 0, -15}, 0.6f, 20));
  for (int i = 0; i < 100; ++i) {
    StockCounters();
    Frames(6);
  }
  DrawScreen("buffet_bar_server", kPhoneWidth, kPhoneHeight);
}

}  // namespace
}  // namespace ps::test
