// The money robot in a small buffet without customers: what it may carry, how it searches, how it shares out
// the value it throws onto its pile, and that a piece still flying onto its back during a deposit keeps its value.
#include "scenes/kit/money_robot.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/bot_money_collector.h"
#include "actors/buffet_money_collector.h"
#include "actors/money_collector_manager.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/money.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// One piece thrown a frame, so that each landing on the pile can be told apart.
constexpr float kFrame = 0.01f;
constexpr Vec3 kPile{-16, 0, -4};
constexpr Vec3 kDeposit{-16, 0, -6};
constexpr Vec3 kHeap{-8, 0, -15};     // within the first search place's reach
constexpr Vec3 kFarPlace{6, 0, -16};  // the second search place

using State = BuffetMoneyCollectorState;

class MoneyRobotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffet = std::make_unique<test::BuffetFloor>(floor.world, test::BuffetFloor::Options{.feedCounters = false});
    buffet->manager->lobbyLineManager->maxCount = 0;  // no customers
    pile = &kit::PlaceMoneyPile(floor.world, {kPile}, "RobotTestPile");
    pile->depositLocation = kit::Empty(floor.world, "Deposit", {kDeposit}).transform();
    board = &kit::MoneyRobotBoard(floor.world, {.pile = pile, .searchPlaces = {kHeap, kFarPlace}});
    Run(1.6);  // the navigation mesh is built and the pile starts
  }

  void Run(double seconds) {
    const double end = floor.Now() + seconds - 1e-9;
    while (floor.Now() < end) floor.world.Frame(kFrame);
  }
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    const double end = floor.Now() + limit;
    while (!condition() && floor.Now() < end) floor.world.Frame(kFrame);
    return condition();
  }

  // A piece lying on the floor, as a customer's payment leaves it.
  Money& Drop(Vec3 at, int64_t value, bool experience = true) {
    GameObject* copy = buffet->money->GetPooledObject();
    copy->SetActive(true);
    Money& piece = *copy->GetComponent<Money>();
    piece.SetPositionAndRotation(at + Vec3{0, 0.05f, 0}, Quat{1, 0, 0, 0});
    piece.value = value;
    piece.receiveExperience = experience;
    piece.SetCollectable(true);
    return piece;
  }

  // A robot from the kit, put to work where it stands as the desk would; it starts at the next frame.
  BuffetMoneyCollector& Robot(Vec3 at) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.Instantiate(kit::MoneyRobotTemplate("robot"), at, Quat{1, 0, 0, 0});
    floor.world.EndBatch();
    auto& robot = *object.GetComponent<BuffetMoneyCollector>();
    robot.Initiate(false);
    return robot;
  }
  static BotMoneyCollector& Carrier(BuffetMoneyCollector& robot) {
    return *robot.gameObject().GetComponent<BotMoneyCollector>();
  }

  FloorWorld floor;
  std::unique_ptr<test::BuffetFloor> buffet;
  MoneyPile* pile = nullptr;
  MoneyCollectorManager* board = nullptr;
};

TEST_F(MoneyRobotTest, TheDesksCapacityLevelGivesTenPiecesALevelAndSixBeforeAny) {
  BuffetMoneyCollector& robot = Robot(kDeposit);
  BotMoneyCollector& carrier = Carrier(robot);
  EXPECT_EQ(carrier.maxPieces, 6);
  for (auto [level, pieces] : {std::pair{0, 10}, {2, 30}}) {
    robot.SetCapacityLevel(level);
    EXPECT_EQ(carrier.maxPieces, pieces) << "level " << level;
  }
  EXPECT_EQ(robot.maxCarryCapacity, 2) << "its item capacity stays as it was";
  EXPECT_EQ(carrier.moneyModels.size(), 10u);
}

TEST_F(MoneyRobotTest, TheSearchLooksAroundTheRobotFirstThenAtEachPlaceInOrderOneAFrame) {
  // A robot that was never put to work: the test runs its search alone.
  GameObject& object = kit::Empty(floor.world, "Searcher", {kDeposit});
  auto& robot = object.AddComponent<BuffetMoneyCollector>();
  robot.SetEnabled(false);
  GameObject& shut = kit::Empty(floor.world, "Shut", {kHeap});
  shut.SetActive(false);
  GameObject& empty = kit::Empty(floor.world, "Empty", {{0, 0, 10}});
  GameObject& first = kit::Empty(floor.world, "First", {kFarPlace});
  GameObject& second = kit::Empty(floor.world, "Second", {{-4, 0, -17}});
  robot.moneyCheckLocations = {shut.transform(), empty.transform(), first.transform(), second.transform()};
  Drop(kHeap, 1);  // at the switched-off place: never looked at
  Money& later = Drop(second.transform().position(), 1);
  Money& far = Drop(kFarPlace, 1);
  Money& close = Drop(kDeposit + Vec3{3, 0, 0}, 1);
  floor.world.Frame(kFrame);

  robot.StartRoutine(robot.GetNextLocation());
  EXPECT_FALSE(robot.findingNextLocation) << "a piece within reach is chosen in the same frame";
  EXPECT_TRUE(robot.nextLocation.Is(&close.transform()));
  EXPECT_TRUE(robot.ValidateNextLocation());

  close.Destroy();
  floor.world.Frame(kFrame);
  EXPECT_FALSE(robot.ValidateNextLocation()) << "the piece has gone";
  robot.StartRoutine(robot.GetNextLocation());
  int frames = 0;
  while (robot.findingNextLocation && frames < 20) floor.world.Frame(kFrame), ++frames;
  EXPECT_EQ(frames, 3) << "a frame, then one for the switched-off place and one for the place without money";
  EXPECT_TRUE(robot.nextLocation.Is(&far.transform())) << "the places in their order, not the nearest";
  (void)later;
}

TEST_F(MoneyRobotTest, AFullRobotLeavesTheRestAndThrowsEqualSharesWithTheRemainderAndAllExperienceOnTheirPieces) {
  // Ten pieces worth 103, of which the six of 10 that earn experience make 60; two more lie a step beyond.
  for (int i = 0; i < 10; ++i)
    Drop(kHeap + Vec3{0.1f * static_cast<float>(i % 3), 0, 0.1f * static_cast<float>(i / 3)}, i < 9 ? 10 : 13, i < 6);
  Money& beyondA = Drop(kHeap + Vec3{1.5f, 0, -1.7f}, 1);  // on the far side from where it comes
  Money& beyondB = Drop(kHeap + Vec3{1.8f, 0, -1.5f}, 1);
  BuffetMoneyCollector& robot = Robot(kDeposit);
  robot.SetCapacityLevel(0);
  BotMoneyCollector& carrier = Carrier(robot);

  ASSERT_TRUE(RunUntil([&] { return robot.stateMachine.GetState() == State::DepositMoney; }, 30));
  EXPECT_EQ(carrier.currentPieces, 10);
  EXPECT_EQ(carrier.currentValue, 103);
  EXPECT_EQ(carrier.currentValueWithExp, 60);
  EXPECT_TRUE(beyondA.collectable && beyondB.collectable) << "full, it went to the pile at once";
  EXPECT_LT(glm::distance(robot.transform().position(), kDeposit), 1.5f);

  // Each frame's landing on the pile, in the order thrown.
  std::vector<std::pair<int64_t, int64_t>> landings;
  MoneyPile::SavedData last = pile->savedData;
  ASSERT_TRUE(RunUntil(
      [&] {
        const MoneyPile::SavedData now = pile->savedData;
        if (now.currentValue != last.currentValue)
          landings.emplace_back(now.currentValue - last.currentValue,
                                now.currentValueWithExp - last.currentValueWithExp);
        last = now;
        return now.currentValue >= 103;
      },
      5));
  std::vector<std::pair<int64_t, int64_t>> expected(9, {10, 0});
  expected.front().second = 60;
  expected.emplace_back(13, 0);
  EXPECT_EQ(landings, expected);
  EXPECT_EQ(carrier.currentPieces, 0);
  EXPECT_EQ(carrier.currentValue, 0);
  for (const Ref<Transform>& model : carrier.moneyModels) EXPECT_FALSE(model->gameObject().activeSelf());

  // Then it fetches the two it left and brings them too.
  EXPECT_TRUE(RunUntil([&] { return pile->savedData.currentValue == 105; }, 40)) << pile->savedData.currentValue;
  EXPECT_EQ(pile->savedData.currentValueWithExp, 62);
}

TEST_F(MoneyRobotTest, APickUpThatEndsDuringADepositKeepsItsValue) {
  for (int i = 0; i < 3; ++i) Drop(kHeap + Vec3{0.1f * static_cast<float>(i), 0, 0}, 5);
  BuffetMoneyCollector& robot = Robot(kDeposit);
  BotMoneyCollector& carrier = Carrier(robot);
  floor.world.Frame(kFrame);
  // A piece touches the robot just as it begins to empty its tray: it is still on its way when the throw starts.
  int late = 0;
  auto inner = robot.stateMachine.OnChange;
  robot.stateMachine.OnChange = [&, inner](State s) {
    if (s == State::DepositMoney && late++ == 0) carrier.CollectMoney(Drop(robot.transform().position(), 7, false));
    inner(s);
  };
  ASSERT_TRUE(RunUntil([&] { return late > 0; }, 30)) << "three pieces of 5 carried to the pile";
  ASSERT_EQ(carrier.currentPieces, 4);
  ASSERT_EQ(carrier.currentValue, 15) << "the late piece has not arrived";
  EXPECT_TRUE(RunUntil([&] { return pile->savedData.currentValue == 22; }, 5)) << pile->savedData.currentValue;
  Run(1);
  EXPECT_EQ(pile->savedData.currentValue, 22) << "nothing counted twice";
  EXPECT_EQ(pile->savedData.currentValueWithExp, 15);
  EXPECT_EQ(carrier.currentPieces, 0);
  EXPECT_EQ(carrier.currentValue, 0);
  for (const Ref<Transform>& model : carrier.moneyModels) EXPECT_FALSE(model->gameObject().activeSelf());
}

TEST_F(MoneyRobotTest, APieceTakenWhileTheRobotWalksToItSendsItSearchingAndThenIdlingWhereItStands) {
  Money& piece = Drop(kFarPlace, 4);
  BuffetMoneyCollector& robot = Robot(kDeposit);
  ASSERT_TRUE(RunUntil([&] { return robot.stateMachine.GetState() == State::Collect; }, 10));
  Run(0.5);
  ASSERT_EQ(robot.stateMachine.GetState(), State::Collect) << "still on its way";
  piece.Destroy();  // the player took it
  EXPECT_TRUE(RunUntil([&] { return robot.stateMachine.GetState() == State::WaitForMoney; }, 0.5))
      << "the walk ends at its next look";
  Run(3);
  EXPECT_EQ(robot.stateMachine.GetState(), State::WaitForMoney);
  EXPECT_TRUE(robot.carryAnimationController->isIdling);
  EXPECT_GT(glm::distance(robot.transform().position(), kFarPlace), 8) << "it turned back well before the piece";
  EXPECT_EQ(pile->savedData.currentValue, 0);
}

}  // namespace
}  // namespace ps
