// The juice bar hands over to the next restaurant at the level-up to its last level: when the level-up starts
// the portal's menu loses its close button and the next restaurant becomes the one the game opens; when it
// ends the player is walked into the portal, whose menu can then only travel on. Other level-ups do nothing.
#include "restaurants/tutorial/tutorial_restaurant_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/ui/ui_document_component.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_reactions.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/tutorial_event_manager.h"
#include "progression/world_portal.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class TutorialRestaurantHandlerTest : public ::testing::Test {
 protected:
  void Open(const std::string& first = kJuiceBarScene) {
    pilot.reset();
    world.reset();
    world = OpenHeadlessScene({.seed = 4, .dataDir = data.path()}, first,
                              {{kMainLoadingScene, BuildMainLoadingScene},
                               {kJuiceBarScene, BuildJuiceBarScene},
                               {kBuffetScene, BuildBuffetScene}});
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->Wait(3);  // the loading cover lifts
  }
  WorldPortal& Portal() { return *world->FindObjectOfType<WorldPortal>(); }
  // Whether the menu's close button would show with the menu.
  bool CloseShown() {
    UiElement* menu = Portal().worldMenu.Get();
    for (const UiElement* e = menu->Q(WorldPortal::kCloseName); e && e != menu; e = e->parent())
      if (!e->displayed()) return false;
    return true;
  }
  std::string Stored() { return DataHandler::Instance()->GetString(DataType::LastOpenedScene); }
  Vec3 PlayerAt() { return PlayerReactions::Instance()->transform().position(); }
  static int32_t NeededFor(int32_t level) { return ExperienceManager::Instance()->GetExperienceNeededForLevel(level); }
  // Adds the experience of the next level and waits for its screen.
  void LevelUp(int32_t experience) {
    // The juice bar's tutorial holds the first level back until it is done.
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ExperienceManager::Instance()->AddExperience(experience - ExperienceManager::Instance()->GetExperience());
    ASSERT_TRUE(pilot->RunUntil([] { return LevelUpShows(); }, 8));
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(TutorialRestaurantHandlerTest, TheFirstLevelUpLeavesThePortalAsItWas) {
  Open();
  const Vec3 start = PlayerAt();
  LevelUp(NeededFor(1));
  ASSERT_TRUE(TapThroughLevelUp(*pilot));
  pilot->Wait(3);
  EXPECT_TRUE(CloseShown());
  EXPECT_EQ(Stored(), kJuiceBarScene);
  EXPECT_FALSE(Portal().inUse);
  EXPECT_NEAR(glm::distance(PlayerAt(), start), 0, 0.05f) << "nobody walks the player";

  // A level the juice bar does not have (a third level-up) is no hand-over either.
  Hub::emit(HubEvent::LevelUpStart, int32_t{3});
  Hub::emit(HubEvent::LevelUpEnd);
  pilot->Wait(3);
  EXPECT_TRUE(CloseShown());
  EXPECT_EQ(Stored(), kJuiceBarScene);
  EXPECT_NEAR(glm::distance(PlayerAt(), start), 0, 0.05f);
}

TEST_F(TutorialRestaurantHandlerTest, TheLastLevelUpStoresTheNextRestaurantAndWalksThePlayerIntoThePortal) {
  Open();
  LevelUp(NeededFor(1));
  ASSERT_TRUE(TapThroughLevelUp(*pilot));
  LevelUp(NeededFor(2));
  EXPECT_FALSE(CloseShown()) << "hidden as the level-up starts";
  EXPECT_EQ(Stored(), "Buffet");
  EXPECT_FALSE(Portal().inUse) << "the walk waits for the screen to close";

  ASSERT_TRUE(TapThroughLevelUp(*pilot));
  ASSERT_TRUE(pilot->RunUntil([&] { return Portal().inUse; }, 12)) << "the player was walked onto the pad";
  const Vec3 pad = Portal().GetEnterZone()->transform().position();
  EXPECT_LT(glm::distance(Vec2{PlayerAt().x, PlayerAt().z}, Vec2{pad.x, pad.z}), 0.9f);
  EXPECT_FALSE(CloseShown());
}

TEST_F(TutorialRestaurantHandlerTest, AGameClosedDuringTheLastLevelUpReopensInTheNextRestaurant) {
  Open();
  LevelUp(NeededFor(1));
  ASSERT_TRUE(TapThroughLevelUp(*pilot));
  LevelUp(NeededFor(2));
  world->Shutdown();  // closed with the level-up screen up

  // A cold start opens the stored restaurant.
  Open(kMainLoadingScene);
  EXPECT_EQ(Stored(), "Buffet");
  EXPECT_TRUE(pilot->RunUntil([&] { return world->activeScene() == kBuffetScene; }, 3));
}

}  // namespace
}  // namespace ps
