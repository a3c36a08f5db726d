/*
 * Lays one piece of money within the player's reach and one outside it, then follows the near one
 * from the pick-up volume through the money total to the bills on the back.
 */
#include <gtest/gtest.h>

#include "floor/common_level_stats.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_money_stack.h"
#include "floor/player_resources.h"
#include "framework/game_handler.h"
#include "player_test_scene.h"

namespace ps {
namespace {

TEST(PlayerKitTest, MoneyWithinReachIsPickedUpAndItsBillsRideOnTheBack) {
  PlayerScene scene;
  auto stats = std::make_shared<CommonLevelStats>();
  stats->saveDataId = "levels";
  scene.Build(0, [stats](World& w) { w.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats; });
  ASSERT_EQ(scene.player().moneyStack.oldValue, 0) << "the game told the total at start";
  std::vector<int64_t> totals;
  // Subscribed after Build, so the total told at the start is not among `totals`.
  Hub::on(HubEvent::MoneyChange,
          HubListener(nullptr, 3, [&totals](const HubPayload& p) { totals.push_back(PayloadAs<int64_t>(p)); }));
  GameObject& near = scene.world.Instantiate(MoneyTemplate());
  GameObject& far = scene.world.Instantiate(MoneyTemplate());
  near.transform().SetPosition({0.8f, 0.05f, 0.3f});
  far.transform().SetPosition({3, 0.05f, 0});
  // A single piece worth 7 keeps value and count apart: a total of 7 and seven bills can only come
  // from the value.
  near.GetComponent<Money>()->value = 7;
  for (GameObject* piece : {&near, &far}) piece->GetComponent<Money>()->SetCollectable(true);
  scene.Run(0.5);
  EXPECT_FALSE(near.GetComponent<Money>()->collectable) << "touched by the pick-up volume";
  EXPECT_TRUE(far.GetComponent<Money>()->collectable);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), 7);
  // The total changes first and the bills follow, hence a second wait before they are counted.
  scene.Run(0.5);
  PlayerMoneyStack& back = scene.player().moneyStack;
  EXPECT_EQ(back.monies.size(), 7u);
  EXPECT_TRUE(back.monies.front()->IsChildOf(scene.player().body)) << "the bills sit on the figure";
  EXPECT_EQ(scene.player().wallet.pooler->poolSize, 12);
}

}  // namespace
}  // namespace ps
