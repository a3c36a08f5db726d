/*
 * Checks the one-time money throw at scene start: an emitter told to throw 600 in 3 pieces stays
 * quiet through its delay and pause, then puts the full sum on the floor, and ten seconds later
 * nothing has been added. Each run of the clock carries on where the last one ended.
 */
#include "restaurants/decor/ads_money_emitter.h"

#include <gtest/gtest.h>

#include "floor/money.h"
#include "floor/money_scene.h"
#include "floor/object_pooler.h"

namespace ps {
namespace {

int64_t OnTheFloor(World& world, int* pieces) {
  int64_t total = 0;
  *pieces = 0;
  for (const Money* m : world.FindObjectsOfType<Money>())
    if (m->collectable) {
      total += m->value;
      ++*pieces;
    }
  return total;
}

TEST(AdsMoneyEmitter, ThrowsItsAmountOnceTwoSecondsAfterItsDelay) {
  MoneyScene scene;
  AdsMoneyEmitter* emitter = nullptr;
  scene.Open(0, [&](World& w) {
    GameObject& object = w.CreateObject("MoneyThrow");
    object.transform().SetPosition({5, 0, 5});
    auto& pool = object.AddComponent<ObjectPooler>();
    pool.objectToPool = BarePieceTemplate();
    emitter = &object.AddComponent<AdsMoneyEmitter>();
    emitter->pooler = &pool;
    emitter->emitOnStartValue = 600;
    emitter->emitOnStartPieces = 3;
    emitter->emitDelay = 1.5f;
  });
  World& w = *scene.world;
  scene.Seconds(1.5 + AdsMoneyEmitter::kStartPause - 0.1);
  EXPECT_TRUE(w.FindObjectsOfType<Money>().empty()) << "nothing thrown before the delay";
  // Ends 2.4 s past the earliest throw (2.5 - 0.1), which leaves time for the pieces to become
  // collectable; others are left out of the sum.
  scene.Seconds(2.5);
  int pieces = 0;
  EXPECT_EQ(OnTheFloor(w, &pieces), 600);
  EXPECT_EQ(pieces, MoneyEmitter::PieceCount(600, 3, GameHandler::GetRewardModifier(), 1));
  scene.Seconds(10);
  EXPECT_EQ(OnTheFloor(w, &pieces), 600) << "thrown once";
}

}  // namespace
}  // namespace ps
