/*
 * Checks how an amount of money is split into pieces, thrown onto the floor and supplied from a
 * pool. The throwing tests open a MoneyScene, emit amounts, run frames until the throws are over,
 * then count the collectable pieces and add up their values. Two others take copies from the pool
 * by hand to check merging and reuse. The emitter draws on a pool of its own, apart from the
 * wallet's pool in the same scene.
 */
#include "floor/money_emitter.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "money_scene.h"

namespace ps {
namespace {

TEST(MoneyEmitterPieces, CountsGrowWithTheAmountAndTheLastPieceTakesTheRemainder) {
  struct Case {
    int64_t value;
    int maxPieces;
    double modifier;
    std::vector<int64_t> pieces;
  };
  // The amount is divided by the count and rounded down, and the last piece takes what is left:
  // 1000 over 6 gives five pieces of 166 and one of 1000 - 830 = 170. The count reaches maxPieces
  // + 1 at the top. INT64_MAX leaves no headroom, so a split that multiplied the whole amount
  // would overflow.
  const Case cases[] = {
      {1, 5, 30, {1}},
      {40, 5, 30, {13, 13, 14}},
      {1000, 5, 30, {166, 166, 166, 166, 166, 170}},
      {150, 5, 30, {25, 25, 25, 25, 25, 25}},
      {7, 5, 1, {1, 1, 1, 1, 1, 2}},  // the ratio is capped at 1
      {9, 5, 0, {1, 1, 1, 1, 1, 4}},  // no modifier: every amount earns the most pieces
      {INT64_MAX, 2, 30, {INT64_MAX / 3, INT64_MAX / 3, INT64_MAX - 2 * (INT64_MAX / 3)}},
  };
  for (const Case& c : cases) {
    const int n = MoneyEmitter::PieceCount(c.value, c.maxPieces, c.modifier, 1);
    std::vector<int64_t> values;
    for (int i = 0; i < n; ++i) values.push_back(MoneyEmitter::PieceValue(c.value, n, i));
    EXPECT_EQ(values, c.pieces) << "amount " << c.value;
  }
}

// Open must run first: it sets the emitter pointer while the scene is being built, and the pointer
// is valid as long as that world.
class MoneyEmitterTest : public ::testing::Test {
 protected:
  void Open(std::function<void(World&)> extra = {}, Template piece = BarePieceTemplate()) {
    scene.Open(0, [this, extra, piece](World& w) {
      GameObject& e = w.CreateObject("emitter");
      auto& pool = e.AddComponent<ObjectPooler>();
      pool.objectToPool = piece;
      emitter = &e.AddComponent<MoneyEmitter>();
      emitter->pooler = &pool;
      // Runs last, when the emitter already has its pool.
      if (extra) extra(w);
    });
  }
  std::vector<Money*> OnTheFloor() {
    std::vector<Money*> out;
    // A piece in the air is not collectable yet, so it is left out.
    for (Money* m : scene.world->FindObjectsOfType<Money>())
      if (m->collectable) out.push_back(m);
    return out;
  }
  MoneyScene scene;
  MoneyEmitter* emitter = nullptr;
};

TEST_F(MoneyEmitterTest, PiecesLandOnTheRingAwayFromThePlayerAndCarryTheWholeAmount) {
  Open(
      [](World& w) {
        // The body stands 2 from the centre, inside the ring, so spots close to it have to be
        // refused.
        GameObject& body = w.CreateObject("playerBody");
        body.SetLayer(Layers::Define("PlayerCollider"));
        body.transform().SetPosition({2, 0.3f, 0});
        body.AddComponent<SphereCollider>().radius = 0.5f;
      },
      MoneyTemplate());
  // Each 1000 makes 6 pieces, 48 in all. That is more than the 20 copies the pool starts with, so
  // it also has to grow.
  for (int i = 0; i < 8; ++i) emitter->EmitMoney(1000);
  scene.Seconds(1.6);
  const std::vector<Money*> pieces = OnTheFloor();
  ASSERT_EQ(pieces.size(), 48u);
  int64_t total = 0;
  for (const Money* m : pieces) {
    const Vec3 p = m->transform().position();
    // The ring is measured flat on the floor, so the height is left out.
    const float ring = glm::length(Vec2{p.x, p.z});
    EXPECT_GE(ring, 1.5f - 1e-4f);
    EXPECT_LE(ring, 2.5f + 1e-4f);
    EXPECT_NEAR(p.y, 0.3f, 1e-4f);
    EXPECT_GT(glm::length(p - Vec3{2, 0.3f, 0}), 1.0f) << "a piece landed next to the player";
    total += m->value;
    EXPECT_GT(m->transform().childCount(), 0) << "a piece shows the bill";
  }
  EXPECT_EQ(total, 8000);
}

// A customer who leaves while still throwing its bill: what was in the air lands, what was not thrown yet is put
// on the floor in one piece, and nothing of the amount is lost.
TEST(MoneyEmitterGone, AnEmitterDestroyedMidThrowLeavesTheWholeAmountOnTheFloor) {
  MoneyScene scene;
  MoneyEmitter* emitter = nullptr;
  scene.Open(0, [&](World& w) {
    // The pool has an object of its own, so destroying the customer does not take the pool along.
    auto& pool = w.CreateObject("pool").AddComponent<ObjectPooler>();
    pool.objectToPool = BarePieceTemplate();
    emitter = &w.CreateObject("customer").AddComponent<MoneyEmitter>();
    emitter->pooler = &pool;
  });
  emitter->EmitMoney(5000, 5);
  scene.Seconds(0.3);  // some pieces out, some in the air, some not thrown
  scene.world->Destroy(emitter->gameObject());
  scene.Seconds(2);
  int64_t total = 0;
  int pieces = 0;
  for (Money* m : scene.world->FindObjectsOfType<Money>()) {
    EXPECT_TRUE(m->collectable) << "a piece never landed";
    total += m->value;
    ++pieces;
  }
  EXPECT_EQ(total, 5000);
  // A single piece would mean that nothing had been thrown before the customer went.
  EXPECT_GE(pieces, 2);
}

TEST_F(MoneyEmitterTest, WithNoFreeSpotTheTenthIsUsedAndAWarningLogged) {
  Open([](World& w) {
    GameObject& body = w.CreateObject("playerBody");
    body.SetLayer(Layers::Define("PlayerCollider"));
    body.AddComponent<SphereCollider>().radius = 4;  // covers the whole ring
  });
  // Warnings logged while the scene opened must not count.
  Log::ResetCounts();
  // An amount of 1 makes one piece, so there is one search for a spot and one warning.
  emitter->EmitMoney(1);
  scene.Seconds(1);
  EXPECT_EQ(Log::WarningCount(), 1);
  ASSERT_EQ(OnTheFloor().size(), 1u);
  EXPECT_EQ(OnTheFloor()[0]->value, 1);
}

TEST_F(MoneyEmitterTest, NothingToEmitOnlyWarns) {
  Open();
  Log::ResetCounts();
  // Zero and a negative amount log one warning each, and no copy leaves either pool.
  emitter->EmitMoney(0);
  emitter->EmitMoney(-5);
  scene.Seconds(1);
  EXPECT_EQ(Log::WarningCount(), 2);
  EXPECT_EQ(scene.pool().activeObjects, 0);
  EXPECT_EQ(emitter->pooler->activeObjects, 0);
}

TEST_F(MoneyEmitterTest, APoolThatMayNotGrowStopsTheEmission) {
  Open();
  emitter->pooler->poolCanExpand = false;
  ASSERT_EQ(emitter->pooler->pooledObjects().size(), 20u);
  // These calls ask for 4 * 6 = 24 pieces, so the last 4 find no copy.
  for (int i = 0; i < 4; ++i) emitter->EmitMoney(1000);
  scene.Seconds(1.6);
  EXPECT_EQ(OnTheFloor().size(), 20u);
  EXPECT_EQ(emitter->pooler->pooledObjects().size(), 20u);
}

TEST_F(MoneyEmitterTest, BeyondAThousandPiecesOutALandingPieceMergesIntoOneWithTheSameFlag) {
  Open();
  ObjectPooler& pool = *emitter->pooler;
  std::vector<Money*> out;
  for (int i = 0; i < 1001; ++i) {
    GameObject* g = pool.GetPooledObject();
    // A copy left inactive could be handed out again on the next call.
    g->SetActive(true);
    // Parked far away, so that none of them lies near the pieces under test.
    g->transform().SetPosition({50, 0, 50});
    out.push_back(g->GetComponent<Money>());
  }
  Money& lying = *out[0];
  lying.transform().SetPosition({0.2f, 0, 0});
  lying.SetCollectable(true);
  lying.value = 10;
  // The matching flag goes first: its landing piece returns to the pool, so the second pass also
  // starts with 1001 pieces out.
  for (const bool sameFlag : {true, false}) {
    SCOPED_TRACE(sameFlag);
    lying.value = 10;
    lying.receiveExperience = sameFlag ? emitter->receiveExperience : !emitter->receiveExperience;
    GameObject* g = pool.GetPooledObject();
    g->SetActive(true);
    // The two pieces are 2.8 apart and merge all the same when the flags match: 10 + 5 = 15.
    g->transform().SetPosition({3, 0, 0});
    Money& landing = *g->GetComponent<Money>();
    landing.value = 5;
    emitter->SetMoneyOnGround(landing);
    EXPECT_EQ(lying.value, sameFlag ? 15 : 10);
    EXPECT_EQ(landing.gameObject().activeSelf(), !sameFlag);
    EXPECT_EQ(landing.collectable, !sameFlag);
  }
}

TEST_F(MoneyEmitterTest, ThePoolHandsOutOnlyInactiveCopiesAndGrowsOneAtATime) {
  Open();
  ObjectPooler& pool = *emitter->pooler;
  std::vector<GameObject*> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(pool.GetPooledObject());
    out.back()->SetActive(true);
  }
  EXPECT_EQ(std::set<GameObject*>(out.begin(), out.end()).size(), 20u);
  // Destroy on a piece switches it off and returns it to the pool, which makes copy 7 the one free
  // copy.
  out[7]->GetComponent<Money>()->Destroy();
  EXPECT_EQ(pool.activeObjects, 19);
  EXPECT_EQ(pool.GetPooledObject(), out[7]);
  // With copy 7 active again none is free, so the next call has to add one.
  out[7]->SetActive(true);
  GameObject* grown = pool.GetPooledObject();
  EXPECT_EQ(grown->name(), "Money-20");
  EXPECT_EQ(pool.nextIndex, 0);
  // The new copy counts from the moment it is handed out, before it is activated.
  EXPECT_EQ(pool.activeObjects, 21);
  EXPECT_EQ(pool.pooledObjects().size(), 21u);
  grown->SetActive(true);
  out[3]->SetActive(false);
  // An index far beyond the 21 copies must still lead to out[3], the one inactive copy.
  pool.nextIndex = 65535;
  EXPECT_EQ(pool.GetPooledObject(), out[3]);
  EXPECT_EQ(pool.nextIndex, 0);  // wrapped
}

}  // namespace
}  // namespace ps
