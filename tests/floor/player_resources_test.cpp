/*
 * Follows money into and out of the wallet: pieces picked up are added to the total and fly home
 * to their pool, and payments go out in pieces that reach a receiver in portions. The fixture's
 * Open makes the wallet, a receiver that logs its payments and a pool of loose pieces. Tests that
 * pay first wait 1.1 s, because payments are held back at the start of the game. Money is in
 * flight between wallet and receiver for a while, so the tests check both ends.
 */
#include "floor/player_resources.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "money_scene.h"

namespace ps {
namespace {

TEST(PlayerResourcesPlan, PaceFollowsThePrice) {
  struct Case {
    int64_t price;
    float duration, interval;
    int64_t piece;
  };
  // A piece is the price times the interval over the duration, cut to a whole number: 100 * 0.0997
  // / 0.3471 = 28.7 gives 28. A price of 3 would give 0 and is raised to the minimum of 2. For
  // 3000 the exact result is 100, and rounding in single precision leaves 99.
  const Case cases[] = {
      {3, 0.3014f, 0.1f, 2},        // cheap: pieces of at least 2
      {5, 0.3024f, 0.1f, 10},       // from 5 on, pieces of at least 10
      {100, 0.3471f, 0.0997f, 28},  //
      {300, 0.4408f, 0.0971f, 66},  //
      {3000, 1.2f, 0.04f, 99},      // 100 modifiers or more: 1.2 s at a piece every 0.04 s (single precision)
  };
  for (const Case& c : cases) {
    const PlayerResources::PaymentPlan plan = PlayerResources::PlanPayment(c.price, 30, 1, 1);
    EXPECT_NEAR(plan.duration, c.duration, 1e-3f) << c.price;
    EXPECT_NEAR(plan.interval, c.interval, 1e-3f) << c.price;
    EXPECT_EQ(plan.piece, c.piece) << c.price;
  }
  // The price is measured in modifiers, which makes no sense for zero or less. The plan must still
  // have a positive duration and interval, or a payment could not advance.
  for (const double modifier : {0.0, -30.0}) {
    const PlayerResources::PaymentPlan plan = PlayerResources::PlanPayment(300, modifier, 1, 1);
    EXPECT_GT(plan.duration, 0) << modifier;
    EXPECT_GT(plan.interval, 0) << modifier;
    EXPECT_GE(plan.piece, 10) << modifier;
  }
}

class PlayerResourcesTest : public ::testing::Test {
 protected:
  void Open(int64_t money, int64_t price = 100, Template piece = BarePieceTemplate()) {
    scene.Open(money, [this, price, piece](World& w) {
      receiver = &w.CreateObject("pad").AddComponent<TestReceiver>();
      receiver->transform().SetPosition({0, 0, 3});
      receiver->price = price;
      GameObject& e = w.CreateObject("emitter");
      pool = &e.AddComponent<ObjectPooler>();
      pool->objectToPool = piece;
    });
    Hub::on(HubEvent::BuyNotEnoughMoney, HubListener(nullptr, 8, [this](const HubPayload&) { ++notEnough; }));
  }
  Money& LyingPiece(int64_t value) {
    // Taken from the pool so that activeObjects can show whether each piece went back after it was
    // collected.
    GameObject* g = pool->GetPooledObject();
    g->SetActive(true);
    Money& m = *g->GetComponent<Money>();
    m.value = value;
    m.SetCollectable(true);
    return m;
  }
  MoneyScene scene;
  TestReceiver* receiver = nullptr;
  ObjectPooler* pool = nullptr;
  int notEnough = 0;
};

TEST_F(PlayerResourcesTest, ThirtyPiecesTouchedInOneFrameMakeOneMoneyChange) {
  Open(1000);
  // Drops the totals told while the scene opened, so that only changes caused by the pick-up are
  // counted.
  scene.moneyChanges.clear();
  std::vector<Money*> pieces;
  for (int i = 0; i < 30; ++i) pieces.push_back(&LyingPiece(i + 1));
  // No frame runs between these touches, so the values 1 to 30, 465 together, have to be gathered
  // into one change.
  for (Money* m : pieces) scene.wallet().OnNotifierTriggerEnter(*m->collectCollider);
  scene.wallet().OnNotifierTriggerEnter(*pieces[0]->collectCollider);  // touched again: no longer collectable
  scene.Frames(1);
  EXPECT_EQ(scene.moneyChanges, std::vector<int64_t>{1000 + 465});
  EXPECT_EQ(scene.StoredMoney(), 1465);
  scene.Seconds(0.5);
  EXPECT_EQ(pool->activeObjects, 0) << "every piece flew to the player and went back to its pool";
  EXPECT_TRUE(scene.wallet().moneysBeingCollected.empty());
  EXPECT_EQ(scene.moneyChanges.size(), 1u);
}

// Lying pieces turn their models from one shared clock. Picking some up while more land must pay each piece
// once, send each home, and leave every piece still lying turning.
TEST_F(PlayerResourcesTest, SpinningPiecesPickedUpWhileOthersLandArePaidOnceAndTheRestKeepTurning) {
  const Template withModel{
      "Money", [](GameObject& piece) {
        piece.world().CreateObject("bill", &piece.transform()).AddComponent<MeshRenderer>();  // before the piece wakes
        BarePieceTemplate().build(piece);
      }};
  Open(0, 100, withModel);
  std::vector<Money*> lying;
  int64_t paid = 0;
  const auto pickUp = [&](size_t n) {
    for (size_t i = 0; i < n; ++i) {
      paid += lying[i]->value;
      scene.wallet().OnNotifierTriggerEnter(*lying[i]->collectCollider);
    }
    lying.erase(lying.begin(), lying.begin() + static_cast<std::ptrdiff_t>(n));
  };
  // Each wave lands ten pieces and picks up six, so 4, 8, 12 and then 16 stay lying. The last 16
  // are collected after the loop, and the values run from 1 to 40, 820 in all.
  for (int wave = 0; wave < 4; ++wave) {
    for (int i = 0; i < 10; ++i) {
      Money& m = LyingPiece(wave * 10 + i + 1);
      m.StartRotation();
      lying.push_back(&m);
    }
    scene.Frames(3);
    pickUp(6);  // the oldest, among them pieces that came back from the pool
    const auto drawn = [](Money& m) {
      return glm::quat_cast(
          glm::mat3(m.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->DrawnMatrix()));
    };
    std::vector<Quat> before;
    for (Money* m : lying) before.push_back(drawn(*m));
    // `before` was read right after the pick-up, so a piece that stopped because others were taken
    // away shows no turn over this one frame.
    scene.Frames(1);
    for (size_t i = 0; i < lying.size(); ++i) {
      EXPECT_TRUE(lying[i]->spinning() && lying[i]->collectable) << "wave " << wave << ", piece " << i;
      // The product with the inverse is the turn made in that frame, and its angle has to exceed
      // 0.01 radians.
      EXPECT_GT(glm::angle(glm::normalize(drawn(*lying[i]) * glm::inverse(before[i]))), 0.01f)
          << "wave " << wave << ", piece " << i << " stopped turning";
    }
    scene.Seconds(0.5);  // the picked pieces reach the wallet and go back to the pool
  }
  pickUp(lying.size());
  scene.Seconds(0.5);
  EXPECT_EQ(scene.StoredMoney(), paid);
  EXPECT_EQ(paid, 40 * 41 / 2);
  EXPECT_EQ(pool->activeObjects, 0);
}

TEST_F(PlayerResourcesTest, ExperienceCarriesTheRemainderBetweenPieces) {
  Open(0);
  PlayerResources& w = scene.wallet();
  const int64_t overflows[] = {20, 10, 0};  // 20 / 30 gives none; 40 gives 1 and leaves 10; 30 gives 1
  for (const int64_t expected : overflows) {
    w.ReceiveExperience(2);
    EXPECT_EQ(w.overflow, expected);
  }
}

TEST_F(PlayerResourcesTest, APaymentReachesTheReceiverInTenPortionsAndTheRemainder) {
  struct Case {
    int64_t price;
    std::vector<int64_t> payments;
  };
  // 25 / 10 gives portions of 2; ten of them make 20 and the remaining 5 follow as an eleventh. 7
  // / 10 would give 0, so the portion is raised to 1 and the price is used up after seven, with no
  // remainder.
  const Case cases[] = {
      {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5}},
      {7, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    // Opened anew for each price, which points `receiver` and `pool` at fresh objects with an
    // empty payment log.
    Open(1000, c.price);
    // Slow pieces become one piece for the whole price.
    scene.wallet().unlockingSpeedUp = 0.03f;
    scene.wallet().unlockingCostToDurationMultiplier = 1000;
    scene.Seconds(1.1);  // past the cooldown from the start of the game
    scene.wallet().StartPayment(*receiver);
    std::vector<size_t> seen;
    for (int f = 0; f < 20; ++f) {
      scene.Frames(1);
      seen.push_back(receiver->payments.size());
    }
    EXPECT_EQ(receiver->payments, c.payments);
    EXPECT_EQ(seen[2] + 1, seen[3]) << "one portion a frame";
    EXPECT_EQ(scene.StoredMoney(), 1000 - c.price);
    EXPECT_EQ(receiver->purchases, 1);
  }
}

TEST_F(PlayerResourcesTest, AnEmptyWalletRaisesNotEnoughMoneyEveryThreeSeconds) {
  Open(40, 100);
  scene.Seconds(1.1);
  scene.wallet().StartPayment(*receiver);
  scene.Seconds(1);
  // The plan for 100 sends pieces of 28, and the second can take only the 12 that are left. 28
  // arrives as ten times 2 and then 8, and 12 as ten times 1 and then 2, which makes 11 payments
  // each.
  EXPECT_EQ(receiver->payments.size(), 22u);  // 28 and 12, each in ten portions and the rest
  EXPECT_EQ(receiver->received, 40);
  EXPECT_EQ(scene.StoredMoney(), 0);
  EXPECT_EQ(notEnough, 1);
  scene.Seconds(2);
  EXPECT_EQ(notEnough, 1);
  scene.Seconds(0.5);
  EXPECT_EQ(notEnough, 2);                         // 3 s and an interval after the first
  // The wallet takes the announced total as its own: 500 less the 60 still owed leaves the 440
  // checked below.
  Hub::emit(HubEvent::MoneyChange, int64_t{500});  // money arrives: paying goes on with the same plan after the pause
  scene.Seconds(3.5);
  EXPECT_EQ(receiver->received, 100);
  EXPECT_EQ(scene.StoredMoney(), 440);
}

TEST_F(PlayerResourcesTest, WalkingOffStopsPayingAndAReturnPaysOnlyWhatIsLeft) {
  Open(1000, 600);
  Collider& pad = receiver->gameObject().AddComponent<BoxCollider>();
  scene.Seconds(1.1);
  for (int attempt = 0; attempt < 6; ++attempt) {
    scene.wallet().OnTriggerEnter(pad);
    scene.Frames(1);
    // Only the first attempt can show this, since later ones already have payments on record.
    EXPECT_TRUE(receiver->payments.empty() || attempt > 0) << "paying starts after two frames";
    // Each stay is one frame longer than the one before, 7 to 12 frames in all, so leaving falls
    // at different points of a payment. Receiving exactly 600 with one purchase shows that pieces
    // still in flight are not charged again on a return.
    scene.Frames(6 + attempt);
    scene.wallet().OnTriggerExit(pad);  // pieces already sent still arrive
    EXPECT_FALSE(scene.wallet().IsPaying());
  }
  scene.wallet().OnTriggerEnter(pad);
  scene.Seconds(3);
  EXPECT_EQ(receiver->received, 600);
  EXPECT_EQ(receiver->purchases, 1);
  EXPECT_EQ(scene.StoredMoney(), 400);
}

TEST_F(PlayerResourcesTest, NoPaymentStartsWhileControlsAreOffNorForATenthOfASecondAfter) {
  Open(1000, 50);
  Collider& pad = receiver->gameObject().AddComponent<BoxCollider>();
  scene.Seconds(1.1);
  Hub::emit(HubEvent::DisableControls);
  scene.wallet().OnTriggerEnter(pad);
  EXPECT_FALSE(scene.wallet().IsPaying());
  Hub::emit(HubEvent::EnableControls);
  scene.wallet().OnTriggerEnter(pad);
  EXPECT_FALSE(scene.wallet().IsPaying());
  // Just over the tenth of a second, so the entry that follows is accepted.
  scene.Seconds(0.12);
  scene.wallet().OnTriggerEnter(pad);
  EXPECT_TRUE(scene.wallet().IsPaying());
  Hub::emit(HubEvent::InterruptPlayer);
  EXPECT_FALSE(scene.wallet().IsPaying());
}

TEST_F(PlayerResourcesTest, AReceiverPaidOffByOthersSendsTheRestBack) {
  Open(1000, 600);
  scene.Seconds(1.1);
  scene.wallet().StartPayment(*receiver);
  scene.Frames(4);
  const int64_t paidBefore = receiver->received;
  ASSERT_GT(paidBefore, 0);
  // Nothing is left to pay, so the pieces in flight are refused on arrival. Their money had
  // already left the wallet and has to come back, which leaves only `paidBefore` missing. The
  // receiver was filled by assignment, so no purchase is counted.
  receiver->received = receiver->price;  // filled from elsewhere while pieces are on their way
  scene.Seconds(2);
  EXPECT_EQ(scene.StoredMoney(), 1000 - paidBefore) << "what could not be paid came back to the wallet";
  EXPECT_EQ(receiver->purchases, 0);
}

TEST_F(PlayerResourcesTest, RefusedPaymentsWaitAndStandingStillIsRequired) {
  Open(1000, 50);
  scene.Seconds(1.1);
  receiver->accepting = false;
  scene.wallet().StartPayment(*receiver);
  scene.Seconds(1);
  EXPECT_TRUE(receiver->payments.empty());
  receiver->accepting = true;
  scene.wallet().transform().SetPosition({0.5f, 0, 0});  // moving: the plan waits for half a second of stillness
  // Ends the payment still waiting from the refused part, so the next StartPayment begins anew.
  scene.wallet().Interrupt();
  scene.wallet().StartPayment(*receiver);
  scene.Frames(1);
  scene.wallet().transform().SetPosition({1, 0, 0});
  // 20 frames are 0.4 s, short of the half second of stillness counted from the last move.
  scene.Frames(20);
  EXPECT_TRUE(receiver->payments.empty());
  scene.Seconds(1);
  EXPECT_EQ(receiver->received, 50);
}

}  // namespace
}  // namespace ps
