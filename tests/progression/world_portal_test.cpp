// The portal's menu and its travel: the pad opens the menu under a held focus, "Done" closes it, the travel
// button loads the destination (storing it only when the portal is set to), and a destination that is not a
// scene of the game opens the loading scene instead of leaving the player in a menu that cannot travel.
#include <gtest/gtest.h>

#include "engine/feedback/feedback_player.h"
#include "floor/enter_zone.h"
#include "framework/controls_ui.h"
#include "progression/travel_fixture.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

// Stands a player on the portal's pad, taps the buttons of its menu, and checks the active scene,
// the stored scene name and the focus. A test calls Open to set the portal up, OpenMenu to step on
// the pad, then taps. What the tap does at once is checked first; the scene change needs frames,
// which RunUntil supplies. Portal, pilot and world are shared by the steps of a test.
class WorldPortalTest : public TravelTest {
 protected:
  // Runs two frames between stepping on the pad and the check, since the menu opens through a
  // focus request and not inside OnEnter itself. A failed ASSERT_TRUE ends this helper only: the
  // calling test is marked failed but runs on.
  void OpenMenu() {
    portal->OnEnter();
    Frames(2);
    ASSERT_TRUE(portal->inUse);
  }
  void TapTravel() { pilot->Tap(El("ExitRestaurantButton")); }
};

TEST_F(WorldPortalTest, TheMenuOpensUnderAHeldFocusAndDoneClosesIt) {
  Open();
  EXPECT_FALSE(Shown(WorldPortal::kMenuName)) << "hidden until the pad is stood on";
  OpenMenu();
  EXPECT_TRUE(Shown(WorldPortal::kMenuName));
  EXPECT_TRUE(FocusHandler::IsHolding(portal->focusId));
  EXPECT_TRUE(ViewHandler::Instance()->IsOpen(WorldPortal::kViewName));
  EXPECT_FALSE(ControlsUI::Instance()->isControllable());
  EXPECT_TRUE(FocusHandler::Instance()->ShouldBlockInterstitials());

  pilot->Tap(*portal->worldMenu->Q<Button>("DoneButton"));
  EXPECT_FALSE(portal->inUse);
  EXPECT_FALSE(Shown(WorldPortal::kMenuName));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(WorldPortal::kViewName));
  // The menu and its view are gone in the same call as the tap, but control is checked only after
  // two more frames, once the released focus has been handled.
  Frames(2);
  EXPECT_TRUE(ControlsUI::Instance()->isControllable());
  EXPECT_EQ(world->activeScene(), kTravelScene) << "closing is not travelling";
}

TEST_F(WorldPortalTest, ADestinationGivesTheMenuItsTextsAndTheEffectItsScene) {
  Open();
  EXPECT_EQ(El<Label>(WorldPortal::kBodyName).text(), "Travel to next restaurant.");
  EXPECT_EQ(El<Label>("TravelLabel").text(), "Let's go!");
  EXPECT_EQ(portal->loadingSceneFeedback->First<SceneFeedback>()->scene, kNextScene);

  // Without one the effect keeps the scene it was set up with, and the menu its own texts.
  Open({.portal = {.destination = ""}});
  EXPECT_EQ(portal->loadingSceneFeedback->First<SceneFeedback>()->scene, kit::kFoodMallScene);
  EXPECT_EQ(El<Label>("TravelLabel").text(), "Travel");
  EXPECT_NE(El<Label>(WorldPortal::kBodyName).text(), "Travel to next restaurant.");
}

TEST_F(WorldPortalTest, TravellingStoresTheDestinationOnlyWhenSetTo) {
  struct Case {
    bool setAsCurrent;
    const char* stored;
  };
  for (const Case c : {Case{true, kNextScene}, Case{false, "JuiceBar"}}) {
    SCOPED_TRACE(c.setAsCurrent);
    Open({.portal = {.destination = kNextScene, .setAsCurrent = c.setAsCurrent},
          .folder = c.setAsCurrent ? "set" : "kept"});
    TapTravel();
    EXPECT_EQ(world->activeScene(), kTravelScene) << "the button does nothing while the menu is closed";
    OpenMenu();
    TapTravel();
    // Read before any frame runs after the tap, so the store has to happen in the tap itself and
    // not with the later scene change.
    EXPECT_EQ(Stored(), c.stored);
    pilot->RunUntil([&] { return world->activeScene() == kNextScene; }, 2);
    EXPECT_EQ(world->activeScene(), kNextScene);
  }
}

TEST_F(WorldPortalTest, APortalToTheFoodStreetLeavesTheRestaurantAsTheOneTheGameOpens) {
  Open({.portal = {.destination = kit::kFoodMallScene}});
  // The street has to be registered for the portal to reach it; the next test leaves this out and
  // ends in the loading scene.
  world->RegisterScene(kit::kFoodMallScene, [](World& w) { w.CreateObject("Street"); });
  DataHandler::Instance()->SetData(DataType::LastOpenedScene, kTravelScene);
  OpenMenu();
  TapTravel();
  EXPECT_EQ(Stored(), kTravelScene) << "the street's back button returns here";
  pilot->RunUntil([&] { return world->activeScene() == kit::kFoodMallScene; }, 2);
  EXPECT_EQ(world->activeScene(), kit::kFoodMallScene);
}

TEST_F(WorldPortalTest, APortalWithoutADestinationOfItsOwnStoresNoScene) {
  // The flag is set, so an unchanged store can only come from the empty destination.
  Open({.portal = {.destination = "", .setAsCurrent = true}});
  const std::string before = Stored();
  OpenMenu();
  TapTravel();
  EXPECT_EQ(Stored(), before) << "the next start still opens this restaurant";
  // Waits for any change of scene rather than for the expected one, so a wrong destination shows
  // up by name in the check below.
  pilot->RunUntil([&] { return world->activeScene() != kTravelScene; }, 2);
  EXPECT_EQ(world->activeScene(), kMainLoadingScene) << "the street is not built here: the loading scene opens";
}

TEST_F(WorldPortalTest, StandingOnThePadAgainWhileTheMenuWaitsForItsTurnAsksOnce) {
  Open();
  int blocker = -1;
  // Takes the focus first and keeps it until released, so the portal's own request has to queue.
  // The request writes its id into blocker, which starts at -1 for "holds nothing".
  FocusHandler::Instance()->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, blocker), 0, false, false,
                                         false);
  Frames(2);
  ASSERT_TRUE(FocusHandler::IsHolding(blocker));
  portal->OnEnter();
  portal->OnEnter();
  // The blocker is held, not queued, so the one entry is the portal's, although the pad was
  // entered twice.
  EXPECT_EQ(FocusHandler::Instance()->QueuedCount(), 1u);
  FocusHandler::ReleaseFocus(blocker);
  Frames(2);
  ASSERT_TRUE(portal->inUse);
  pilot->Tap(*portal->worldMenu->Q<Button>("DoneButton"));
  EXPECT_EQ(portal->focusId, -1);
  Frames(2);
  // A second request from the pad would be granted once "Done" gives the first one back, and would
  // show here as a focus other than the default.
  EXPECT_TRUE(FocusHandler::Instance()->IsDefaultFocus()) << "no focus is left held";
  EXPECT_TRUE(ControlsUI::Instance()->isControllable());
  OpenMenu();  // and the pad opens the menu again
}

TEST_F(WorldPortalTest, ADestinationThatIsNoSceneOpensTheLoadingSceneAndIsNotStored) {
  Open({.portal = {.destination = "Nowhere"}});
  const std::string before = Stored();
  OpenMenu();
  TapTravel();
  EXPECT_EQ(Stored(), before) << "the next start still opens this restaurant, not the first one";
  pilot->RunUntil([&] { return world->activeScene() != kTravelScene; }, 2);
  EXPECT_EQ(world->activeScene(), kMainLoadingScene);
}

TEST_F(WorldPortalTest, WithoutTheCloseButtonTheMenuCanOnlyTravel) {
  Open();
  // Called before the menu opens, so opening must not bring the button back.
  portal->HideCloseButton();
  OpenMenu();
  EXPECT_FALSE(Shown(WorldPortal::kCloseName));
  EXPECT_TRUE(Shown(WorldPortal::kTravelName));
}

}  // namespace
}  // namespace ps::test
