/*
 * Checks two piles that hand their money to the player's wallet: one that grows as pieces are
 * thrown onto it and is saved between runs, and a gift that fills itself after a wait and can be
 * taken once. In the first, a thrown piece is counted at once but adds its value when it lands, so
 * many tests run frames between throwing and taking. Restarts go through the scene's Continue,
 * which builds a new world from the saved stores.
 */
#include "floor/money_pile.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "floor/collectable_money_pile.h"
#include "money_scene.h"

namespace ps {
namespace {

// The same builder serves Open and Continue. Each build points pile at the new object, so a
// reference kept from before a restart would dangle.
class MoneyPileTest : public ::testing::Test {
 protected:
  void Open(int64_t money = 0) { scene.Open(money, PileBuilder()); }
  MoneyScene::Builder PileBuilder() {
    return [this](World& w) {
      GameObject& p = w.CreateObject("pile");
      p.transform().SetPosition({5, 0, 5});
      auto& pool = w.CreateObject("pilePool").AddComponent<ObjectPooler>();
      pool.objectToPool = BarePieceTemplate();
      p.AddComponent<BoxCollider>().isTrigger = true;
      pile = &p.AddComponent<MoneyPile>();
      pile->pooler = &pool;
    };
  }
  MoneyScene scene;
  MoneyPile* pile = nullptr;
};

TEST_F(MoneyPileTest, PiecesBeyondTheBlockLandAtTheOverflowPointAndStillCount) {
  Open();
  // Each piece is worth 2, of which 1 earns experience, so 181 of them give 362 and 181 although
  // the block holds 180.
  for (int i = 0; i < 181; ++i) pile->ThrowMoney({0, 1, 0}, 2, 1);
  EXPECT_EQ(pile->savedData.currentPieces, 180);
  EXPECT_TRUE(pile->IsMaxed());
  scene.Seconds(0.6);
  EXPECT_EQ(pile->moneys.size(), 180u);
  EXPECT_EQ(pile->savedData.currentValue, 362);
  EXPECT_EQ(pile->savedData.currentValueWithExp, 181);
  EXPECT_EQ(pile->pooler->activeObjects, 180) << "the 181st piece went back to its pool";
  // The block fills a layer column by column, then row by row, then the next layer up.
  const Vec3 r{5, 0, 5};
  // Slot 4 is the second column of the second row, with three slots to a row. Slot 18 lies right
  // above slot 0, 0.1 higher. Index 180 is the first past the block and gives the overflow point.
  const std::pair<int, Vec3> slots[] = {
      {0, {-0.7f, 0.05f, 0.15f}}, {4, {0, 0.05f, 0.45f}}, {18, {-0.7f, 0.15f, 0.15f}}, {180, {1.05f, 0.5f, 0.9f}}};
  for (const auto& [index, offset] : slots)
    EXPECT_LT(glm::length(pile->GetNextMoneyPosition(index) - (r + offset)), 1e-5f) << index;
}

TEST_F(MoneyPileTest, TakingSplitsTheValueOverThePiecesAndFlagsTheExperiencePart) {
  Open(0);
  // Worthless pieces fix the piece count at 3, so the whole value comes from AddValue.
  for (int i = 0; i < 3; ++i) pile->ThrowMoney({0, 1, 0}, 0, 0);
  scene.Seconds(0.6);
  pile->AddValue(100, 70);
  pile->Take();
  scene.Frames(1);
  const auto& flying = scene.wallet().moneysBeingCollected;
  ASSERT_EQ(flying.size(), 3u);
  // 100 over 3 pieces is 33, 33 and 34. The two flagged pieces carry 66 of the 70 that earn
  // experience; flagging the third as well would make it 100.
  const std::pair<int64_t, bool> expected[] = {{33, true}, {33, true}, {34, false}};  // the last piece first
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(flying[i]->value, expected[i].first) << i;
    EXPECT_EQ(flying[i]->receiveExperience, expected[i].second) << i;
  }
  // The money is stored while the pieces are still flying to the player.
  EXPECT_EQ(scene.StoredMoney(), 100);
  // Taking writes the emptied record itself, with no SaveData event needed.
  EXPECT_EQ(scene.Saved("MoneyPile"), R"({"currentValueWithExp":0,"currentValue":0,"currentPieces":0})");
  pile->Take();  // nothing left to take
  scene.Frames(1);
  EXPECT_EQ(scene.StoredMoney(), 100);
}

TEST_F(MoneyPileTest, PiecesStillFlyingInFormANewPileAfterATake) {
  Open(0);
  for (int i = 0; i < 4; ++i) pile->ThrowMoney({0, 1, 0}, 10, 0);
  scene.Seconds(0.6);
  // No frame runs between these throws and the take, so both pieces are still in the air.
  pile->ThrowMoney({0, 1, 0}, 7, 0);
  pile->ThrowMoney({0, 1, 0}, 8, 0);
  pile->Take();
  // The count drops from 6 to the 2 in flight, whose 7 + 8 = 15 start the new pile when they land.
  EXPECT_EQ(pile->savedData.currentPieces, 2);
  scene.Seconds(0.6);
  EXPECT_EQ(scene.StoredMoney(), 40);
  EXPECT_EQ(pile->savedData.currentValue, 15);
  EXPECT_EQ(pile->moneys.size(), 2u);
}

TEST_F(MoneyPileTest, ThePileComesBackAfterARestartAndATakeBeforeItsPiecesLandLosesNothing) {
  for (const bool takeAtOnce : {false, true}) {
    SCOPED_TRACE(takeAtOnce);
    Open(0);
    // 12 pieces of 12 make 144, and the 6 added below bring it to 150; 12 * 10 = 120 of that earns
    // experience.
    for (int i = 0; i < 12; ++i) pile->ThrowMoney({0, 1, 0}, 12, 10);
    scene.Seconds(0.6);
    pile->AddValue(6, 0);
    Hub::emit(HubEvent::SaveData);
    EXPECT_EQ(scene.Saved("MoneyPile"), R"({"currentValueWithExp":120,"currentValue":150,"currentPieces":12})");
    scene.Continue(PileBuilder());
    // The value is back at once, while the restored pieces still have to land.
    EXPECT_EQ(pile->savedData.currentValue, 150);
    if (!takeAtOnce) scene.Seconds(0.6);
    EXPECT_EQ(pile->moneys.size(), takeAtOnce ? 0u : 12u);
    pile->Take();
    // Long enough for restored pieces to land after an early take, which must add nothing to the
    // emptied pile.
    scene.Seconds(0.7);
    EXPECT_EQ(scene.StoredMoney(), 150);
    EXPECT_EQ(pile->savedData.currentValue, 0);
    EXPECT_EQ(pile->savedData.currentPieces, 0);
    EXPECT_TRUE(pile->moneys.empty()) << "restored pieces landing after the take are not a new pile";
  }
}

TEST_F(MoneyPileTest, ASavedRecordThatIsNotOneStartsAnEmptyPile) {
  // These include text that is not JSON, a string where a number belongs, and an array in place of
  // an object.
  for (const char* text : {"garbage", "{\"currentValue\":\"12\"}", "[1,2,3]", ""}) {
    SCOPED_TRACE(text);
    Open(0);
    GameSaver::Instance()->SetData("MoneyPile", text);
    scene.Continue(PileBuilder());
    EXPECT_EQ(pile->savedData.currentValue, 0);
    EXPECT_EQ(pile->savedData.currentPieces, 0);
  }
}

// The event counter belongs to the fixture and not to the world, so it keeps its count over a
// restart, while each build adds its listener to the new gift.
class CollectableMoneyPileTest : public ::testing::Test {
 protected:
  MoneyScene::Builder GiftBuilder(int64_t value) {
    return [this, value](World& w) {
      GameObject& p = w.CreateObject("gift");
      auto& pool = w.CreateObject("giftPool").AddComponent<ObjectPooler>();
      pool.objectToPool = BarePieceTemplate();
      p.AddComponent<BoxCollider>().isTrigger = true;
      gift = &p.AddComponent<CollectableMoneyPile>();
      gift->pooler = &pool;
      gift->value = value;
      gift->AddTutorialEventListener([this] { ++tutorialEvents; });
    };
  }
  MoneyScene scene;
  CollectableMoneyPile* gift = nullptr;
  int tutorialEvents = 0;
};

TEST_F(CollectableMoneyPileTest, TheGiftFillsItsBlockAndIsTakenOnceEver) {
  struct Case {
    int64_t value;
    int pieces;
    int64_t share;
  };
  // 500 is spread over the full block: 500 / 180 = 2 a piece, with 140 left over. 50 is too little
  // to fill it, so it makes 50 pieces of 1 with nothing left over.
  for (const Case c : {Case{500, 180, 2}, Case{50, 50, 1}}) {
    SCOPED_TRACE(c.value);
    tutorialEvents = 0;
    scene.Open(0, GiftBuilder(c.value));
    scene.Seconds(2.0);
    EXPECT_EQ(gift->currentPieces, 0) << "the gift waits before filling";
    scene.Seconds(0.2);
    EXPECT_EQ(gift->currentPieces, c.pieces);
    // The pieces are still in the air here, so 140 of the 500 shows now and the other 180 * 2 =
    // 360 comes as they land.
    EXPECT_EQ(gift->currentValue, c.value % c.pieces) << "the remainder is there at once";
    scene.Seconds(0.6);
    EXPECT_EQ(gift->currentValue, c.value);
    ASSERT_EQ(gift->moneys.size(), static_cast<size_t>(c.pieces));
    gift->Take();
    scene.Seconds(3);
    EXPECT_EQ(scene.StoredMoney(), c.value);
    EXPECT_EQ(tutorialEvents, 1);
    EXPECT_EQ(scene.Saved("MoneyPile"), R"({"collected":true})");
    // The gift is built with its full value again, so the saved record alone keeps it empty.
    scene.Continue(GiftBuilder(c.value));
    scene.Seconds(3);
    EXPECT_EQ(gift->currentValue, 0) << "a gift taken in an earlier run stays empty";
    // A second take must neither pay again nor raise the tutorial event again.
    gift->Take();
    scene.Frames(1);
    EXPECT_EQ(scene.StoredMoney(), c.value);
    EXPECT_EQ(tutorialEvents, 1);
  }
}

}  // namespace
}  // namespace ps
