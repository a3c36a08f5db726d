// The way out of the juice bar as a player meets it: the last level-up ends with the player walked into the
// portal, the menu offers nothing but "Let's go!", and the tap travels on to the buffet with the money kept.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "progression/tutorial_event_manager.h"
#include "progression/world_portal.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"

namespace ps {
namespace {

TEST(JuiceBarTravelTest, TheLastLevelUpWalksThePlayerIntoThePortalWhoseMenuOnlyTravels) {
  TempDir data;
  const std::unique_ptr<World> opened = OpenHeadlessScene({.seed = 6, .dataDir = data.path()}, kJuiceBarScene,
                                                          {{kMainLoadingScene, BuildMainLoadingScene},
                                                           {kJuiceBarScene, BuildJuiceBarScene},
                                                           {kBuffetScene, BuildBuffetScene}});
  World& world = *opened;
  const std::unique_ptr<FingerPilot> tapper = LevelUpTappingPilot(world);
  FingerPilot& pilot = *tapper;
  pilot.Wait(3);

  TutorialEventManager::Instance()->ForceCompleteTutorial();  // it holds the first level back until it is done
  ExperienceManager::Instance()->AddExperience(ExperienceManager::Instance()->GetExperienceToNextLevel());
  pilot.RunUntil([] { return false; }, 8);  // the first level-up, tapped through
  ExperienceManager::Instance()->AddExperience(ExperienceManager::Instance()->GetExperienceToNextLevel());
  WorldPortal* portal = world.FindObjectOfType<WorldPortal>();
  ASSERT_TRUE(pilot.RunUntil([&] { return portal->inUse; }, 25)) << "the menu opened on its own";
  EXPECT_EQ(ExperienceManager::Instance()->GetLevel(), 2);

  UiElement& menu = *portal->worldMenu;
  const std::vector<Button*> buttons = menu.QueryAll<Button>();
  std::vector<Button*> shown;
  for (Button* b : buttons)
    if (ShowsOnScreen(b)) shown.push_back(b);
  ASSERT_EQ(shown.size(), 1u) << "only the travel button is left";
  EXPECT_EQ(shown[0]->name(), WorldPortal::kTravelName);
  EXPECT_EQ(menu.Q<Label>("TravelLabel")->text(), "Let's go!");
  EXPECT_EQ(menu.Q<Label>(WorldPortal::kBodyName)->text(), "Travel to next restaurant.");

  const int64_t money = DataHandler::Instance()->GetLong(DataType::Money);
  pilot.Tap(*shown[0]);
  ASSERT_TRUE(pilot.RunUntil([&] { return world.activeScene() == kBuffetScene; }, 3)) << "the portal opens the buffet";
  pilot.Wait(3);
  EXPECT_EQ(DataHandler::Instance()->GetString(DataType::LastOpenedScene), "Buffet") << "the next start opens it too";
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), money) << "the money comes along";
  EXPECT_EQ(ExperienceManager::Instance()->GetLevel(), 0) << "the buffet starts at its own first level";
}

}  // namespace
}  // namespace ps
