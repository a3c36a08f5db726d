// The restaurants' cooker filler in a small kitchen: a tomato crate and a cheese crate, both full, and one
// cooking line whose inputs lack one ingredient each and whose tray is full, so that one round fills it and the
// line then takes nothing more.
#include "actors/common_cooker_filler.h"

#include <gtest/gtest.h>

#include <memory>

#include "../restaurants/buffet_floor.h"
#include "cook_kitchen.h"
#include "floor/stacker.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = CommonCookerFillerState;

constexpr Vec3 kCheckPoint{0, 0, 2};

class CommonCookerFillerTest : public ::testing::Test, public test::CookKitchen {
 protected:
  CommonCookerFillerTest() {
    World& world = floor.world;
    BuildKitchen(world, {{ItemType::Tomato, 1}, {ItemType::Cheese, 1}}, ItemType::Hamburger, kCheckPoint);
    floor.Run(1);
    Put(tomatoes->output, ItemType::Tomato, tomatoes->output.maxItems);
    Put(cheese->output, ItemType::Cheese, cheese->output.maxItems);
    Put(line->output, ItemType::Hamburger, line->output.maxItems);
    for (ItemSink* input : line->inputs)
      for (int i = input->CanReceiveAmount(); i > 1; --i) test::BuffetFloor::Hand(world, *input);
  }

  void Put(ItemSource& source, ItemType type, int count) { test::PutItems(floor.world, source, type, count); }

  // Hires a cook at the check point and counts the rounds it begins.
  CommonCookerFiller& Hire() {
    CommonCookerFiller& bot = test::BuffetFloor::Hire<CommonCookerFiller>(
        floor.world, kCheckPoint, {.type = StaffType::CookerFiller, .capacity = 2});
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    auto inner = bot.stateMachine.OnChange;
    bot.stateMachine.OnChange = [this, inner](State s) {
      if (s == State::ChooseCooker) ++choices;
      if (s == State::DropIncredients) fed = true;
      inner(s);
    };
    return bot;
  }

  FloorWorld floor;
  int choices = 0;
  bool fed = false;
};

// Once the line is full the cook has nothing to fill. It waits at the kitchen's gathering point: waiting on the
// line's own spot, it held off another cook come to feed that line, or one leaving it for the fields.
TEST_F(CommonCookerFillerTest, WithNothingToFillTheCookWaitsAtTheGatheringPoint) {
  CommonCookerFiller& bot = Hire();
  ASSERT_TRUE(floor.RunUntil([&] { return fed; }, 60)) << "to the line";
  ASSERT_TRUE(floor.RunUntil([&] { return choices >= 2; }, 20)) << "one round";
  ASSERT_FALSE(line->station.CanReceiveResources()) << "the line takes nothing more";
  const float atTheLine = glm::distance(bot.transform().position(), kCheckPoint);
  floor.Run(8);
  EXPECT_EQ(bot.stateMachine.GetState(), State::ChooseCooker) << "still waiting for something to fill";
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  EXPECT_LT(glm::distance(bot.transform().position(), kCheckPoint), 1.6f)
      << "it stayed by the line, " << atTheLine << " m from the gathering point";
}

}  // namespace
}  // namespace ps
