// The buffet's cooker filler in a small kitchen: a tomato crate and a cheese crate, both full, one cooking line,
// and a pizza counter as the first food line. The line is the buffet's pizza line; the tests decide what it makes
// and how much pizza is already on its way.
#include "actors/buffet_cooker_filler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/buffet_staff_manager.h"
#include "cook_kitchen.h"
#include "floor/stacker.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = BuffetCookerFillerState;

constexpr Vec3 kCheckPoint{0, 0, 2};

struct Step {
  State state;
  double at;
  bool lineFree;  // the line was among the board's free stations as the state was set
};

class BuffetCookerFillerTest : public ::testing::Test, public test::CookKitchen {
 protected:
  void Kitchen(const std::vector<kit::Ingredient>& recipe, ItemType dish) {
    World& world = floor.world;
    BuildKitchen(world, recipe, dish, kCheckPoint);
    counter = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Pizza, .at = {.position = {0, 0, -4}}}));
    world.BeginBatch();
    settings = &kit::BuffetStaffSettings(world, {.pizzaLine = &line->station, .foodLines = {&counter->source}});
    world.EndBatch();
    floor.Run(1);
    Fill(tomatoes->output, ItemType::Tomato);
    Fill(cheese->output, ItemType::Cheese);
  }

  void Put(ItemSource& source, ItemType type, int count) { test::PutItems(floor.world, source, type, count); }
  void Fill(ItemSource& source, ItemType type) { Put(source, type, source.maxItems - source.GetAllItemCount()); }
  void Hand(ItemSink& sink, int count) {
    for (int i = 0; i < count; ++i) test::BuffetFloor::Hand(floor.world, sink);
  }

  // Hires a cook at the check point and notes every state its machine is set to.
  BuffetCookerFiller& Hire(int capacity = 2) {
    BuffetCookerFiller& bot = test::BuffetFloor::Hire<BuffetCookerFiller>(
        floor.world, kCheckPoint, {.type = StaffType::CookerFiller, .capacity = capacity});
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    auto inner = bot.stateMachine.OnChange;
    bot.stateMachine.OnChange = [this, inner](State s) {
      steps.push_back({s, floor.Now(), LineFree()});
      inner(s);
    };
    return bot;
  }
  bool LineFree() const {
    return std::any_of(board->freeCookers.begin(), board->freeCookers.end(),
                       [&](const Ref<WorkerConveyor>& c) { return c.Is(&line->station); });
  }
  bool LineHeld() const {
    return !LineFree() && std::any_of(board->occupiedCookers.begin(), board->occupiedCookers.end(),
                                      [&](const Ref<WorkerConveyor>& c) { return c.Is(&line->station); });
  }
  // The steps from the n-th time the state was set (0 for the first).
  std::vector<Step> From(State state, int n = 0) const {
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].state == state && n-- == 0) return {steps.begin() + static_cast<std::ptrdiff_t>(i), steps.end()};
    return {};
  }
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    return floor.RunUntil(condition, limit);
  }

  FloorWorld floor;
  std::unique_ptr<kit::CounterParts> counter;
  BuffetStaffManager* settings = nullptr;
  std::vector<Step> steps;
  std::vector<ItemType> dropped;  // into the line's inputs, as they land
};

// Pizza on its way: 6 on the counter, 3 on the line's pile, and half of what waits in the line's second input.
struct LimitCase {
  const char* name;
  ItemType dish;
  int secondInput;
  bool heldBack;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class PizzaLimitTest : public BuffetCookerFillerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PizzaLimitTest, AStationIsHeldBackOnlyWhenItMakesPizzaAndMoreThanTheLimitIsOnItsWay) {
  const LimitCase& c = GetParam();
  Kitchen({{ItemType::Tomato, 1}, {ItemType::Cheese, 1}}, c.dish);
  Put(counter->source, ItemType::Pizza, 6);
  Put(line->output, c.dish, 3);
  Hand(*line->inputs[1], c.secondInput);
  ASSERT_EQ(line->inputs[1]->GetReadyItemCount(), c.secondInput);
  ASSERT_EQ(settings->maxPizzas, 10);
  BuffetCookerFiller& bot = Hire();
  ASSERT_TRUE(RunUntil([&] { return !From(State::ChooseCooker).empty(); }, 10)) << "reaches its check point";
  floor.Run(9);
  const std::vector<Step> since = From(State::ChooseCooker);
  ASSERT_GE(since.size(), 2u);
  if (c.heldBack) {
    // Each choice holds the line for four seconds, gives it back and chooses again; it never fetches.
    EXPECT_EQ(since[1].state, State::ChooseCooker);
    EXPECT_NEAR(since[1].at - since[0].at, BuffetCookerFiller::kPizzaWait + FloorWorld::kFrame, 0.03);
    EXPECT_TRUE(since[1].lineFree) << "given back before choosing again";
    EXPECT_TRUE(From(State::GoToIncredients).empty());
    EXPECT_EQ(line->inputs[0]->GetReadyItemCount(), 0);
    EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
    const double midWait = since.back().at + 2;
    ASSERT_TRUE(RunUntil([&] { return floor.Now() >= midWait; }, 5));
    EXPECT_TRUE(LineHeld()) << "held while it waits";
  } else {
    EXPECT_EQ(since[1].state, State::GoToIncredients);
    EXPECT_LT(since[1].at - since[0].at, 0.1) << "a frame and the settling pause";
    EXPECT_TRUE(RunUntil([&] { return line->inputs[0]->GetReadyItemCount() > 0; }, 20)) << "tomatoes in";
  }
}

INSTANTIATE_TEST_SUITE_P(BuffetCookerFiller, PizzaLimitTest,
                         ::testing::Values(LimitCase{"ElevenPizzas", ItemType::Pizza, 4, true},
                                           LimitCase{"TenPizzasAreNotTooMany", ItemType::Pizza, 3, false},
                                           LimitCase{"BurgersAreNeverLimited", ItemType::Hamburger, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recipe of one tomato and two cheese, a cook who carries two: up to two tomatoes and four cheese, fewer when
// the cheese input has less room, all fetched before the tomatoes go in and then the cheese.
struct CarryCase {
  const char* name;
  int cheeseInLine;
  int cheeseCarried;
};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }

class CarryTest : public BuffetCookerFillerTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryTest, EachIngredientUpToCapacityTimesItsAmountThenTheInputsInRecipeOrder) {
  const CarryCase& c = GetParam();
  Kitchen({{ItemType::Tomato, 1}, {ItemType::Cheese, 2}}, ItemType::Hamburger);
  Hand(*line->inputs[1], c.cheeseInLine);
  for (ItemSink* input : line->inputs)
    input->OnItemAdded.Add(nullptr, [this](Item* item) { dropped.push_back(item->itemType); });
  BuffetCookerFiller& bot = Hire(2);
  int mostTomatoes = 0, mostCheese = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        mostTomatoes = std::max(mostTomatoes, bot.stacker->Pile().CountType(ItemType::Tomato, true));
        mostCheese = std::max(mostCheese, bot.stacker->Pile().CountType(ItemType::Cheese, true));
        return !From(State::ChooseCooker, 1).empty();
      },
      60))
      << "one round";
  std::vector<State> round;
  for (const Step& s : From(State::ChooseCooker)) round.push_back(s.state);
  EXPECT_EQ(round, (std::vector<State>{State::ChooseCooker, State::GoToIncredients, State::GetIncredients,
                                       State::GoToIncredients, State::GetIncredients, State::GoToCookerSink,
                                       State::DropIncredients, State::GoToCookerSink, State::DropIncredients,
                                       State::ChooseCooker}));
  EXPECT_TRUE(From(State::ChooseCooker, 1).front().lineFree) << "given back after the last input";
  floor.Run(1);  // the last cheese lands; the next round is still on its way to the crates
  EXPECT_EQ(mostTomatoes, 2);
  EXPECT_EQ(mostCheese, c.cheeseCarried);
  std::vector<ItemType> expected(2, ItemType::Tomato);
  expected.insert(expected.end(), static_cast<size_t>(c.cheeseCarried), ItemType::Cheese);
  EXPECT_EQ(dropped, expected);
}

INSTANTIATE_TEST_SUITE_P(BuffetCookerFiller, CarryTest,
                         ::testing::Values(CarryCase{"RoomForAll", 0, 4}, CarryCase{"RoomForThree", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cook has fed the line and has nothing to fill next: the line is full, or it makes pizza and enough is on
// its way. It waits at the kitchen's gathering point. Waiting on the line's own spot, it held off for good another
// cook who came to feed that line.
struct AsideCase {
  const char* name;
  ItemType dish;
};
void PrintTo(const AsideCase& c, std::ostream* os) { *os << c.name; }

class AsideTest : public BuffetCookerFillerTest, public ::testing::WithParamInterface<AsideCase> {};

TEST_P(AsideTest, WithNothingToFillTheCookWaitsAtTheGatheringPoint) {
  const ItemType dish = GetParam().dish;
  Kitchen({{ItemType::Tomato, 1}, {ItemType::Cheese, 1}}, dish);
  const bool pizza = dish == ItemType::Pizza;
  if (!pizza) Put(line->output, dish, line->output.maxItems);  // the line cooks nothing more
  for (ItemSink* input : line->inputs) Hand(*input, input->CanReceiveAmount() - 1);
  BuffetCookerFiller& bot = Hire();
  ASSERT_TRUE(RunUntil([&] { return !From(State::DropIncredients).empty(); }, 60)) << "to the line";
  if (pizza) Put(counter->source, ItemType::Pizza, 11);  // above the limit
  ASSERT_TRUE(RunUntil([&] { return !From(State::ChooseCooker, 1).empty(); }, 20)) << "one round";
  const float atTheLine = glm::distance(bot.transform().position(), kCheckPoint);
  floor.Run(8);
  EXPECT_EQ(bot.stateMachine.GetState(), State::ChooseCooker) << "still waiting for something to fill";
  EXPECT_LT(glm::distance(bot.transform().position(), kCheckPoint), 1.6f)
      << "it stayed by the line, " << atTheLine << " m from the gathering point";
}

INSTANTIATE_TEST_SUITE_P(BuffetCookerFiller, AsideTest,
                         ::testing::Values(AsideCase{"TheLineIsFull", ItemType::Hamburger},
                                           AsideCase{"EnoughPizzaIsOnItsWay", ItemType::Pizza}),
                         [](const auto& info) { return std::string(info.param.name); });

// Put away while it holds the line, waiting out the pizza limit or at a crate: the line goes back to the board.
class DisableTest : public BuffetCookerFillerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DisableTest, PuttingTheCookAwayGivesItsLineBack) {
  Kitchen({{ItemType::Tomato, 1}, {ItemType::Cheese, 1}}, ItemType::Pizza);
  const bool pizzaWait = GetParam();
  const State holding = pizzaWait ? State::ChooseCooker : State::GetIncredients;
  if (pizzaWait) {  // 8 + 3, above the limit
    Put(counter->source, ItemType::Pizza, 8);
    Put(line->output, ItemType::Pizza, 3);
  }
  BuffetCookerFiller& bot = Hire();
  ASSERT_TRUE(RunUntil([&] { return !From(holding).empty(); }, 20));
  if (pizzaWait) floor.Run(1);
  ASSERT_EQ(bot.stateMachine.GetState(), holding);
  ASSERT_TRUE(LineHeld());
  bot.gameObject().SetActive(false);
  EXPECT_TRUE(LineFree());
  EXPECT_TRUE(board->occupiedCookers.empty());
  EXPECT_EQ(bot.currentCooker.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BuffetCookerFiller, DisableTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InThePizzaWait" : "AtACrate"; });

}  // namespace
}  // namespace ps
