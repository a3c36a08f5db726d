// The level-up in the juice bar as a player meets it: the experience crosses the first level, the screen takes
// the controls, and one finger taps through the free upgrade, the bonus and the continue tap, after which the
// player walks again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/ui_document_component.h"
#include "floor/experience_manager.h"
#include "floor/player_resources.h"
#include "floor/player_upgrade_manager.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/level_up_ui.h"

namespace ps {
namespace {

class LevelUpSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
    world.OpenSceneNow(kJuiceBarScene);
    pilot.Wait(3);  // the loading cover lifts
  }
  UiElement& Element(const char* name) {
    UiElement* root = world.Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("LevelUp");
    UiElement* e = root && name != std::string_view("LevelUp") ? root->Q(name) : root;
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  bool Shown(const char* name) { return ShowsOnScreen(&Element(name)); }
  float PlayerX() { return PlayerResources::Instance()->transform().position().x; }

  TempDir data;
  const std::unique_ptr<World> headless = MakeHeadlessWorld({.seed = 4, .dataDir = data.path()});
  World& world = *headless;
  FingerPilot pilot{world};
};

TEST_F(LevelUpSceneTest, AFingerTapsThroughTheFirstLevelUpAndThePlayerWalksAgain) {
  ASSERT_NE(PlayerUpgradeManager::Instance(), nullptr) << "the frame placed the player's upgrades";
  ASSERT_NE(LevelUpUI::Instance(), nullptr);
  const PlayerUpgradeStats& upgrades = *PlayerUpgradeManager::Instance()->stats;
  const int64_t money = DataHandler::Instance()->GetLong(DataType::Money);

  // The juice bar's tutorial holds the first level back until it is done.
  TutorialEventManager::Instance()->ForceCompleteTutorial();
  ExperienceManager::Instance()->AddExperience(ExperienceManager::Instance()->GetExperienceToNextLevel());
  ASSERT_TRUE(pilot.RunUntil([&] { return Shown("LevelUp"); }, 2));
  EXPECT_FALSE(ControlsUI::Instance()->isControllable());
  const float before = PlayerX();
  pilot.Drag({1, 0}, 0.5);
  EXPECT_NEAR(PlayerX(), before, 0.01f) << "no walking under the screen";

  ASSERT_TRUE(pilot.RunUntil([&] { return Shown("UpgradeRoot"); }, 6));
  pilot.Tap(Element("StackSizeButton"));
  EXPECT_EQ(upgrades.GetStackSizeUpgrades(), 1);
  ASSERT_TRUE(pilot.RunUntil([&] { return Shown("BonusCashRoot"); }, 3));
  pilot.Tap(Element("CollectButton"));
  ASSERT_TRUE(pilot.RunUntil([&] { return Shown("TouchToContinue"); }, 3));
  EXPECT_GT(DataHandler::Instance()->GetLong(DataType::Money), money) << "the bonus was paid";

  pilot.Tap({270, 480});
  EXPECT_FALSE(Shown("LevelUp"));
  ASSERT_TRUE(pilot.RunUntil([&] { return ControlsUI::Instance()->isControllable(); }, 1));
  pilot.Drag({1, 0}, 0.5);
  EXPECT_GT(PlayerX(), before + 0.5f) << "the player walks again";
}

}  // namespace
}  // namespace ps
