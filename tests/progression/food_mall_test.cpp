// The food street's rules: a building opens once the restaurant before it has reached its level (and only when
// the game has its scene), a tap on a building opens its sheet with the restaurant's name, title, income per
// hour and travel button or locked text, the travel stores the restaurant as the one the game opens, and the
// back button returns without changing it. A touch that ends on another building selects nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "progression/street_fixture.h"
#include "ui/resource_ui.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

using FoodMallTest = StreetTest;

TEST_F(FoodMallTest, ABuildingOpensOnceThePreviousRestaurantReachesItsLevel) {
  struct Case {
    int previousLevel;
    bool open;
  };
  for (const Case c : {Case{12, false}, Case{13, true}}) {
    SCOPED_TRACE(c.previousLevel);
    Open({.firstLevel = c.previousLevel});
    EXPECT_EQ(second->IsUnlocked(), c.open);
    TapBuilding(*second);
    ASSERT_TRUE(Shown(RestaurantUI::kMenuName)) << "a tap on the building opens its sheet";
    EXPECT_EQ(Text(RestaurantUI::kNameName), "Second Place");
    EXPECT_EQ(Shown(RestaurantUI::kLockedName), !c.open);
    EXPECT_EQ(Shown(RestaurantUI::kTravelName), c.open);
    EXPECT_EQ(Shown(RestaurantUI::kUnlockedName), c.open);
    if (!c.open)
      EXPECT_EQ(Text(RestaurantUI::kLockedDescriptionName), "You need to complete previous restaurant first");
  }
}

TEST_F(FoodMallTest, TheFirstRestaurantIsAlwaysOpenAndOneThisGameLacksNeverIs) {
  Open({.firstLevel = 0, .secondLevel = 13});
  EXPECT_FALSE(second->IsUnlocked()) << "the first restaurant is not done";
  Open({.firstLevel = 13, .secondLevel = 13});
  EXPECT_TRUE(first->IsUnlocked()) << "no restaurant before it";
  EXPECT_TRUE(second->IsUnlocked());
  EXPECT_FALSE(missing->IsUnlocked()) << "the game has no scene for it, whatever the one before it reached";
  TapBuilding(*missing);
  EXPECT_TRUE(Shown(RestaurantUI::kLockedName));
  EXPECT_FALSE(Shown(RestaurantUI::kTravelName));
}

TEST_F(FoodMallTest, TheSheetShowsTheIncomePerHourAndTheTitleFromTheSaves) {
  // 10 a minute, and 3.79 times that after one idle-income level: 37.9 a minute, of which the whole 37 count.
  Open({.firstLevel = 3, .firstPerMinute = 10, .firstGrowth = 3.79});
  EXPECT_EQ(first->GetTotalIncome(), 600);
  first->UpgradeIdleIncomeAction();
  EXPECT_EQ(first->GetTotalIncome(), 2220);
  EXPECT_EQ(first->GetLevel(), 3);
  TapBuilding(*first);
  EXPECT_EQ(Text(RestaurantUI::kIncomeName), ResourceUI::MoneyToString(2220));
  EXPECT_EQ(Text(RestaurantUI::kTitleName), "Head Cook");

  // The upgrade was saved: the street read again starts from it.
  Open({.firstLevel = 3, .firstIdleIncomeLevel = 1, .firstPerMinute = 10, .firstGrowth = 3.79});
  EXPECT_EQ(first->GetTotalIncome(), 2220);

  // The restaurants far down the road earn more in an hour than a 32-bit count holds.
  Open({.firstLevel = 3, .firstPerMinute = 50'000'000});
  EXPECT_EQ(first->GetTotalIncome(), 3'000'000'000);
  TapBuilding(*first);
  EXPECT_EQ(Text(RestaurantUI::kIncomeName), "3B");
}

TEST_F(FoodMallTest, ABuildingReadsItsStationTablesFromTheSaves) {
  Open();
  ASSERT_TRUE(firstCrate->loaded());
  EXPECT_EQ(firstCrate->savedData.currentUpgradeLevel, 2);
}

TEST_F(FoodMallTest, AdvertisingWaitsForTheRestaurantsOwnLevel) {
  Open({.firstLevel = 6});
  EXPECT_FALSE(first->CanAdvertise());
  Open({.firstLevel = 7});
  EXPECT_TRUE(first->CanAdvertise());
}

TEST_F(FoodMallTest, TravellingFromTheSheetMakesTheRestaurantTheOneTheGameOpens) {
  Open({.firstLevel = 13});
  Store("First");
  TapBuilding(*second);
  pilot->Tap(ButtonIn(RestaurantUI::kTravelName));
  EXPECT_EQ(Stored(), "Second");
  EXPECT_TRUE(RunUntilScene("Second"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(FoodMallTest, TravelWithoutASelectedRestaurantIsRefused) {
  Open();
  Store("First");
  sheet->GoToRestaurantAction("Second");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "No restaurant selected");
  EXPECT_EQ(Stored(), "First");
  pilot->Frames(30);
  EXPECT_EQ(world->activeScene(), kStreetScene);
}

TEST_F(FoodMallTest, TheBackButtonReturnsWithoutChangingTheRestaurantTheGameOpens) {
  Open();
  Store("Second");
  pilot->Tap(El<Button>(FoodMallUI::kBackName));
  EXPECT_TRUE(RunUntilScene("Second"));
  Open();
  EXPECT_EQ(Stored(), "Second");

  // A stored restaurant the game no longer has: the loading scene opens the first one, as at a start.
  Open();
  Store("Gone");
  pilot->Tap(El<Button>(FoodMallUI::kBackName));
  EXPECT_TRUE(RunUntilScene(kMainLoadingScene));
}

TEST_F(FoodMallTest, TheCloseButtonClosesTheSheetAndHandsTheControlsBack) {
  Open();
  std::vector<std::string> cameras;
  Hub::on(HubEvent::EnterFocusCamera, HubListener(nullptr, 1, [&](const HubPayload& p) {
            const auto* camera = PayloadObject<VirtualCamera>(p);
            cameras.push_back(camera ? camera->gameObject().transform().parent()->gameObject().name() : "none");
          }));
  TapBuilding(*first);
  EXPECT_TRUE(ViewHandler::Instance()->IsOpen(RestaurantUI::kMenuName));
  EXPECT_FALSE(ViewHandler::Instance()->canMove()) << "the sheet's view holds the controls";
  EXPECT_FALSE(controller->enabledControls) << "and with them the touches on the street";
  EXPECT_EQ(cameras, std::vector<std::string>{"FirstBuilding"}) << "only the chosen building frames itself";
  EXPECT_TRUE(controller->inRestaurantMenu);

  pilot->Tap(ButtonIn(RestaurantUI::kCloseName));
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(RestaurantUI::kMenuName)) << "the view closes at once";
  EXPECT_TRUE(Shown(RestaurantUI::kMenuName)) << "while the sheet slides away";
  pilot->Frames(30);
  EXPECT_FALSE(Shown(RestaurantUI::kMenuName));
  EXPECT_FALSE(controller->inRestaurantMenu);
  EXPECT_FALSE(sheet->selectedRestaurant);
  EXPECT_TRUE(ViewHandler::Instance()->canMove());
  EXPECT_TRUE(controller->enabledControls);

  // And the next tap opens another building's sheet.
  TapBuilding(*second);
  EXPECT_TRUE(Shown(RestaurantUI::kMenuName));
  EXPECT_EQ(Text(RestaurantUI::kNameName), "Second Place");
}

TEST_F(FoodMallTest, ATouchThatEndsOnAnotherBuildingSelectsNothing) {
  Open();
  Input& input = world->Get<Input>();
  input.PushFingerDown(0, ScreenPointOf(*first));
  pilot->Frames(10);
  EXPECT_NEAR(first->model->localScale().x, Restaurant::kPressedScale, 1e-3f) << "the building swells under the finger";
  input.PushFingerMove(0, ScreenPointOf(*second));
  pilot->Frames(2);
  input.PushFingerUp(0, ScreenPointOf(*second));
  pilot->Frames(20);
  EXPECT_FALSE(Shown(RestaurantUI::kMenuName));
  EXPECT_FALSE(controller->selectedRestaurant);
  EXPECT_NEAR(first->model->localScale().x, 1, 1e-3f) << "and settles back when the finger lifts";

  // Nor does one that ends on the lawn.
  input.PushFingerDown(0, ScreenPointOf(*first));
  pilot->Frames(2);
  input.PushFingerUp(0, {5, 5});
  pilot->Frames(20);
  EXPECT_FALSE(Shown(RestaurantUI::kMenuName));
}

TEST_F(FoodMallTest, TheFoodModelsPulseNowAndThen) {
  Open();
  Transform& food = *first->foodModels[0];
  float largest = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    pilot->Frames(1);
    largest = std::max(largest, food.localScale().x);
  }
  EXPECT_NEAR(largest, 2 * Restaurant::kFoodPulse, 0.02f) << "a tenth more than its own scale at the top";
  world->Get<Tweens>().Complete(food);
  EXPECT_NEAR(food.localScale().x, 2, 1e-3f) << "and back to its own scale";
}

TEST_F(FoodMallTest, LeavingTheStreetSavesBothStores) {
  Open();
  GameSaver::Instance()->SetData("streetProbe", "kept");
  int saves = 0;
  Hub::on(HubEvent::SaveData, HubListener(nullptr, 2, [&](const HubPayload&) { ++saves; }));
  Store("Second");
  pilot->Tap(El<Button>(FoodMallUI::kBackName));
  ASSERT_TRUE(RunUntilScene("Second"));
  EXPECT_EQ(saves, 1);
  Open();
  EXPECT_EQ(Stored(), "Second");
  const std::string* probe = GameSaver::Instance()->GetData("streetProbe");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(*probe, "kept");
}

}  // namespace
}  // namespace ps::test
