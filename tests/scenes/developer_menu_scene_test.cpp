// The developer menu in the shipped restaurants, pressed with one finger: every button of it in the buffet, where
// "complete restaurant" opens every room and sign in the order a player meets them, reaches the top level and
// restarts into a finished buffet, and the reset in the juice bar, which restarts into a first game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/locked_room.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/boost_manager.h"
#include "progression/debug_ui.h"
#include "progression/idle_earnings_ui.h"
#include "progression/mission_manager.h"
#include "progression/settings_ui.h"
#include "progression/tutorial_event_manager.h"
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

class DeveloperMenuSceneTest : public ::testing::Test {
 protected:
  void Open(const char* scene) {
    pilot.reset();
    world.reset();
    world = OpenHeadlessScene({.seed = 11, .dataDir = data.path()}, scene,
                              {{kMainLoadingScene, BuildMainLoadingScene},
                               {kJuiceBarScene, BuildJuiceBarScene},
                               {kBuffetScene, BuildBuffetScene}});
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);  // the loading cover lifts
    Data().SetData(DataType::LastOpenedScene, scene);
  }
  UiElement& El(const char* name) {
    UiElement* e = world->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  bool Shown(const char* name) { return ShowsOnScreen(&El(name)); }
  void OpenMenu() {
    pilot->Tap(El(SettingsUI::kOpenName));
    pilot->Frames(2);
    ASSERT_TRUE(Shown(SettingsUI::kRootName));
  }
  void DeveloperModeOn() {
    OpenMenu();
    for (int i = 0; i < DebugUI::kDeveloperModeTaps; ++i) pilot->Tap(El(DebugUI::kDeveloperModeName));
    ASSERT_TRUE(Shown(DebugUI::kRootName));
  }
  void Press(const char* button) { pilot->Tap(El(button)); }
  std::string Label(const char* button) { return static_cast<Button&>(El(button)).text(); }
  // Runs until the restart has come round to `scene` again and its cover has lifted.
  bool Restarted(const char* scene) {
    if (!pilot->RunUntil([&] { return world->activeScene() == kMainLoadingScene; }, 30)) return false;
    if (!pilot->RunUntil([&] { return world->activeScene() == scene; }, 5)) return false;
    pilot->Wait(3);
    return true;
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  int64_t Money() { return Data().GetLong(DataType::Money); }
  const MissionTracker* Tracker(MissionType type) {
    for (const MissionTracker& t : MissionManager::Instance()->missionTrackers)
      if (t.missionItem.missionType == type) return &t;
    return nullptr;
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

// Whether `hider` keeps `lock` out of sight: something it reveals holds the lock.
bool Hides(const GenericLock& hider, const GenericLock& lock) {
  for (const auto* list : {&hider.toEnableEarly, &hider.toEnable, &hider.toEnableWithScaleUp})
    for (const Ref<GameObject>& object : *list)
      for (const Transform* t = &lock.transform(); t; t = t->parent())
        if (object && &t->gameObject() == object.Get()) return true;
  return false;
}

TEST_F(DeveloperMenuSceneTest, TheBuffetIsFinishedInTheOrderAPlayerMeetsItsLocks) {
  Open(kBuffetScene);
  const std::vector<Ref<GenericLock>>& order =
      world->FindObjectOfType<DebugUI>()->locksToUnlockWhenCompletingRestaurant;
  ASSERT_EQ(order.size(), world->FindObjectsOfType<GenericLock>(true).size());
  int32_t level = 0;
  // The level from which the player sees each lock: its own sign's, or that of whatever hides it, a room bought
  // on a pad that only shows from a level included.
  std::vector<int32_t> seenFrom(order.size(), 0);
  for (size_t i = 0; i < order.size(); ++i) {
    const GenericLock& lock = *order[i];
    SCOPED_TRACE(lock.gameObject().name());
    int32_t seen = 0;
    if (const auto* sign = dynamic_cast<const ExperienceLock*>(&lock)) seen = sign->levelToUnlock;
    for (size_t j = 0; j < order.size(); ++j) {
      if (j == i || !Hides(*order[j], lock)) continue;
      EXPECT_LT(j, i) << "after " << order[j]->gameObject().name() << ", which hides it";
      if (j < i) seen = std::max(seen, seenFrom[j]);
    }
    seenFrom[i] = seen;
    EXPECT_GE(seen, level) << "no lock of a lower level comes later";
    level = std::max(level, seen);
  }
  EXPECT_EQ(level, ExperienceManager::Instance()->GetMaxLevel()) << "the last rooms come with the top level";
}

TEST_F(DeveloperMenuSceneTest, EveryButtonDoesItsWorkInTheBuffet) {
  Open(kBuffetScene);
  DeveloperModeOn();

  // Money: 40 while the restaurant has earned nothing yet, which the day's money mission counts like any other.
  const MissionTracker* earn = Tracker(MissionType::GetMoney);
  ASSERT_NE(earn, nullptr) << "the buffet's first day asks for money";
  Press(DebugUI::kAddMoneyName);
  EXPECT_EQ(Money(), 40);
  EXPECT_EQ(earn->currentValue, 40);
  // A quarter of the first level's 25 points and one more, at 3 money each.
  ExperienceManager& xp = *ExperienceManager::Instance();
  Press(DebugUI::kAddMoneyAndXPName);
  EXPECT_EQ(xp.GetExperience(), 7);
  EXPECT_EQ(Money(), 40 + 21);
  // Now half an hour of the restaurant's income.
  const int64_t income = IdleEarningsUI::RoundIncome(IdleEarningsUI::Instance()->GetIdleIncomePerMinute() * 30);
  ASSERT_GE(income, 10);
  Press(DebugUI::kAddMoneyName);
  EXPECT_EQ(Money(), 40 + 21 + income);
  Press(DebugUI::kNewDailyQuestsName);
  ASSERT_NE(Tracker(MissionType::GetMoney), nullptr);
  EXPECT_EQ(Tracker(MissionType::GetMoney)->currentValue, 0) << "a new day starts from nothing";
  Press(DebugUI::kRemoveMoneyName);
  EXPECT_EQ(Money(), 0);

  const int32_t tickets = Data().GetInt(DataType::AdsTickets);
  Press(DebugUI::kAddAdsTicketsName);
  EXPECT_EQ(Data().GetInt(DataType::AdsTickets), tickets + 10);

  ASSERT_TRUE(Data().GetBool(DataType::ForcedAds));
  Press(DebugUI::kSwitchForcedAdsName);
  EXPECT_FALSE(Data().GetBool(DataType::ForcedAds));
  EXPECT_EQ(Label(DebugUI::kSwitchForcedAdsName), "Forced Ads: Off");
  Press(DebugUI::kSwitchForcedAdsName);
  EXPECT_TRUE(Data().GetBool(DataType::ForcedAds));
  EXPECT_EQ(Label(DebugUI::kSwitchForcedAdsName), "Forced Ads: On");

  BoostManager& boosts = *BoostManager::Instance();
  EXPECT_EQ(Label(DebugUI::kPlayerBoosterName), "Start Espresso Boost");
  Press(DebugUI::kPlayerBoosterName);
  for (BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackSize, BoostType::PlayerStackingSpeed})
    EXPECT_TRUE(boosts.IsBoostActive(type)) << BoostTypeName(type);
  EXPECT_EQ(Label(DebugUI::kPlayerBoosterName), "Stop Espresso Boost");
  Press(DebugUI::kPlayerBoosterName);
  for (BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackSize, BoostType::PlayerStackingSpeed})
    EXPECT_FALSE(boosts.IsBoostActive(type)) << BoostTypeName(type);
  // A boost started elsewhere is read again when the menu opens.
  pilot->Tap(*SettingsUI::Instance()->settingsRoot->Q<Button>("Close"));
  boosts.ActivateBoost(BoostType::PlayerSpeed);
  pilot->Frames(2);
  OpenMenu();
  EXPECT_EQ(Label(DebugUI::kPlayerBoosterName), "Stop Espresso Boost");

  Press(DebugUI::kCompleteTutorialName);
  EXPECT_TRUE(TutorialEventManager::Instance()->tutorialCompleted);

  Press(DebugUI::kCompleteRestaurantName);
  EXPECT_EQ(Label(DebugUI::kCompleteRestaurantName), "Wait few seconds...");
  EXPECT_FALSE(El(DebugUI::kCompleteRestaurantName).enabledInHierarchy());
  const int32_t top = xp.GetMaxLevel();
  const int32_t topExperience = xp.GetExperienceNeededForLevel(top);
  // A tenth of the top level's experience in rewards, and half as much again.
  const auto finished = static_cast<int64_t>(GameHandler::GetRewardModifier() * topExperience / 10) * 3 / 2;
  ASSERT_TRUE(Restarted(kBuffetScene));

  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true))
    EXPECT_TRUE(room->isUnlocked && room->gameObject().activeInHierarchy()) << room->saveDataID;
  for (ExperienceLock* sign : world->FindObjectsOfType<ExperienceLock>(true))
    EXPECT_TRUE(sign->isUnlocked) << sign->levelToUnlock;
  EXPECT_EQ(ExperienceManager::Instance()->GetLevel(), top);
  EXPECT_EQ(ExperienceManager::Instance()->GetExperience(), 7 + topExperience + 1);
  EXPECT_EQ(Money(), finished);
  EXPECT_EQ(Data().GetLong(DataType::TotalMoneyCollectedWithExp), 3 * (topExperience + 1));
  EXPECT_TRUE(TutorialEventManager::Instance()->tutorialCompleted);
  OpenMenu();
  EXPECT_TRUE(Shown(DebugUI::kRootName)) << "developer mode outlives the restart";
}

TEST_F(DeveloperMenuSceneTest, TheResetRestartsTheJuiceBarAsAFirstGame) {
  Open(kJuiceBarScene);
  DeveloperModeOn();
  Press(DebugUI::kAddMoneyName);
  Press(DebugUI::kCompleteTutorialName);
  Press(DebugUI::kPlayerBoosterName);  // a running boost is saved again by every teardown
  ASSERT_GT(Money(), 0);
  Press(DebugUI::kResetName);
  pilot->Frames(10);
  EXPECT_EQ(world->activeScene(), kJuiceBarScene) << "one tap changes nothing";
  EXPECT_GT(Money(), 0);
  Press(DebugUI::kResetName);
  ASSERT_TRUE(Restarted(kJuiceBarScene));

  EXPECT_EQ(Money(), 0);
  EXPECT_FALSE(BoostManager::Instance()->IsBoostActive(BoostType::PlayerSpeed));
  EXPECT_EQ(TutorialEventManager::Instance()->currentStepIndex, 0);
  EXPECT_FALSE(TutorialEventManager::Instance()->tutorialCompleted);
  for (LockedRoom* room : world->FindObjectsOfType<LockedRoom>(true)) EXPECT_FALSE(room->isUnlocked);
  OpenMenu();
  EXPECT_FALSE(Shown(DebugUI::kRootName)) << "developer mode went with the rest";
}

}  // namespace
}  // namespace ps
