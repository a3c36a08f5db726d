#include "floor/player_money_stack.h"

#include <gtest/gtest.h>

#include "money_scene.h"

namespace ps {
namespace {

TEST(PlayerMoneyStack, BillsFollowTheMoneyTotal) {
  MoneyScene scene;
  PlayerMoneyStack* stack = nullptr;
  scene.Open(0, [&stack](World& w) {
    stack = &w.Find("player")->AddComponent<PlayerMoneyStack>();
    stack->moneyTemplate = BarePieceTemplate();
  });
  ASSERT_EQ(stack->oldValue, 0) << "the first total is only recorded";
  struct Step {
    int64_t total;
    int64_t counted;
    size_t shown;
  };
  const Step steps[] = {
      {6, 6, 6},  // a rise adds one bill per unit
      {3, 4, 4},  // a fall of 3 takes off 3 / 3 + 1 bills
      {3, 3, 3},  // no change still takes one off
      {1000, 1000, PlayerMoneyStack::kMaxBills},
  };
  for (const Step& s : steps) {
    Hub::emit(HubEvent::MoneyChange, s.total);
    EXPECT_EQ(stack->currentCount, s.counted) << s.total;
    scene.Seconds(0.4);
    EXPECT_EQ(stack->monies.size(), s.shown) << s.total;
  }
  // Four bills a column, two columns, then the next row backwards.
  EXPECT_LT(glm::length(stack->BillPosition(5, 6) - Vec3{0.35f, 0.1f, 0}), 1e-5f);
  EXPECT_LT(glm::length(stack->BillPosition(2, 3) - Vec3{0, 0.2f, 0}), 1e-5f);
  EXPECT_LT(glm::length(stack->BillPosition(9, 12) - Vec3{-0.35f, 0.1f, -0.3f}), 1e-5f);
}

}  // namespace
}  // namespace ps
