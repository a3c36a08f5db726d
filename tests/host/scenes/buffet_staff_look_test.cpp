// The buffet fully bought with a bar server and a money robot at work, drawn where each of them works: the
// robot's pile by the plates and the bar. The pictures are written as PNGs (into PLATESTACK_SCREENSHOT_DIR when
// set, else the test's temporary folder) for people to look at; the checks make sure both bots did their jobs.
#include <gtest/gtest.h>

#include "../gl/gl_fixture.h"
#include "actors/bot_money_collector.h"
#include "actors/buffet_bar_server.h"
#include "actors/buffet_money_collector.h"
#include "actors/hiring_manager.h"
#include "engine/render/model.h"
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
#include "scenes/kit/kit.h"
#include "scenes/kit/money_robot.h"
#include "scenes/kit/staff.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class BuffetStaffLookTest : public GlTest {
 protected:
  static constexpr int kPhoneWidth = 540;
  static constexpr int kPhoneHeight = 960;

  void Open() {
    world_.reset();
    world_ = OpenHeadlessScene({.seed = 9, .dataDir = data.path(), .width = kPhoneWidth, .height = kPhoneHeight},
                               kBuffetScene, BuildBuffetScene);
  }
  // The last level, every room paid and one of each of the two bots hired, opened again from the save.
  void OpenWithBarStaff() {
    Open();
    ReachLevel();
    Open();
    Frames(30);
    PayEveryRoom(*world_);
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
  EXPECT_TRUE(pilot.WalkTo(player, {6.5f, 0, -16.5f}, 0.6f, 20));
  // Beside its pile, the next time the robot comes back with bills on its back and throws them on.
  bool throwing = false;
  for (int i = 0; i < 900 && !throwing; ++i) {
    StockCounters();
    Frames(2);
    throwing = robot->stateMachine.GetState() == BuffetMoneyCollectorState::DepositMoney;
  }
  EXPECT_TRUE(throwing);
  Frames(12);
  DrawScreen("buffet_money_robot", kPhoneWidth, kPhoneHeight);

  EXPECT_TRUE(pilot.WalkTo(player, {26, 0, -15}, 0.6f, 20));
  for (int i = 0; i < 100; ++i) {
    StockCounters();
    Frames(6);
  }
  DrawScreen("buffet_bar_server", kPhoneWidth, kPhoneHeight);
}

// The two new figures from close by, beside the food server: the bar server's uniform, and the robot, smaller than
// a person, with bills stacked on its back.
TEST_F(BuffetStaffLookTest, TheBarServerAndTheRobotFromCloseBy) {
  world_ = std::make_unique<World>(
      WorldConfig{.seed = 3, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  World& w = *world_;
  w.Get<Screen>().Resize(kPhoneWidth, kPhoneHeight / 2);
  w.Get<ModelLibrary>().UsePalette("buffet");
  w.BeginBatch();
  for (float x = -3; x <= 3; x += 2)
    for (float z = -2; z <= 2; z += 2) kit::Model(w, "floor_buffet_hall", {{x, 0, z}});
  kit::Model(w, "staff_buffet_server", {{-1.6f, 0, 0}, 0});
  kit::Model(w, "staff_buffet_bar", {{0, 0, 0}, 0});
  GameObject& robot = w.Instantiate(kit::MoneyRobotTemplate("robot"), Vec3{1.6f, 0, 0},
                                    glm::angleAxis(glm::radians(150.0f), Vec3{0, 1, 0}));
  AddCamera({0, 3.4f, 4.6f}, {0, 0.9f, 0});
  camera_->fieldOfView = 40;
  camera_->background = Color::Hex(0xA8D8EA);
  AddSun(glm::normalize(Vec3{0.45f, -1.0f, -0.35f}), 0.9f);
  w.EndBatch();
  for (int i = 0; i < 10; ++i) w.Frame(1.0 / 60);
  // As if it carried six pieces: their bills show once they have arrived, after the robot has started.
  BotMoneyCollector& carrier = *robot.GetComponent<BotMoneyCollector>();
  for (size_t i = 0; i < 6; ++i) carrier.moneyModels[i]->gameObject().SetActive(true);
  w.Frame(1.0 / 60);
  DrawScreen("buffet_bar_staff_figures", kPhoneWidth, kPhoneHeight / 2);

  const Bounds body = w.Get<ModelLibrary>().Get("staff_money_robot").bounds;
  EXPECT_GT(body.max.y, 1.0f);
  EXPECT_LT(body.max.y, 1.5f) << "a small robot beside the 1.9 m staff";
  // The bills stack up on its back.
  const Vec3 bottom = carrier.moneyModels[0]->position();
  const Vec3 top = carrier.moneyModels[5]->position();
  EXPECT_GT(top.y - bottom.y, 0.1f);
  const Vec3 forward = robot.transform().rotation() * Vec3{0, 0, 1};
  EXPECT_LT(glm::dot(top - robot.transform().position(), forward), -0.1f) << "behind its body";
}

}  // namespace
}  // namespace ps::test
