// Delivery orders in a small buffet from the scene kit: when a mark of the advert pacing starts an order and when
// it is dropped, the van's trip along the street, loading the goods, the payment through the screen, a time-out,
// the saved counters after the game is closed and opened again, and a whole order played with one finger.
// The pacing's marks are raised on the hub by the test, the way the advert pacing raises them.
#include "deliveries_trial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "../ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/player_free_base.h"
#include "floor/selective_item_sink.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_ui.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/progress_bar.h"
#include "ui/resource_ui.h"

namespace ps::test {
namespace {

// Each test opens the trial scene in its own empty data folder and steers it through the pilot.
// The helpers fetch the manager, the screen and the sink anew from the current world on every
// call, so they keep working after a second Open, while references a test took before it do not.
class DeliveriesTrialTest : public ::testing::Test {
 protected:
  void SetUp() override { RXPBridge::Install(&ads); }
  // The world goes first, so whatever it reports or asks for while closing still finds the
  // scripted backend behind the bridge. The pilot still refers to the closed world after this and
  // must not be used.
  void TearDown() override {
    world.reset();
    RXPBridge::Uninstall(&ads);
  }
  void Open() {
    // The old world is closed before the new one is built. A plain assignment would build the new
    // one first, and both would be alive at once, with the old one saving only after the new one
    // had loaded.
    world.reset();
    // The data folder stays the same for the whole test, so a second Open plays as closing the
    // game and starting it again. The fixed seed keeps the order's random picks repeatable.
    world = OpenHeadlessScene({.seed = 11, .dataDir = data.path()}, kDeliveriesTrialScene, BuildDeliveriesTrial);
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->Wait(3);  // past the loading cover
  }
  DeliveryManager& Orders() { return *DeliveryManager::Instance(); }
  DeliveryUI& Menu() { return *DeliveryUI::Instance(); }
  SelectiveItemSink& Sink() { return *Orders().deliverySink; }
  static void Mark() { Hub::emit(HubEvent::MarkBeforeInterstitial, int32_t{1}); }
  size_t Vans() const { return world->FindObjectsOfType<DeliveryDriver>().size(); }
  // This reads whether the sink is active and not where the van stands; the tests use it as the
  // sign that the spot takes goods.
  bool VanParked() { return Sink().gameObject().activeInHierarchy(); }
  // The reference to the driver is empty when no van is out, which counts as not waiting.
  bool Waiting() {
    const DeliveryDriver* van = Orders().currentDriver.Get();
    return van && van->stateMachine.GetState() == DeliveryDriverState::WaitForItems;
  }
  int64_t Money() const { return DataHandler::Instance()->GetLong(DataType::Money); }
  bool ModalShown() { return ShowsOnScreen(Menu().deliveryMenu.Get()); }
  // Closes the screen the first order opens by itself.
  void CloseScreen() {
    ASSERT_TRUE(pilot->RunUntil([&] { return ModalShown(); }, 12)) << "the first order opens its screen";
    pilot->Tap(*Menu().closeButton);
    ASSERT_TRUE(pilot->RunUntil([&] { return !ModalShown(); }, 2));
  }
  // Hands the goods in the way a staff bot drops them.
  void Drop(ItemType type, int count) {
    // The items go straight into the sink, so neither the player nor a stack has to be near it.
    // Each one starts a metre above the sink.
    for (int i = 0; i < count; ++i) {
      Item& item =
          *world->Instantiate(kit::ItemTemplate(type), Sink().transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0})
               .GetComponent<Item>();
      Sink().AddItem(true, item, false);
    }
  }
  void DropEverything() {
    // Handing goods in changes the order's lines, so the loop runs over a copy. Each line gets
    // just what it still lacks: 5 ordered with 2 already in gives 3 drops.
    for (const DeliveryItemData& line : std::vector<DeliveryItemData>(Orders().neededItems))
      Drop(line.itemType, line.amount - line.currentAmount);
  }
  // An empty order counts as complete too, so this means something only while an order is running.
  bool OrderComplete() {
    return std::ranges::all_of(Orders().neededItems,
                               [](const DeliveryItemData& l) { return l.currentAmount >= l.amount; });
  }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  int Carried(ItemType type) {
    Stacker& stacker = *world->FindObjectOfType<PlayerFreeBase>()->gameObject().GetComponent<Stacker>();
    return stacker.GetITemStack().CountType(type, true);
  }

  // The "deliveryEnded" reports sent so far.
  std::vector<ScriptedAdsBackend::LoggedEvent> Reports() const {
    // The log belongs to the fixture and not to the world, so it also keeps reports from before a
    // restart. The matches are copied out and stay valid while the log grows.
    std::vector<ScriptedAdsBackend::LoggedEvent> found;
    for (const auto& e : ads.events)
      if (e.name == "deliveryEnded") found.push_back(e);
    return found;
  }
  template <class T>
  static T Value(const ScriptedAdsBackend::LoggedEvent& e, const char* key) {
    // A missing key or a value of another type reads as T{}, that is false or 0. T therefore has
    // to be the exact type the report was sent with.
    const AnalyticsValue* v = e.parameters.Find(key);
    return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : T{};
  }

  // Members are destroyed from the last to the first, so the log and the data folder outlive any
  // world that still writes to them while closing.
  ScriptedAdsBackend ads;
  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(DeliveriesTrialTest, AMarkIsDroppedUntilEveryConditionHoldsAndNeverBringsASecondVan) {
  Open();
  DeliveryManager& orders = Orders();
  EXPECT_FALSE(orders.deliverySpotModel->activeSelf()) << "the spot is hidden until the first order";
  EXPECT_FALSE(VanParked()) << "the sink is closed between orders";

  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  // Each case breaks one condition and leaves the others fulfilled, so a dropped mark can only be
  // down to that one. The undo must restore it fully, or the later cases would pass for the wrong
  // reason. An end time of -9999 puts the last van far enough back to hold nothing up.
  const Case dropped[] = {
      {"the player's level is below the first level of orders", [&] { orders.firstLevelToUse = 1; },
       [&] { orders.firstLevelToUse = 0; }},
      {"the last van left 50 s ago", [&] { orders.lastDeliveryEnd = world->time().time - 50; },
       [&] { orders.lastDeliveryEnd = -9999; }},
      {"the game started less than three minutes ago", [&] { orders.cooldownAfterAppLaunchMinutes = 3; },
       [&] { orders.cooldownAfterAppLaunchMinutes = 0; }},
      {"no station of an orderable kind is open",
       [&] {
         deliveriesTrial.tomatoCrate->SetActive(false);
         deliveriesTrial.cheeseCrate->SetActive(false);
       },
       [&] {
         deliveriesTrial.tomatoCrate->SetActive(true);
         deliveriesTrial.cheeseCrate->SetActive(true);
       }},
  };
  // The second of waiting gives a start that was wrongly accepted time to show itself before the
  // vans are counted.
  for (const Case& c : dropped) {
    c.set();
    Mark();
    pilot->Wait(1);
    EXPECT_FALSE(orders.IsSpawning()) << c.what;
    EXPECT_EQ(Vans(), 0u) << c.what;
    c.undo();
  }
  // Dropped marks leave the counter alone; it is saved and decides whether the spot shows after a
  // restart.
  EXPECT_EQ(orders.timesShowed, 0);

  // 61 s after the last van: taken. A second mark while the start waits for its turn brings no second van.
  orders.lastDeliveryEnd = world->time().time - 61;
  // The mark is taken within the call, with no frame run in between, and the van appears only
  // later. The next mark falls into that gap, and the third one comes when the van is already on
  // the road, so both ways of doubling an order are tried.
  Mark();
  EXPECT_TRUE(orders.IsSpawning());
  Mark();
  ASSERT_TRUE(pilot->RunUntil([&] { return Vans() > 0; }, 6)) << "the van comes";
  pilot->Wait(2);
  Mark();
  pilot->Wait(1);
  EXPECT_EQ(Vans(), 1u);
  EXPECT_EQ(orders.timesShowed, 0) << "counted once its clock starts";
  CloseScreen();
  EXPECT_EQ(orders.timesShowed, 1);
  EXPECT_TRUE(orders.deliverySpotModel->activeSelf());
  EXPECT_EQ(Vans(), 1u);

  // Two kinds can be made: one or two lines, each of 3 to 8 (a / k + 1 with a in 4 ... 7).
  ASSERT_GE(orders.neededItems.size(), 1u);
  // The ends of the range follow from whole-number division: 4 / 2 + 1 = 3 at the least with two
  // lines, 7 / 1 + 1 = 8 at the most with one.
  ASSERT_LE(orders.neededItems.size(), 2u);
  for (const DeliveryItemData& line : orders.neededItems) {
    EXPECT_GE(line.amount, 3);
    EXPECT_LE(line.amount, 8);
    EXPECT_EQ(line.currentAmount, 0);
  }
  EXPECT_EQ(Sink().whiteList.size(), orders.neededItems.size()) << "the sink takes the ordered kinds";
  EXPECT_FALSE(orders.fastDelivery) << "the very first order has no fast window";
  EXPECT_EQ(FocusHandler::Instance()->QueuedCount(), 0u);
}

TEST_F(DeliveriesTrialTest, TheVanParksLoadsTheGoodsPaysAndDrivesOffAndTheCountersOutlastARestart) {
  Open();
  Mark();
  CloseScreen();
  ASSERT_TRUE(pilot->RunUntil([&] { return Waiting(); }, 10)) << "the van reaches the spot";
  // This reference holds only until the van has driven off and is destroyed, so nothing below the
  // wait for zero vans may use it.
  DeliveryDriver& van = *Orders().currentDriver;
  EXPECT_TRUE(VanParked()) << "the spot takes goods";
  const Vec3 load = Orders().driverLoadLocation->position();
  EXPECT_LT(glm::distance(van.transform().position(), load), 1.0f) << "parked at the loading point";
  EXPECT_EQ(van.honkCount(), 2) << "once setting off, once starting to wait";
  // The clock is already running while the van drives up, so any reading from 5:50 to 6:00 is
  // accepted.
  const std::string timer = Menu().timerUiLabel->text();
  EXPECT_TRUE(timer == "6:00" || timer.starts_with("5:5")) << timer << ": the full six minutes";

  // A kind the order has no line for counts for nothing.
  const std::vector<DeliveryItemData> before = Orders().neededItems;
  // The pizza is announced to the manager directly, past the sink and its list of accepted kinds,
  // so the manager's own search for a matching line is what gets tested.
  Item& pizza = *world->Instantiate(kit::ItemTemplate(ItemType::Pizza)).GetComponent<Item>();
  Orders().ItemIncomingToDeliverySink(&pizza);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Orders().neededItems[i].currentAmount, before[i].currentAmount);

  // The total is taken now, so the later check of the van's load does not depend on the order's
  // list still being filled.
  int ordered = 0;
  for (const DeliveryItemData& line : Orders().neededItems) ordered += line.amount;
  // Unused slots stay children of the root and are only hidden, so counting the children would not
  // tell how many kinds are shown.
  size_t slotsShown = 0;
  for (const auto& slot : Menu().itemsRoot->children()) slotsShown += slot->displayed() ? 1 : 0;
  EXPECT_EQ(slotsShown, Orders().neededItems.size()) << "one slot per ordered kind, the rest hidden";

  DropEverything();
  // No frame has run since the drop, so the lines are filled as the goods are handed in and not
  // when the van has loaded them.
  EXPECT_TRUE(Sink().whiteList.empty()) << "complete lines take nothing more";
  ASSERT_TRUE(pilot->RunUntil([&] { return Menu().collectable; }, 3)) << "paid as soon as it is complete";
  // The delivery counts on completion, before the goods are in the van and before the reward is
  // collected.
  EXPECT_EQ(Orders().timesDelivered, 1);
  ASSERT_TRUE(pilot->RunUntil([&] { return van.itemStack->GetAllItemCount() == ordered; }, 5))
      << "every item is loaded";
  ASSERT_TRUE(pilot->RunUntil([&] { return ModalShown(); }, 3)) << "the paid order's screen opens";
  EXPECT_FALSE(ShowsOnScreen(Menu().closeButtonRoot.Get())) << "only collecting leaves it";

  // The amount is parsed back from the label's text, so the payment below has to match what the
  // player was shown and not merely some inner value.
  const int64_t shown = ResourceUI::MoneyStringToLong(Menu().completedReward->text());
  EXPECT_GT(shown, 0);
  // The balance is read before the tap. The exact comparison after it works only while nothing
  // else earns or spends money.
  const int64_t money = Money();
  pilot->Tap(*Menu().collectButton);
  ASSERT_TRUE(pilot->RunUntil([&] { return Money() == money + shown; }, 5))
      << Money() << " after " << money << ": the shown reward is paid";
  EXPECT_FALSE(ModalShown());
  EXPECT_TRUE(pilot->RunUntil([&] { return FocusHandler::Instance()->IsDefaultFocus(); }, 2))
      << "no focus is left held";

  ASSERT_TRUE(pilot->RunUntil([&] { return Vans() == 0; }, 15)) << "the van drives off and is gone";
  EXPECT_FALSE(VanParked());
  EXPECT_GT(Orders().lastDeliveryEnd, 0);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(Value<bool>(reports[0], "completed"));
  EXPECT_GT(Value<int64_t>(reports[0], "reward"), 0);

  // The same data folder makes this a restart. The two counters come back from the save, the spot
  // is shown because of them, and the van does not return.
  Open();
  EXPECT_EQ(Orders().timesDelivered, 1);
  EXPECT_EQ(Orders().timesShowed, 1);
  EXPECT_TRUE(Orders().deliverySpotModel->activeSelf()) << "the spot stays once an order was shown";
  EXPECT_EQ(Vans(), 0u);
}

TEST_F(DeliveriesTrialTest, AnOrderOutOfTimeSendsTheVanOffEmptyAndPaysNothing) {
  Open();
  // A quarter of a minute is 15 s: enough for the van to park first, short enough to run out
  // within the test. It has to be set after Open, which builds a new manager, and before the mark
  // that starts the order.
  Orders().durationToCompleteMinutes = 0.25f;
  Mark();
  CloseScreen();
  ASSERT_TRUE(pilot->RunUntil([&] { return Waiting(); }, 10));
  DeliveryDriver& van = *Orders().currentDriver;
  const DeliveryItemData first = Orders().neededItems.front();
  // Every line asks for at least 3, so one item leaves the order unfinished and also puts
  // something in the spot to be cleared away.
  Drop(first.itemType, 1);
  pilot->Wait(0.5);
  EXPECT_EQ(Orders().neededItems.front().currentAmount, 1);

  ASSERT_TRUE(pilot->RunUntil([&] { return van.stateMachine.GetState() == DeliveryDriverState::GoToExit; }, 20));
  pilot->Wait(1);
  EXPECT_TRUE(Sink().whiteList.empty());
  // The inverse of the lid's rotation times the closed one is the turn still missing, and its
  // angle is 0 when the lid is shut. Comparing Euler angles instead could fail on two spellings of
  // the same rotation.
  EXPECT_LT(
      glm::degrees(glm::angle(glm::inverse(van.boxLid->localRotation()) * EulerDegrees(van.boxLidClosedRotation))),
      1.0f)
      << "an empty van closes its lid";
  EXPECT_EQ(van.itemStack->GetAllItemCount(), 0);
  EXPECT_EQ(Sink().Pile().GetAllItemCount(), 0) << "goods left in the spot are gone";
  EXPECT_EQ(Orders().timesDelivered, 0);
  EXPECT_FALSE(Menu().collectable);
  EXPECT_FALSE(ShowsOnScreen(Menu().openDeliveryButton.Get()));
  EXPECT_TRUE(pilot->RunUntil([&] { return Vans() == 0; }, 15));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(Value<bool>(reports[0], "completed"));
  // 0.25 minutes are 15 s, so the time used is reported in seconds. The margin leaves room for the
  // checks that end the order a little late.
  EXPECT_NEAR(Value<float>(reports[0], "timeUsed"), 15, 1.5f);
}

TEST_F(DeliveriesTrialTest, TimeRunsOutWhileTheVanIsStillOnItsWayAndItParksOpensAndLeavesEmpty) {
  Open();
  // 0.05 minutes are 3 s, less than the slowed van needs for the road.
  Orders().durationToCompleteMinutes = 0.05f;
  Mark();
  ASSERT_TRUE(pilot->RunUntil([&] { return Vans() > 0; }, 6));
  pilot->Frames(1);  // the van has started and set off
  DeliveryDriver& van = *Orders().currentDriver;
  ASSERT_EQ(van.stateMachine.GetState(), DeliveryDriverState::GoToLoadPoint);
  van.agent->speed = 1;  // a slow van: 17 m take it longer than the order lasts
  std::vector<DeliveryDriverState> states;
  // The capture copies the handler already in place before the new one replaces it, and the new
  // one passes each state on. Without that the van would lose its own reactions to a change of
  // state. The list is captured by reference, so it has to outlive the van's last change.
  van.stateMachine.OnChange = [&states, handler = van.stateMachine.OnChange](DeliveryDriverState state) {
    states.push_back(state);
    handler(state);
  };
  CloseScreen();
  // Running out of time only sets this flag while the van drives; it does not turn round, and acts
  // on the flag once it has parked.
  ASSERT_TRUE(pilot->RunUntil([&] { return van.shouldLeave; }, 10)) << "the time runs out";
  EXPECT_TRUE(states.empty()) << "still on its way";
  ASSERT_TRUE(pilot->RunUntil([&] { return Vans() == 0; }, 60));
  // GoToLoadPoint is absent because the recording began when the van was already in that state.
  const std::vector<DeliveryDriverState> expected{DeliveryDriverState::WaitForItems, DeliveryDriverState::GoToExit,
                                                  DeliveryDriverState::End};
  EXPECT_EQ(states, expected) << "it parks, waits for one check and leaves";
  EXPECT_EQ(Orders().timesDelivered, 0);
}

TEST_F(DeliveriesTrialTest, AWaitingVanHonksEveryHalfMinuteAndARestartEndsTheOrderWithoutAVan) {
  Open();
  // Two minutes outlast the drive and the 32 s of waiting below, so the order is still running
  // when the third honk is due.
  Orders().durationToCompleteMinutes = 2;
  Mark();
  CloseScreen();
  ASSERT_TRUE(pilot->RunUntil([&] { return Waiting(); }, 10));
  DeliveryDriver& van = *Orders().currentDriver;
  EXPECT_EQ(van.honkCount(), 2);
  // The two waits pin the next honk between 30 and 32 s after the van was seen waiting.
  pilot->Wait(30);
  EXPECT_EQ(van.honkCount(), 2) << "not before half a minute of waiting";
  pilot->Wait(2);
  EXPECT_EQ(van.honkCount(), 3);
  Drop(Orders().neededItems.front().itemType, 1);
  pilot->Wait(0.5);

  // Opening destroys the world that `van` lives in, so the reference is dead from here on.
  Open();  // the game is closed and opened again while the van waits
  EXPECT_EQ(Vans(), 0u);
  EXPECT_EQ(Orders().timesShowed, 1) << "as saved when the scene closed";
  EXPECT_EQ(Orders().timesDelivered, 0);
  EXPECT_TRUE(Orders().neededItems.empty());
  EXPECT_FALSE(VanParked());
  pilot->Frames(1);
  EXPECT_FALSE(ShowsOnScreen(Menu().openDeliveryButton.Get()));
}

// Fractions of a second are cut off and not rounded: 359.98 becomes 359 s, which is 5 x 60 + 59.
// Seconds are padded to two digits and minutes are not, so 9.5 reads 0:09.
TEST(DeliveryScreenTimer, ShowsWholeMinutesAndSecondsLeft) {
  const std::pair<float, const char*> cases[] = {{359.98f, "5:59"}, {300, "5:00"},  {299.98f, "4:59"},
                                                 {65, "1:05"},      {9.5f, "0:09"}, {0, "0:00"}};
  for (const auto& [remaining, text] : cases) EXPECT_EQ(DeliveryUI::TimerText(remaining), text) << remaining;
}

TEST_F(DeliveriesTrialTest, TheScreenShowsTheRewardTheFastBonusAndOneSlotPerKind) {
  Open();
  DeliveryManager& orders = Orders();
  // With the income part and the item part at zero, the base reward of 10,000 is all that is left,
  // and the labels can be checked against round numbers.
  orders.rewardIncomeMinutes = 0;
  orders.itemRewardMultiplier = 0;
  orders.baseReward = Reward::Absolute(10'000);
  orders.fastDelivery = true;
  // The fields were set directly, so the labels know nothing of it until they are refreshed by
  // hand.
  Menu().RefreshRewardLabels();
  Menu().RefreshFastDelivery();
  EXPECT_EQ(Menu().reward->text(), ResourceUI::MoneyToString(10'000));
  // 10,000 plus 30% is 13,000. Only the collected reward's label changes with the fast flag; the
  // plain one stays at 10,000.
  EXPECT_EQ(Menu().completedReward->text(), ResourceUI::MoneyToString(13'000))
      << "a fast order's collected reward carries the bonus once more";
  EXPECT_EQ(Menu().rewardMultiplier->text(), "+30%");
  pilot->Frames(1);  // styles resolve at the next layout
  EXPECT_TRUE(Menu().fastDeliveryInfo->displayed());
  orders.fastDelivery = false;
  Menu().RefreshRewardLabels();
  Menu().RefreshFastDelivery();
  EXPECT_EQ(Menu().completedReward->text(), Menu().reward->text());
  pilot->Frames(1);
  EXPECT_FALSE(Menu().fastDeliveryInfo->displayed());

  // Six slots: seven kinds show six, one kind hides the other five.
  UiElement& root = *Menu().itemsRoot;
  ASSERT_EQ(root.childCount(), 6);
  std::vector<DeliveryOption> seven;
  for (ItemType t : {ItemType::Tomato, ItemType::Cheese, ItemType::Pizza, ItemType::Steak, ItemType::Milk,
                     ItemType::Corn, ItemType::Lime})
    seven.push_back({.itemType = t});
  EXPECT_EQ(DeliveryUI::InitDeliveryIcons(root, seven).size(), 6u);
  // The same root is filled a second time on purpose: the call has to hide slots that the seven
  // kinds before it had shown.
  auto slots = DeliveryUI::InitDeliveryIcons(root, {{.itemType = ItemType::Cheese}});
  ASSERT_EQ(slots.size(), 1u);
  pilot->Frames(1);
  int shown = 0;
  for (const auto& slot : root.children()) shown += slot->displayed() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  DeliveryUI::SetDeliveryData(slots, {{.itemType = ItemType::Tomato, .amount = 3},  // no slot: skipped
                                      {.itemType = ItemType::Cheese, .amount = 5, .currentAmount = 2}});
  EXPECT_EQ(slots[ItemType::Cheese]->Q<Label>("Amount")->text(), "x 5");
  // The bar shows the part already delivered, 2 of 5 = 0.4, while the label above keeps the full 5
  // and not the 3 still missing.
  EXPECT_FLOAT_EQ(slots[ItemType::Cheese]->Q<ProgressBar>()->GetValue(), 0.4f);
}

TEST_F(DeliveriesTrialTest, AWholeOrderPlayedWithOneFinger) {
  Open();
  // Every Open makes a new pilot, so this has to be set after it.
  pilot->followPaths = true;
  Mark();  // the advert pacing's mark
  CloseScreen();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Menu().openDeliveryButton.Get()); }, 3))
      << "the HUD button shows the running order";
  pilot->Tap(*Menu().openButton);
  ASSERT_TRUE(pilot->RunUntil([&] { return ModalShown(); }, 2)) << "the button opens the order";
  pilot->Tap(*Menu().closeButton);
  ASSERT_TRUE(pilot->RunUntil([&] { return !ModalShown(); }, 2));

  const Vec3 spot = kDeliveriesTrialSpot;
  // Each trip serves the first unfinished line and may bring only part of it. The limit keeps a
  // stuck order from looping for ever; it then fails at the wait for the paid screen.
  for (int trip = 0; trip < 12; ++trip) {
    auto open = std::find_if(Orders().neededItems.begin(), Orders().neededItems.end(),
                             [](const DeliveryItemData& l) { return l.currentAmount < l.amount; });
    if (open == Orders().neededItems.end()) break;
    // Kind and missing count are copied out before the walk, as the order's lines change while
    // goods are handed in.
    const ItemType kind = open->itemType;
    const int missing = open->amount - open->currentAmount;
    // Only tomatoes and cheese can be ordered here, so whatever is not a tomato is fetched from
    // the cheese crate. A third kind would need its own branch.
    const Vec3 crate = kind == ItemType::Tomato ? kDeliveriesTrialTomatoes : kDeliveriesTrialCheese;
    // The walk ends 1.5 m short of the crate, at z -2.7, and the short drag covers the rest of the
    // way into its reach.
    ASSERT_TRUE(pilot->WalkTo(Player(), crate + Vec3{0, 0, -1.5f}, 0.3f, 30)) << "to the crate, trip " << trip;
    pilot->Drag({0, 1}, 0.4);
    // The result is ignored because the stack may fill up before the whole line is carried.
    // Anything above zero is worth the trip, and the next one fetches the rest.
    pilot->RunUntil([&] { return Carried(kind) >= missing; }, 8);
    ASSERT_GT(Carried(kind), 0) << "picked up at the crate";
    // Out through the door, to the spot on the pavement.
    ASSERT_TRUE(pilot->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -10}, 0.5f, 30)) << "to the door, trip " << trip;
    // The two stops at z -10 and -13.8 share the door's x and lie on either side of the wall at z
    // -12, so the line between them runs straight through the opening.
    ASSERT_TRUE(pilot->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -13.8f}, 0.5f, 30))
        << "through the door, trip " << trip << ": at " << Player().position().x << ", " << Player().position().z;
    // The spot's reach starts short of its middle: the last items may complete the order before the walk ends.
    ASSERT_TRUE(pilot->WalkTo(Player(), spot, 0.5f, 40, [&] { return OrderComplete(); }))
        << "to the delivery spot, trip " << trip << ": at " << Player().position().x << ", " << Player().position().z;
    // Goods left over once the order is complete stay with the player, so empty hands alone would
    // be the wrong thing to wait for.
    pilot->RunUntil([&] { return Carried(kind) == 0 || OrderComplete(); }, 10);
    if (OrderComplete()) break;
    ASSERT_TRUE(pilot->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -13.8f}, 0.5f, 30))
        << "back to the door, trip " << trip;
    ASSERT_TRUE(pilot->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -10}, 0.5f, 30)) << "inside, trip " << trip;
  }
  // Both are needed: the same screen also shows a running order, which has nothing to collect yet.
  ASSERT_TRUE(pilot->RunUntil([&] { return ModalShown() && Menu().collectable; }, 8))
      << "the van loads, and the paid order's screen opens";
  const int64_t money = Money();
  const int64_t shown = ResourceUI::MoneyStringToLong(Menu().completedReward->text());
  pilot->Tap(*Menu().collectButton);
  EXPECT_TRUE(pilot->RunUntil([&] { return Money() == money + shown; }, 5)) << "the reward is paid";
  EXPECT_TRUE(pilot->RunUntil([&] { return Vans() == 0; }, 15)) << "the van drives off";
  EXPECT_EQ(Orders().timesDelivered, 1);
}

}  // namespace
}  // namespace ps::test
